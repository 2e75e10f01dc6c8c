#pragma once

#include <QObject>
#include <QString>

class QsciScintilla;
class TCommandRegistry;
class TMainForm;

// The commands that put generated text in place of the selection of the active text pane:
// a file's content, an #Include line, a colour value, a font name, a file's full or
// relative path and a new GUID.
class TInsertCommands : public QObject
{
    Q_OBJECT
public:
    TInsertCommands(TMainForm &form, TCommandRegistry &commands);

    void InsertFile();
    void InsertInclude();
    void InsertColour();
    void InsertFontName();
    void InsertFullPath();
    void InsertRelativePath();
    void InsertGuid();

    // "$" and eight hexadecimal digits 00BBGGRR, or the colour's name where it has one.
    static QString ColourCode(int red, int green, int blue);

private:
    QsciScintilla *TextPane() const;
    // The file chosen in the open dialog of these commands; empty when cancelled.
    QString AskFile();
    // A path as the active document's lines name it, relative to its folder where it can.
    QString RelativeToDocument(const QString &path) const;
    void Insert(QsciScintilla &pane, const QString &text);

    TMainForm &m_form;
};
