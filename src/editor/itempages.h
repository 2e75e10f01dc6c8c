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

    // Fills the page of kind from the text: columns, entries, rows.
    void Load(int kind);
    // Writes the page of kind back into the text (changed entries only).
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
    // Inserts one text line as a new entry of the section (created when start is -1).
    void PasteItemLine(const std::string &line, int &start, int &end);

    // The edit commands on the page shown.
    bool HasSelection() const;
    void Copy();
    void Cut();
    void Delete();
    void Paste();
    void SelectAll();
    void InvertSelection();
    // Rows selected, in entry order.
    std::vector<int> SelectedRows() const;
    int CurrentRow() const; // -1: none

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
    TLineList &m_lines;
    const TAppSettings &m_settings;
    int m_kind = 0;
    TItemList m_items;
    TDirectiveList m_messages;
    std::unique_ptr<TViews> m_views;
};
