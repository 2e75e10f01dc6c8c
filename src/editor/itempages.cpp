/*
 * Shows the entries of a section on one of three list pages: a table, a tree, or a key/value table
 * for messages. The entries are read from the document's lines. Edited entries are written back,
 * and the section's entries can be copied, cut, deleted and pasted. The table and tree share
 * m_items, while the message page uses m_messages, and every change to these vectors is bracketed
 * by the models' reset or append calls. Writing back can shift line numbers, so each write is
 * followed by rereading the section, with the selection, current row, scroll positions and column
 * widths saved before the reread and restored after it.
 */
#include "itempages.h"

#include <algorithm>
#include <optional>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

#include "appsettings.h"
#include "directiveparser.h"
#include "filedroptable.h"
#include "itemcolumns.h"
#include "itemparser.h"
#include "itemtablemodel.h"
#include "itemtreemodel.h"
#include "itemwriter.h"
#include "linelist.h"
#include "messagemodel.h"
#include "scintillalines.h"
#include "sectionedit.h"
#include "sectionkinds.h"
#include "sectionrange.h"
#include "textlines.h"

namespace {

// Default width in pixels of every column of the table and tree headers.
constexpr int ColumnWidth = 200;

// Whole rows are selected, several at once with Shift or Ctrl, and cells are never edited in
// place; a double-click raises RowActivated instead, and right-clicks go to the page's own menu.
void SetUpView(QAbstractItemView *view, const char *name)
{
    view->setObjectName(QString::fromLatin1(name));
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setTextElideMode(Qt::ElideRight);
}

void SetUpTable(QTableView *table)
{
    table->verticalHeader()->hide();
    // Rows of one height, so that a long list is laid out without asking each row.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels, fixed for every row.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    table->horizontalHeader()->setHighlightSections(false);
    table->setWordWrap(false);
    // Tab moves the focus out of the table instead of from cell to cell.
    table->setTabKeyNavigation(false);
}

// In a box layout the view gets stretch 1, so it fills the room left under the heading. A page
// without a layout gets nothing added, and the view stays an unplaced child.
void AddBelowHeading(QWidget *page, QWidget *view)
{
    if (auto *layout = qobject_cast<QBoxLayout *>(page->layout()))
        layout->addWidget(view, 1);
    else if (page->layout())
        page->layout()->addWidget(view);
}

// Edits made while it lives undo as one step (when the lines are a text control's).
class TEditStep
{
public:
    // Only a TScintillaLineList opens an undo group; for any other line list the step holds
    // nothing.
    explicit TEditStep(TLineList &lines)
    {
        if (auto *control = dynamic_cast<TScintillaLineList *>(&lines))
            m_group.emplace(control->Control());
    }

private:
    std::optional<TUndoGroup> m_group;
};

} // namespace

// The models are parented to the pages object and the views to their pages, so Qt deletes them.
// Menu is not owned here; it is set through SetContextMenu and may stay null.
struct TItemPages::TViews
{
    TItemTableModel *TableModel = nullptr;
    TItemTreeModel *TreeModel = nullptr;
    TMessageModel *MessageModel = nullptr;
    TFileDropTable *Table = nullptr;
    QTreeView *Tree = nullptr;
    QTableView *Messages = nullptr;
    QMenu *Menu = nullptr;

    // Any other page number, including the -1 that Page gives for a kind without a list, yields
    // nullptr. Callers take this to mean that no list page is shown.
    QAbstractItemView *ViewOf(int page) const
    {
        switch (page) {
        case TablePageIndex: return Table;
        case TreePageIndex: return Tree;
        case MessagePageIndex: return Messages;
        default: return nullptr;
        }
    }
    TEntryModel *ModelOf(int page) const
    {
        switch (page) {
        case TablePageIndex: return TableModel;
        case TreePageIndex: return TreeModel;
        case MessagePageIndex: return MessageModel;
        default: return nullptr;
        }
    }
    QHeaderView *HeaderOf(int page) const
    {
        switch (page) {
        case TablePageIndex: return Table->horizontalHeader();
        case TreePageIndex: return Tree->header();
        case MessagePageIndex: return Messages->horizontalHeader();
        default: return nullptr;
        }
    }
};

