#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QStringList>

#include "innosetupitem.h"

class QMenu;
class QWidget;
class TLineList;
struct TAppSettings;

// The list pages of a document window: the table (page 2), the tree of [Components] and
// [Tasks] (page 3) and the key/value table of [Messages]/[CustomMessages] (page 5), all
// views over the entries of the section shown, which are read from the text when a page
// is shown and written back when it is left.
class TItemPages : public QObject
{
    Q_OBJECT
public:
    // The pages are the stack's widgets for pages 2, 3 and 5 (each already holding its
    // heading); the views are added below the headings.
    TItemPages(TLineList &lines, const TAppSettings &settings, QWidget *tablePage, QWidget *treePage,
               QWidget *messagePage, QObject *parent = nullptr);
    ~TItemPages() override;

    // Fills the page of kind from the text: columns, entries, rows; the list takes the
    // keyboard focus. Any other kind (the script page, a form) lets the entries go.
    void Load(int kind);
    // Writes the page of kind back into the text (changed entries only, at their lines),
    // then reads the section again, keeping selection, current row and scroll position.
    // A section header goes only when this page's own edits left the section empty.
    void Commit(int kind);
    int Kind() const { return m_kind; }

    // The entries of the table or tree page shown; of the key/value page: MessageList.
    TItemList &ItemList() { return m_items; }
    TDirectiveList &MessageList() { return m_messages; }
    void ClearItemList();
    void RefreshListPage(std::string_view header);
    void RefreshTreePage(std::string_view header);
    void RefreshMessagePage();
    void BuildTreeNodes();
    // Inserts one text line as a new entry of the section shown (created when start is -1)
    // and appends it to the entries. A line that is no entry is ignored; otherwise end
    // advances by one, so that lines pasted one after another keep their order.
    void PasteItemLine(const std::string &line, int &start, int &end);

    // The edit commands on the page shown. Copy, Cut and Delete act only on selected rows;
    // Delete, Cut and Paste are one undo step each.
    bool HasSelection() const;
    // Whether the clipboard holds entries (Paste has something to do).
    static bool ClipboardHasItems();
    static constexpr const char *ClipboardMimeType = "application/x-tessarin-items";
    void Copy();
    void Cut();
    void Delete();
    void Paste();
    void SelectAll();
    void InvertSelection();
    // Rows selected, in entry order.
    std::vector<int> SelectedRows() const;
    int CurrentRow() const; // -1: none
    // Selects exactly entries (of the page shown); the first becomes the current row and is
    // scrolled into view.
    void SelectEntries(const std::vector<int> &entries);

    // The list of the page shown, which takes the keyboard focus.
    QWidget *View() const;
    void SetContextMenu(QMenu *menu);

signals:
    // An edit of the user's (delete, cut, paste) changed the text.
    void Edited();
    // The selection or the current row changed (the commands' state follows it).
    void SelectionChanged();
    // A row was double-clicked.
    void RowActivated();
    // Files or folders were dropped on the Files table (local paths, in order).
    void FilesDropped(const QStringList &paths);

private:
    struct TViews;
    struct TViewState;
    bool IsItemKind(int kind) const;
    int Page() const;
    std::string_view Header() const;
    // The text to parse (a view of the buffer where there is one, else stored).
    std::string_view Text(std::string &storage) const;
    // Reads the section of the page shown into the entries and the model.
    void ReadSection();
    void ReadItems(std::string_view header);
    TViewState SaveViewState() const;
    void RestoreViewState(const TViewState &state);
    // Writes the changed entries; true when any was written.
    bool WriteBack();
    // Writes back and reads again, keeping what the view shows.
    void CommitAndReread();
    int InsertItemLine(const std::string &line, int &start, int &end);
    void DeleteLines(int first, int count);
    std::string SelectedText() const;
    int EntryCount() const;
    void SelectRows(const std::vector<int> &entries, int current);

    TLineList &m_lines;
    const TAppSettings &m_settings;
    int m_kind = 0;
    // This page's own edits (delete, cut, a dialog) left the section without entries.
    bool m_emptiedByEdit = false;
    TItemList m_items;
    TDirectiveList m_messages;
    std::unique_ptr<TViews> m_views;
};
