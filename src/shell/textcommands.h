#pragma once

#include <QObject>

class QsciScintilla;
class TCommandRegistry;
class TEditor;
class TMainForm;

// The commands that edit the text of the active document's text page, in the pane that has
// the focus: the extended deletions, duplicate lines, indent and unindent, comment and
// uncomment, sorting, the case, width and kana conversions, line copy and the bookmarks.
// Each change of the text is one step of the undo history.
class TTextCommands : public QObject
{
    Q_OBJECT
public:
    TTextCommands(TMainForm &form, TCommandRegistry &commands);

    void DeleteLine();
    void DeleteWord();
    void DeleteToLineStart();
    void DeleteToLineEnd();
    void DeleteDuplicateLines();
    void SpaceIndent();
    void SpaceUnindent();
    void TabIndent();
    void TabUnindent();
    void Comment();
    void Uncomment();
    void Sort(bool descending);
    void DuplicateLine();
    void SetBookmark(int index);
    void GotoBookmark(int index);
    void ClearBookmarks();

private:
    // The pane of the active document's text page, or none.
    QsciScintilla *TextPane() const;
    void RunControlCommand(unsigned int message);
    // Changes the starts of the lines of the selection as edits says, then selects those
    // lines whole.
    template <typename MakeEdits>
    void EditLineStarts(MakeEdits &&makeEdits);
    void Convert(std::string (*conversion)(std::string_view));

    TMainForm &m_form;
};