// What a view shows besides its rows, kept over a reading of the section.
struct TItemPages::TViewState
{
    // Entry indices, not view rows; Current is -1 when there is no current entry.
    std::vector<int> Selected;
    int Current = -1;
    int VerticalScroll = 0;
    int HorizontalScroll = 0;
    // One width per header section, restored only when the section count is unchanged.
    std::vector<int> ColumnWidths;
};

// The three models hold references to m_items and m_messages, so those vectors must only change
// between a model's begin and end calls.
TItemPages::TItemPages(TLineList &lines, const TAppSettings &settings, QWidget *tablePage, QWidget *treePage,
                       QWidget *messagePage, QObject *parent)
    : QObject(parent), m_lines(lines), m_settings(settings), m_views(std::make_unique<TViews>())
{
    TViews &v = *m_views;
    v.TableModel = new TItemTableModel(m_items, this);
    v.TreeModel = new TItemTreeModel(m_items, this);
    v.MessageModel = new TMessageModel(m_messages, this);

    v.Table = new TFileDropTable(tablePage);
    SetUpView(v.Table, "ListTree");
    SetUpTable(v.Table);
    v.Table->setModel(v.TableModel);
    AddBelowHeading(tablePage, v.Table);
    // Dropped files are only passed on; Load decides whether the table takes them at all.
    connect(v.Table, &TFileDropTable::FilesDropped, this, &TItemPages::FilesDropped);

    v.Tree = new QTreeView(treePage);
    SetUpView(v.Tree, "TreeTree");
    v.Tree->setUniformRowHeights(true);
    v.Tree->setAllColumnsShowFocus(true);
    // A double-click edits the entry; the branches stay as they are.
    v.Tree->setExpandsOnDoubleClick(false);
    v.Tree->header()->setDefaultSectionSize(ColumnWidth);
    v.Tree->header()->setStretchLastSection(false);
    v.Tree->setModel(v.TreeModel);
    AddBelowHeading(treePage, v.Tree);

    v.Messages = new QTableView(messagePage);
    SetUpView(v.Messages, "ListTreeforMessage");
    SetUpTable(v.Messages);
    v.Messages->horizontalHeader()->setStretchLastSection(true);
    v.Messages->setModel(v.MessageModel);
    AddBelowHeading(messagePage, v.Messages);

    // All three views are wired alike, so handlers need not know which page raised a signal.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(v.Table), static_cast<QAbstractItemView *>(v.Tree),
                                    static_cast<QAbstractItemView *>(v.Messages)}) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            if (index.isValid())
                emit RowActivated();
        });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &position) {
            if (m_views->Menu)
                m_views->Menu->popup(view->viewport()->mapToGlobal(position));
        });
        // Both a selection change and a current-row change raise SelectionChanged, so commands
        // that depend on either are updated.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TItemPages::SelectionChanged);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &TItemPages::SelectionChanged);
    }
}

TItemPages::~TItemPages() = default;

// Kinds up to ScriptKind and from SectionKindCount on are not list kinds; for the others the page
// in SectionKindInfo decides.
bool TItemPages::IsItemKind(int kind) const
{
    if (kind <= ScriptKind || kind >= SectionKindCount)
        return false;
    const int page = SectionKindInfo(kind).Page;
    return page == TablePageIndex || page == TreePageIndex || page == MessagePageIndex;
}

int TItemPages::Page() const
{
    // -1 for any kind that has no list page, which makes ViewOf and ModelOf return nullptr.
    return IsItemKind(m_kind) ? SectionKindInfo(m_kind).Page : -1;
}

