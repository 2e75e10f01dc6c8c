#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "documentfile.h"
#include "editorcontext.h"

class QButtonGroup;
class QDockWidget;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QsciScintilla;
class TCodeAssist;
class TEditPane;
class TFormPages;
class TIncSearch;
class TLineColours;
class TItemPages;
class TLineList;
class TPaneSplitter;
class TRoutineCombo;
class TScintillaLineList;
class TScriptHighlight;
class TScriptLexer;

// Outcome of loading or saving a document: Reason is a Japanese text for the user.
struct TEditorFileResult
{
    bool Ok = true;
    TDocumentError Error;
    QString Reason;

    explicit operator bool() const { return Ok; }
};

// The document window of one script: two text panes over one buffer (one undo history),
// the section list and tab strip, the page stack and the document state. The text is the
// only stored state; the structured pages are filled from it and written back into it.
class TEditor : public QMainWindow
{
    Q_OBJECT

public:
    // The pages in the order of the tab strip and the section buttons.
    static constexpr int SectionKindCount = 19;
    static constexpr int BookmarkCount = 10;

    explicit TEditor(const TEditorContext &context, QWidget *parent = nullptr);
    ~TEditor() override;

    // Loads the file through the document layer; the encoding and the line end then come
    // from it and the document is unmodified. FileName and FileTime follow the file, except
    // for a template, which stays untitled (no name, no time). On failure nothing changes.
    TEditorFileResult LoadFromFile(const QString &path, bool asTemplate = false);
    // Commits the page shown, then writes the text in the document's encoding and line end
    // through a temporary file and a rename. On success FileName and FileTime follow the
    // file and the document is unmodified (a copy changes neither); on failure the file and
    // the document's state stay as they were (it stays modified).
    TEditorFileResult SaveToFile(const QString &path, bool asCopy = false);

    // The text as a save would write it now (encoding, line end), without committing the
    // page shown; nothing when a character has no form in the encoding (error says where).
    std::optional<std::string> EncodedText(TDocumentError *error = nullptr) const;

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &path) { m_fileName = path; }
    double FileTime() const { return m_fileTime; } // 0: none

    // What the next save writes; changing either makes the document modified.
    TDocumentEncoding Encoding() const { return m_encoding; }
    void SetEncoding(TDocumentEncoding encoding);
    TLineEnd LineEnd() const { return m_lineEnd; }
    void SetLineEnd(TLineEnd lineEnd);
    // False when saving the document unedited would not give back the bytes it was loaded
    // from (the main window asks before such a save). A successful save clears it.
    bool SurvivesRoundTrip() const { return m_roundTripIssues.empty(); }
    const std::vector<TRoundTripIssue> &RoundTripIssues() const { return m_roundTripIssues; }

    bool IsModified() const;
    void SetModified(bool modified);

    // The lines of the text as the script model edits them; every change is an undoable
    // edit of the text panes.
    TLineList &Lines();

    // Page shown: 0 script page, 1..18 the section pages.
    int SectionKind() const { return m_sectionKind; }
    QString SectionName() const { return m_sectionName; }
    void ShowScriptPage();
    void ShowSectionPage(int kind);
    // Writes the page of kind back into the text; does not change the modified flag.
    void CommitPage(int kind);
    // The list pages (table, tree, key/value) and their entries; the directive forms.
    TItemPages &ItemPages() const { return *m_itemPages; }
    TFormPages &FormPages() const { return *m_formPages; }
    // Whether the page shown is a table, tree or key/value page.
    bool IsItemPage() const;

    // The lower (or right) pane when it was the last to have the focus, else the upper one.
    QsciScintilla *ActiveSynEdit() const;
    QsciScintilla *SynEdit1() const;
    QsciScintilla *SynEdit2() const;
    // The [Code] helpers of both panes (parameter hint, member list, routine hint).
    TCodeAssist &CodeAssist() const { return *m_codeAssist; }
    // Shows the second pane below (Qt::Vertical) or beside (Qt::Horizontal) the first.
    void Split(Qt::Orientation orientation);
    void Unsplit();
    bool IsSplit() const;

    void SetSectionListVisible(bool visible);
    bool IsSectionListVisible() const;
    void SetSectionTabVisible(bool visible);
    bool IsSectionTabVisible() const;
    // The menu of both text panes (the main window's Edit menu); nullptr: the panes' own.
    void SetPaneContextMenu(QMenu *menu);

    // Bookmarks 0..9 (one line each, shared by both panes). Setting a bookmark on the line
    // that already holds it clears it.
    void ToggleBookmark(int index, int line);
    int BookmarkLine(int index) const; // -1: not set
    void GotoBookmark(int index);
    void ClearBookmarks();

    // Set by the main window before it closes every window: no save question then.
    bool ClosingAll() const { return m_closingAll; }
    void SetClosingAll(bool closingAll) { m_closingAll = closingAll; }
    // Shows the script page and, unless ClosingAll, asks whether to save a modified
    // document (Yes/No/Cancel; Yes saves through the context's Save, and a save that does
    // not happen keeps the window). True when the window may close. close() asks it too.
    bool CloseQuery();

    // Called by the main window at idle moments while this is the active document: when
    // the file's time differs from FileTime, takes the new time and asks whether to reload
    // (once per change; with unsaved edits the question says they will be replaced and
    // defaults to No). True when it asked.
    bool CheckFileChanged();
    // Loads the file again as one step of the undo history, so that Undo brings back the
    // text as it was; keeps the caret line and the first visible line. The document then
    // has the file's encoding, line end and time and is unmodified. On failure nothing
    // changes. With an encoding given, the file is read in that one (reopening in another
    // encoding) instead of the one its bytes suggest.
    TEditorFileResult ReloadFromDisk(std::optional<TDocumentEncoding> encoding = std::nullopt);

    // Gives the keyboard focus to what the page shown edits: the active text pane on the
    // script page.
    void FocusText();

    // Incremental search: on shows the script page, focuses the active pane and makes both
    // panes read-only (the keys typed build the search text); off makes them editable again.
    // It also ends when a pane loses the focus, another page is shown, or Escape is pressed
    // with an empty search text.
    void SetIncSearch(bool on);
    bool IncSearchActive() const;
    QString IncSearchText() const;

    // Takes the main window's line-highlight rules and the bookmark colours anew (after
    // the settings were loaded again) and repaints both panes with them.
    void ApplyLineRules();

    // Status panels: "line:column" of the caret, and "挿入" or "上書き".
    QString CaretStatusText() const;
    QString InsertModeText() const;

