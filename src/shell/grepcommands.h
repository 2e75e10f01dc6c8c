#pragma once

#include <QObject>
#include <QString>

class QListWidgetItem;
class TCommandRegistry;
class TEditor;
class TMainForm;

// The Search menu's Grep: the grep form, made for each use and shown modally, and the Grep
// list of the output panel, whose double-click shows the match in its document.
class TGrepCommands : public QObject
{
    Q_OBJECT
public:
    TGrepCommands(TMainForm &form, TCommandRegistry &commands);
    ~TGrepCommands() override;

    void ShowGrep();
    // A result line (path, line index, start, end, line text, TAB-separated) and the match's
    // column in its line (-1: unknown): the document of the path comes to the front, opened
    // when no window has it, with the match selected by its line and column and scrolled into
    // view. Where the document's line is not the result's text (the file was read in another
    // encoding or changed since), the caret goes to the start of that line.
    TEditor *OpenResult(const QString &line, qint64 column = -1);

private:
    TMainForm &m_form;
    QString m_lastFolder;
};