std::string_view TItemPages::Header() const
{
    return IsItemKind(m_kind) ? SectionKindInfo(m_kind).Header : std::string_view();
}

// With a text control the view points into the control's own buffer, and nothing is copied.
// Otherwise it points into the caller's storage, which must outlive every use of the view.
std::string_view TItemPages::Text(std::string &storage) const
{
    if (const auto *control = dynamic_cast<const TScintillaLineList *>(&m_lines))
        return control->Buffer();
    storage = m_lines.Text();
    return storage;
}

int TItemPages::EntryCount() const
{
    // On any page other than the message page this counts m_items, which ReadItems({}) has emptied
    // when no list page is shown.
    return Page() == MessagePageIndex ? static_cast<int>(m_messages.size()) : static_cast<int>(m_items.size());
}

QWidget *TItemPages::View() const
{
    return m_views->ViewOf(Page());
}

void TItemPages::SetContextMenu(QMenu *menu)
{
    m_views->Menu = menu;
    // A menu that already has a name keeps it.
    if (menu && menu->objectName().isEmpty())
        menu->setObjectName(QStringLiteral("ListTreePopup"));
}

// ---- reading -----------------------------------------------------------------------------

void TItemPages::ReadItems(std::string_view header)
{
    // Both the table and the tree show m_items: both are reset around any change of it, the
    // one not shown to nothing.
    TViews &v = *m_views;
    // All three models are reset, not just the one shown, so none of them sees the vectors change
    // under it.
    v.TableModel->BeginReset();
    v.TreeModel->BeginReset();
    v.MessageModel->BeginReset();
    m_items.clear();
    m_messages.clear();
    const int page = Page();
    // An empty header reads nothing; this is how the entries are dropped.
    if (!header.empty()) {
        std::string storage;
        const std::string_view text = Text(storage);
        if (page == MessagePageIndex)
            ParseSectionDirectives(text, header, m_messages);
        else if (page == TablePageIndex || page == TreePageIndex)
            ParseSectionItems(text, header, m_items);
    }
    const auto columns = ItemColumns(m_kind);
    // The model not shown gets an empty span, so it has no columns.
    v.TableModel->SetColumns(page == TablePageIndex ? columns : std::span<const std::string_view>());
    v.TreeModel->SetColumns(page == TreePageIndex ? columns : std::span<const std::string_view>());
    v.TableModel->EndReset();
    v.TreeModel->EndReset();
    v.MessageModel->EndReset();
}

void TItemPages::ReadSection()
{
    ReadItems(Header());
}

// Without a list page, the state is empty and restoring it does nothing.
TItemPages::TViewState TItemPages::SaveViewState() const
{
    TViewState state;
    QAbstractItemView *view = m_views->ViewOf(Page());
    if (!view)
        return state;
    state.Selected = SelectedRows();
    state.Current = CurrentRow();
    state.VerticalScroll = view->verticalScrollBar()->value();
    state.HorizontalScroll = view->horizontalScrollBar()->value();
    if (QHeaderView *header = m_views->HeaderOf(Page()))
        for (int i = 0; i < header->count(); ++i)
            state.ColumnWidths.push_back(header->sectionSize(i));
    return state;
}

void TItemPages::SelectRows(const std::vector<int> &entries, int current)
{
    QAbstractItemView *view = m_views->ViewOf(Page());
    TEntryModel *model = m_views->ModelOf(Page());
    if (!view || !model)
        return;
    QItemSelectionModel *selection = view->selectionModel();
    const QItemSelection rows = model->SelectionOf(entries);
    // ClearAndSelect drops the old selection first; an empty entries list leaves nothing selected.
    selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The current row alone selects nothing: commands that need a selection stay off.
    if (current >= 0 && current < model->EntryCount())
        selection->setCurrentIndex(model->IndexOf(current), QItemSelectionModel::NoUpdate);
}