signals:
    void ModifiedChanged(bool modified);
    void StatusChanged();
    void SectionKindChanged(int kind);
    // The encoding or line end changed (by loading, reloading or the setters).
    void FormatChanged();
    // The window accepted its close (after its question); the document is still whole.
    void Closed();
    // A file was dropped on a text pane (one signal per file, in order).
    void FileDropped(const QString &path);
    // Files or folders were dropped on the Files page (local paths, in order).
    void ItemFilesDropped(const QStringList &paths);
    // The selection of a list page changed.
    void ItemSelectionChanged();
    // A row of a list page was double-clicked.
    void ItemActivated();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildScriptPage(QWidget *page);
    void BuildSectionList();
    void BuildTabStrip(QWidget *parent);
    void SetUpPane(TEditPane *pane, TScriptLexer *lexer);
    // Step 5 of showing a page: fills it from the text.
    void FillPage(int kind);
    // Takes the document's text (buffer: its lines joined with LF), encoding and line end,
    // unmodified. As one step of the undo history when undoable, else with a fresh history.
    void SetDocumentText(const TDocumentText &document, std::string_view buffer, bool undoable = false);
    std::string BufferText() const;
    void UpdateModified();
    void OnCaretMoved(TEditPane *pane);
    void OnOverwriteChanged(TEditPane *pane, bool overwrite);
    void FillRoutineList();
    void JumpToLine(int line);
    void ScheduleBookmarkColours();
    void ApplyBookmarkColours();

    TEditorContext m_context;
    TEditPane *m_synEdit1 = nullptr;
    TEditPane *m_synEdit2 = nullptr;
    TEditPane *m_statusPane = nullptr;
    TEditPane *m_focusPane = nullptr;
    TScriptHighlight *m_highlight = nullptr;
    std::unique_ptr<TScintillaLineList> m_lines;
    TPaneSplitter *m_splitter = nullptr;
    TRoutineCombo *m_scriptCombo = nullptr;
    QLabel *m_incSearchState = nullptr;
    TIncSearch *m_incSearch = nullptr;
    TCodeAssist *m_codeAssist = nullptr;
    TLineColours *m_lineColours = nullptr;
    bool m_readOnlyBeforeSearch = false;
    QTabBar *m_tabStrip = nullptr;
    QDockWidget *m_sectionDock = nullptr;
    QButtonGroup *m_sectionButtons = nullptr;
    QStackedWidget *m_pages = nullptr;
    std::vector<QLabel *> m_headings;
    TItemPages *m_itemPages = nullptr;
    TFormPages *m_formPages = nullptr;

    QString m_fileName;
    double m_fileTime = 0;
    TDocumentEncoding m_encoding = TDocumentEncoding::Utf8;
    TLineEnd m_lineEnd = TLineEnd::CrLf;
    std::vector<TRoundTripIssue> m_roundTripIssues;
    bool m_holdsBytes = true; // as TDocumentText's
    int m_sectionKind = 0;
    QString m_sectionName;
    bool m_closingAll = false;
    bool m_forcedModified = false;
    bool m_reportedModified = false;
    bool m_committing = false;
    bool m_bookmarkColoursPending = false;
    std::array<int, BookmarkCount> m_bookmarkHandles{};
};