void TItemPages::RestoreViewState(const TViewState &state)
{
    QAbstractItemView *view = m_views->ViewOf(Page());
    if (!view)
        return;
    // Widths are only restored when the header still has the same number of sections, and only the
    // sections that differ are resized.
    if (QHeaderView *header = m_views->HeaderOf(Page()); header && header->count() == static_cast<int>(state.ColumnWidths.size()))
        for (int i = 0; i < header->count(); ++i)
            if (header->sectionSize(i) != state.ColumnWidths[static_cast<size_t>(i)])
                header->resizeSection(i, state.ColumnWidths[static_cast<size_t>(i)]);
    const int count = EntryCount();
    std::vector<int> selected;
    // Entries past the new end are dropped from the selection.
    for (int entry : state.Selected)
        if (entry < count)
            selected.push_back(entry);
    // The current row is clamped: with Current 7 and 5 entries it becomes 4, and with no entries
    // it is -1, so no row is current.
    SelectRows(selected, std::min(state.Current, count - 1));
    if (state.VerticalScroll != 0 || state.HorizontalScroll != 0) {
        // The scroll ranges follow the new rows only once they are laid out.
        view->doItemsLayout();
        view->verticalScrollBar()->setValue(state.VerticalScroll);
        view->horizontalScrollBar()->setValue(state.HorizontalScroll);
    }
}

// Switching kind clears m_emptiedByEdit, so an emptied section is only deleted by a Commit of the
// kind that emptied it.
void TItemPages::Load(int kind)
{
    m_kind = kind;
    m_emptiedByEdit = false;
    QAbstractItemView *view = m_views->ViewOf(Page());
    // A kind without a list page still lets go of the previous kind's entries, so they are not
    // written back later.
    if (!view) {
        // No list page: the entries of the last one are let go.
        if (!m_items.empty() || !m_messages.empty())
            ReadItems({});
        return;
    }
    // Painting is held off while the rows are read, then the new section is shown from its
    // top-left corner.
    view->setUpdatesEnabled(false);
    m_views->Table->SetAcceptsFiles(kind == FilesKind);
    ReadSection();
    if (Page() == TreePageIndex)
        m_views->Tree->expandAll();
    view->scrollToTop();
    view->horizontalScrollBar()->setValue(0);
    view->setUpdatesEnabled(true);
    view->setFocus(Qt::OtherFocusReason);
    emit SelectionChanged();
}

// Drops every entry but keeps the page's columns and widths; selection and current row end empty
// because the count is 0.
void TItemPages::ClearItemList()
{
    QAbstractItemView *view = m_views->ViewOf(Page());
    const TViewState state = SaveViewState();
    ReadItems({});
    if (view)
        RestoreViewState(state);
}

// Rereads the section under header and restores the view state saved just before the reread, so
// the user keeps their place.
void TItemPages::RefreshListPage(std::string_view header)
{
    QAbstractItemView *view = m_views->ViewOf(Page());
    if (!view)
        return;
    view->setUpdatesEnabled(false);
    const TViewState state = SaveViewState();
    ReadItems(header);
    if (Page() == TreePageIndex)
        m_views->Tree->expandAll();
    RestoreViewState(state);
    view->setUpdatesEnabled(true);
}

void TItemPages::RefreshTreePage(std::string_view header)
{
    RefreshListPage(header);
}

void TItemPages::RefreshMessagePage()
{
    RefreshListPage(Header());
}

// Resets the tree model without rereading m_items, so the nodes are rebuilt from the entries as
// they stand now. The reset collapses the tree, so it is expanded again.
void TItemPages::BuildTreeNodes()
{
    if (Page() != TreePageIndex)
        return;
    QTreeView *tree = m_views->Tree;
    tree->setUpdatesEnabled(false);
    const TViewState state = SaveViewState();
    m_views->TreeModel->BeginReset();
    m_views->TreeModel->EndReset();
    tree->expandAll();
    RestoreViewState(state);
    tree->setUpdatesEnabled(true);
}

// ---- writing back ------------------------------------------------------------------------

bool TItemPages::WriteBack()
{
    const int page = Page();
    if (page == MessagePageIndex) {
        // Only the entries edited, each on its own line: the other lines stay as written.
        bool wrote = false;
        // Each changed message replaces its single line with Put, so no line number moves. A
        // changed entry whose line is outside the text still sets wrote, even though nothing is
        // put for it.
        for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it) {
            const TInnoSetupItemSetup &item = **it;
            if (!item.Changed)
                continue;
            wrote = true;
            if (item.Line >= 0 && item.Line < m_lines.Count())
                m_lines.Put(item.Line, DirectiveToText(item));
        }
        return wrote;
    }
    if (page != TablePageIndex && page != TreePageIndex)
        return false;
    const bool any = std::any_of(m_items.begin(), m_items.end(), [](const auto &item) { return item->Changed; });
    if (any)
        WriteChangedItems(m_items, m_lines, m_settings.ReturnNew);
    return any;
}

void TItemPages::CommitAndReread()
{
    const int before = EntryCount();
    if (!WriteBack())
        return;
    // The rewritten entries may have other line counts now: every line number after them
    // is stale until the section is read again.
    RefreshListPage(Header());
    // The flag is set only when entries existed before the write and none are left after it; a
    // section read empty never sets it.
    if (before > 0 && EntryCount() == 0)
        m_emptiedByEdit = true;
}

void TItemPages::Commit(int kind)
{
    // Only the loaded kind is written; a Commit for any other kind is ignored.
    if (kind != m_kind || !IsItemKind(kind))
        return;
    CommitAndReread();
    // A section that was empty when read stays as it is; one this page emptied goes.
    if (m_emptiedByEdit && EntryCount() == 0)
        DeleteEmptySection(Header(), m_lines);
    // The flag is cleared whether or not the section was deleted.
    m_emptiedByEdit = false;
}

// ---- edit commands -----------------------------------------------------------------------

bool TItemPages::HasSelection() const
{
    QAbstractItemView *view = m_views->ViewOf(Page());
    return view && view->selectionModel()->hasSelection();
}

std::vector<int> TItemPages::SelectedRows() const
{
    std::vector<int> rows;
    QAbstractItemView *view = m_views->ViewOf(Page());
    TEntryModel *model = m_views->ModelOf(Page());
    if (!view || !model)
        return rows;
    // Each selected row is mapped through the model to an entry index, and rows the model maps to
    // a negative index are skipped.
    for (const QItemSelectionRange &range : view->selectionModel()->selection()) {
        const QModelIndex parent = range.parent();
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (const int entry = model->EntryOf(model->index(row, 0, parent)); entry >= 0)
                rows.push_back(entry);
    }
    // The result is ascending and free of duplicates, as Delete needs when it walks the entries
    // from the last one.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TItemPages::SelectEntries(const std::vector<int> &entries)
{
    // The smallest entry becomes current and is scrolled into view; an empty list clears the
    // selection.
    const int first = entries.empty() ? -1 : *std::min_element(entries.begin(), entries.end());
    SelectRows(entries, first);
    QAbstractItemView *view = m_views->ViewOf(Page());
    TEntryModel *model = m_views->ModelOf(Page());
    if (view && model && first >= 0 && first < model->EntryCount())
        view->scrollTo(model->IndexOf(first));
    emit SelectionChanged();
}

int TItemPages::CurrentRow() const
{
    QAbstractItemView *view = m_views->ViewOf(Page());
    TEntryModel *model = m_views->ModelOf(Page());
    return view && model ? model->EntryOf(view->selectionModel()->currentIndex()) : -1;
}

std::string TItemPages::SelectedText() const
{
    std::string text;
    const bool messages = Page() == MessagePageIndex;
    for (int entry : SelectedRows()) {
        // Entries go out in ascending entry order, each followed by CR LF.
        text += messages ? DirectiveToText(*m_messages[static_cast<size_t>(entry)])
                         : ItemToText(*m_items[static_cast<size_t>(entry)]);
        text += "\r\n";
    }
    return text;
}

bool TItemPages::ClipboardHasItems()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Only this program's own format counts; plain text on the clipboard does not enable Paste.
    return data && data->hasFormat(QString::fromLatin1(ClipboardMimeType));
}

void TItemPages::Copy()
{
    if (!HasSelection())
        return;
    const std::string text = SelectedText();
    auto *data = new QMimeData;
    // The custom format carries the bytes for Paste, and the plain text lets other programs paste
    // them. The clipboard takes ownership of data.
    data->setData(QString::fromLatin1(ClipboardMimeType), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TItemPages::Cut()
{
    if (!HasSelection())
        return;
    Copy();
    Delete();
}

void TItemPages::DeleteLines(int first, int count)
{
    if (auto *control = dynamic_cast<TScintillaLineList *>(&m_lines)) {
        control->DeleteLines(first, count);
        return;
    }
    // Deleting at the same index each time works because each deletion moves the later lines up by
    // one.
    for (int i = 0; i < count; ++i)
        m_lines.Delete(first);
}

void TItemPages::Delete()
{
    if (!HasSelection())
        return;
    QAbstractItemView *view = m_views->ViewOf(Page());
    // The step spans the write-back and the deletions, so a single undo restores both.
    const TEditStep step(m_lines);
    CommitAndReread(); // keeps the selection
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;

    // The line ranges of the entries, last first; neighbours go in one edit.
    const bool messages = Page() == MessagePageIndex;
    auto rangeOf = [&](int entry) {
        const TInnoSetupItemTop &item = messages ? static_cast<const TInnoSetupItemTop &>(*m_messages[static_cast<size_t>(entry)])
                                                 : static_cast<const TInnoSetupItemTop &>(*m_items[static_cast<size_t>(entry)]);
        return std::pair(item.Line, std::max(item.Line, item.LastLine));
    };
    view->setUpdatesEnabled(false);
    auto [first, last] = rangeOf(rows.back());
    for (auto it = rows.rbegin() + 1; it != rows.rend(); ++it) {
        const auto [line, lastLine] = rangeOf(*it);
        if (lastLine + 1 == first) {
            first = line;
            continue;
        }
        DeleteLines(first, last - first + 1);
        first = line;
        last = lastLine;
    }
    DeleteLines(first, last - first + 1);

    TViewState state = SaveViewState();
    state.Selected.clear();
    // The first deleted entry's index is kept as the current row; after clamping, this is the
    // entry that followed the deleted ones. Example: deleting entries 3 and 4 of 6 leaves entry 3
    // current, the former entry 5.
    state.Current = rows.front();
    ReadSection();
    if (Page() == TreePageIndex)
        m_views->Tree->expandAll();
    RestoreViewState(state);
    view->setUpdatesEnabled(true);
    if (EntryCount() == 0)
        m_emptiedByEdit = true;
    emit Edited();
    emit SelectionChanged();
}

int TItemPages::InsertItemLine(const std::string &line, int &start, int &end)
{
    // A line that parses as neither a directive nor an item, or a kind without a list page,
    // inserts nothing and returns -1.
    const bool parses = Page() == MessagePageIndex ? ParseDirectiveLine(line) != nullptr : ParseItemLine(line) != nullptr;
    if (!parses || !IsItemKind(m_kind))
        return -1;
    // A start of -1 means the section is not in the text; CreateSection makes it and sets start
    // and end.
    if (start < 0)
        CreateSection(Header(), m_lines, start, end, m_settings.NewSecCode);
    // A section just made at the end of the text has no line under its header yet.
    const int at = std::min(FindInsertLine(start, end, m_lines), m_lines.Count());
    m_lines.Insert(at, line);
    // end grows with every inserted line, so later inserts see the section as it now stands.
    ++end;
    return at;
}

// Adds the line and appends its entry to the shown model without rereading the section; the entry
// goes at the end of the vector, wherever its line went in the text.
void TItemPages::PasteItemLine(const std::string &line, int &start, int &end)
{
    const int at = InsertItemLine(line, start, end);
    if (at < 0)
        return;
    TEntryModel *model = m_views->ModelOf(Page());
    model->BeginAppend(1);
    if (Page() == MessagePageIndex) {
        auto entry = ParseDirectiveLine(line);
        entry->Line = entry->LastLine = at;
        entry->LineCount = 1;
        m_messages.push_back(std::move(entry));
    } else {
        auto entry = ParseItemLine(line);
        entry->Line = entry->LastLine = at;
        entry->LineCount = 1;
        m_items.push_back(std::move(entry));
    }
    model->EndAppend();
    if (Page() == TreePageIndex)
        m_views->Tree->expandAll();
}

void TItemPages::Paste()
{
    QAbstractItemView *view = m_views->ViewOf(Page());
    if (!view || !ClipboardHasItems())
        return;
    const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(ClipboardMimeType));
    // Each clipboard line is handled on its own; lines that do not parse are skipped in the loop
    // below.
    const std::vector<std::string> lines = SplitLines(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));

    const TEditStep step(m_lines);
    CommitAndReread();
    std::string storage;
    const TSectionRange range = FindSection(Text(storage), Header());
    int start = range.startLine;
    int end = range.endLine;
    std::vector<int> inserted;
    for (const std::string &line : lines) {
        const int at = InsertItemLine(line, start, end);
        if (at < 0)
            continue;
        // Each line normally goes below the one before; a line put above it moves it down.
        if (!inserted.empty() && at <= inserted.back())
            for (int &earlier : inserted)
                if (earlier >= at)
                    ++earlier;
        inserted.push_back(at);
    }
    if (inserted.empty())
        return;

    // The pasted entries are the ones selected afterwards, the last of them current.
    view->setUpdatesEnabled(false);
    const TViewState state = SaveViewState();
    // After the reread, pasted entries are found by matching their line numbers against the sorted
    // inserted lines.
    ReadSection();
    if (Page() == TreePageIndex)
        m_views->Tree->expandAll();
    RestoreViewState(state);
    std::vector<int> pasted;
    auto lineOf = [&](int entry) {
        return Page() == MessagePageIndex ? m_messages[static_cast<size_t>(entry)]->Line
                                          : m_items[static_cast<size_t>(entry)]->Line;
    };
    std::sort(inserted.begin(), inserted.end());
    for (int entry = 0; entry < EntryCount(); ++entry)
        if (std::binary_search(inserted.begin(), inserted.end(), lineOf(entry)))
            pasted.push_back(entry);
    SelectRows(pasted, pasted.empty() ? -1 : pasted.back());
    view->setUpdatesEnabled(true);
    if (!pasted.empty())
        view->scrollTo(m_views->ModelOf(Page())->IndexOf(pasted.back()));
    // The section holds entries now, so it must not be deleted as emptied.
    m_emptiedByEdit = false;
    emit Edited();
    emit SelectionChanged();
}

void TItemPages::SelectAll()
{
    QAbstractItemView *view = m_views->ViewOf(Page());
    if (!view)
        return;
    // Select over all rows, so every row ends up selected whatever was selected before.
    view->selectionModel()->select(m_views->ModelOf(Page())->AllRows(),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TItemPages::InvertSelection()
{
    QAbstractItemView *view = m_views->ViewOf(Page());
    if (!view)
        return;
    // Toggle flips each row, so selected rows are cleared and the rest are selected.
    view->selectionModel()->select(m_views->ModelOf(Page())->AllRows(),
                                   QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}
