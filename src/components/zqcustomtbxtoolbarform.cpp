/*
 * Builds the toolbar customisation dialog and keeps every edit in memory until OK or Cancel. The
 * constructor reads each toolbar that ToolbarsTakingPart returns into a TZQCustomTBXToolItem with
 * its command rows, and reads the menus into the full command list. The list widgets are only
 * views, rebuilt from these vectors by RefreshToolbarLists and ShowCurrentCommands after each
 * change. Renames, deletions and new bars touch the live window at once but are logged newest
 * first, so reject or the destructor can undo them through RestoreBars. accept writes the records
 * first, then deletes the deleted and new bars and sets m_closed so nothing is restored
 * afterwards.
 */
#include "zqcustomtbxtoolbarform.h"

#include "settingsfile.h"
#include "toolbarfiles.h"
#include "toolbaritemnames.h"
#include "zqcustomtbxitem.h"
#include "zqcustomtbxlistbox.h"
#include "zqcustomtbxrowdelegate.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <optional>

namespace {

const QString ItemKind = QStringLiteral("TTBXItem");
const QString SubmenuKind = QStringLiteral("TTBXSubmenuItem");
const QString SeparatorKind = QStringLiteral("TTBXSeparatorItem");
// Object names of the two command lists; the list boxes tell drag sources apart by them, so each
// must match the name given to its list.
const QString ActiveListName = QStringLiteral("ActiveCommnadList");
const QString AllListName = QStringLiteral("AllCommandListBox");

// A separator row has no caption or picture and is stored in the files under name.
TZQCustomTBXCommand SeparatorRow(const QString &name) { return {QString(), SeparatorKind, name, {}, true, false}; }

// An action that carries a menu becomes a submenu row, which the delegate draws with the arrow.
TZQCustomTBXCommand CommandRow(const QAction &action, const QString &name)
{
    const bool submenu = action.menu() != nullptr;
    return {action.text(), submenu ? SubmenuKind : ItemKind, name, action.icon(), false, submenu};
}

// The names of a built-in bar's own items, as the files store them. They are the commands'
// actions and the bar's separators, in the order of the bar's row of the item table, some
// perhaps left out; an item the table lacks goes by its command's name.
QStringList DesignItemNames(const QToolBar &bar)
{
    // The table rows of this bar, in table order, matched by the bar's object name.
    std::vector<const TBuiltInToolbarItem *> rows;
    for (const TBuiltInToolbarItem &item : BuiltInToolbarItems())
        if (bar.objectName() == QLatin1String(item.Bar))
            rows.push_back(&item);
    QStringList names;
    // next only moves forward, so each table row is matched at most once: with two separators on
    // the bar, the second meets the table's second "-" row rather than the first again.
    size_t next = 0;
    for (QAction *action : bar.actions()) {
        QString name;
        for (size_t r = next; r < rows.size(); ++r) {
            const bool separatorRow = rows[r]->Command == std::string_view("-");
            if (action->isSeparator() ? separatorRow : action->objectName() == QLatin1String(rows[r]->Command)) {
                name = QString::fromLatin1(rows[r]->Item);
                next = r + 1;
                break;
            }
        }
        // An action with no matching row from next onward still gets a name, so names has one
        // entry per action and BarCommands can index it like actions.
        if (name.isEmpty())
            name = action->isSeparator() ? QString::fromLatin1(SeparatorItemName) : action->objectName();
        names.append(name);
    }
    return names;
}

// The rows of a bar's items. Entries of the files are listed whatever their command's state,
// so that a command hidden for the moment is not dropped from the files; of the built-in
// items, hidden ones are left out.
std::vector<TZQCustomTBXCommand> BarCommands(const QToolBar &bar)
{
    std::vector<TZQCustomTBXCommand> rows;
    const QStringList designNames = DesignItemNames(bar);
    const QList<QAction *> actions = bar.actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QAction *action = actions[i];
        // Items copied from the files carry the name they were read with and are listed even when
        // hidden.
        if (auto *copy = qobject_cast<TZQCustomTBXItem *>(action)) {
            rows.push_back(copy->isSeparator() ? SeparatorRow(copy->OldName()) : CommandRow(*copy, copy->OldName()));
            continue;
        }
        if (!action->isVisible())
            continue;
        // designNames[i] lines up with actions[i] because DesignItemNames gives one name per
        // action of the same bar.
        rows.push_back(action->isSeparator() ? SeparatorRow(designNames[i]) : CommandRow(*action, designNames[i]));
    }
    return rows;
}

// A list row holds only what the delegate draws; the command itself stays in the vectors, found by
// row number.
QListWidgetItem *MakeRow(const TZQCustomTBXCommand &command)
{
    auto *item = new QListWidgetItem(command.Caption);
    item->setData(Qt::DecorationRole, command.Image);
    item->setData(TZQCustomTBXRole::IsSeparator, command.IsSeparator);
    item->setData(TZQCustomTBXRole::HasSubmenu, command.HasSubmenu);
    // A separator has no caption, so it gets an accessible text instead.
    if (command.IsSeparator)
        item->setData(Qt::AccessibleTextRole, QStringLiteral("区切り線"));
    return item;
}

QPushButton *Button(const QString &text, const QString &hint, QStyle::StandardPixmap picture, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    if (!hint.isEmpty()) {
        button->setToolTip(hint);
        button->setStatusTip(hint);
    }
    // SP_CustomBase stands for no picture; the toolbar page buttons pass it.
    if (picture != QStyle::SP_CustomBase)
        button->setIcon(QApplication::style()->standardIcon(picture));
    return button;
}

} // namespace

QString NewToolbarName(const QDateTime &time, const std::function<bool(const QString &)> &taken)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    const QString base = QStringLiteral("TZQCustomTBX%1%2%3%4%5%6%7")
                             .arg(date.year())
                             .arg(date.month())
                             .arg(date.day())
                             .arg(clock.hour())
                             .arg(clock.minute())
                             .arg(clock.second())
                             .arg(clock.msec());
    QString name = base;
    // The bare base is tried first; while taken says yes, base_2, base_3 and so on follow.
    for (int number = 2; taken(name); ++number)
        name = base + u'_' + QString::number(number);
    return name;
}

TZQCustomTBXToolBarForm::TZQCustomTBXToolBarForm(const TToolbarSetup &setup, std::string settingFolder,
                                                 QWidget *parent)
    : QDialog(parent), m_setup(setup), m_settingFolder(std::move(settingFolder))
{
    setObjectName(QStringLiteral("ZQCustomTBXToolBarForm"));
    setWindowTitle(QStringLiteral("カスタマイズ"));

    // The toolbar page.
    m_toolBarCheckList = new TZQCustomTBXListBox(QStringLiteral("ToolBarCheckListBox"));
    // The toolbar lists only pick a bar; rows are dragged only between the two command lists.
    m_toolBarCheckList->setDragDropMode(QAbstractItemView::NoDragDrop);
    const QString checkHint = QStringLiteral("チェックをクリックすることでツールバーの表示非表示を変更できます。");
    m_toolBarCheckList->setToolTip(checkHint);
    m_toolBarCheckList->setStatusTip(checkHint);
    auto *newButton = Button(QStringLiteral("新規(&N)"), {}, QStyle::SP_CustomBase, QStringLiteral("NewButton"));
    auto *renameButton = Button(QStringLiteral("名前の変更(&R)"), {}, QStyle::SP_CustomBase, QStringLiteral("RenameButton"));
    auto *deleteButton = Button(QStringLiteral("削除"), {}, QStyle::SP_CustomBase, QStringLiteral("DeleteButton"));
    auto *barPage = new QWidget;
    auto *barLayout = new QHBoxLayout(barPage);
    barLayout->addWidget(m_toolBarCheckList, 1);
    auto *barButtons = new QVBoxLayout;
    barButtons->addWidget(newButton);
    barButtons->addWidget(renameButton);
    barButtons->addWidget(deleteButton);
    barButtons->addStretch(1);
    barLayout->addLayout(barButtons);

    // The command page.
    m_toolBarList = new TZQCustomTBXListBox(QStringLiteral("ToolBarListBox"));
    m_toolBarList->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_activeList = new TZQCustomTBXListBox(ActiveListName);
    m_activeList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The current list takes drops from itself, for reordering, and from the full list, for
    // adding; the full list takes only rows dragged out of the current list, which removes them.
    m_activeList->SetAcceptedSources({ActiveListName, AllListName});
    m_allList = new TZQCustomTBXListBox(AllListName);
    m_allList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_allList->SetAcceptedSources({ActiveListName});
    auto *addButton = Button(QStringLiteral("追加"), QStringLiteral("現在のコマンドに選択範囲を追加します。"),
                             QStyle::SP_ArrowLeft, QStringLiteral("AddButton"));
    auto *removeButton = Button(QStringLiteral("削除"), QStringLiteral("現在のコマンドからアイテムを削除します。"),
                                QStyle::SP_ArrowRight, QStringLiteral("RemoveButton"));
    auto *upButton = Button(QStringLiteral("上へ"), QStringLiteral("選択項目を上へ上げます"), QStyle::SP_ArrowUp,
                            QStringLiteral("UpButton"));
    auto *downButton = Button(QStringLiteral("下へ"), QStringLiteral("選択項目を下へ下げます"), QStyle::SP_ArrowDown,
                              QStringLiteral("DownButton"));
    auto *commandPage = new QWidget;
    auto *commandLayout = new QHBoxLayout(commandPage);
    const auto column = [](const QString &caption, QWidget *list) {
        auto *layout = new QVBoxLayout;
        auto *label = new QLabel(caption);
        label->setBuddy(list);
        layout->addWidget(label);
        layout->addWidget(list, 1);
        return layout;
    };
    commandLayout->addLayout(column(QStringLiteral("設定するツールバー"), m_toolBarList), 2);
    commandLayout->addLayout(column(QStringLiteral("現在のコマンド"), m_activeList), 3);
    auto *commandButtons = new QVBoxLayout;
    commandButtons->addStretch(1);
    commandButtons->addWidget(addButton);
    commandButtons->addWidget(removeButton);
    commandButtons->addSpacing(16);
    commandButtons->addWidget(upButton);
    commandButtons->addWidget(downButton);
    commandButtons->addStretch(1);
    commandLayout->addLayout(commandButtons);
    commandLayout->addLayout(column(QStringLiteral("全てのコマンド"), m_allList), 3);

    auto *pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl"));
    pages->addTab(barPage, QStringLiteral("ツールバー"));
    pages->addTab(commandPage, QStringLiteral("ツールバーコマンド"));
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(buttons);
    resize(720, 460);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(newButton, &QPushButton::clicked, this, &TZQCustomTBXToolBarForm::NewToolbar);
    connect(renameButton, &QPushButton::clicked, this, &TZQCustomTBXToolBarForm::RenameToolbar);
    connect(deleteButton, &QPushButton::clicked, this, &TZQCustomTBXToolBarForm::DeleteToolbar);
    connect(m_toolBarCheckList, &TZQCustomTBXListBox::StripPressed, this, &TZQCustomTBXToolBarForm::ToggleVisible);
    // Choosing a row on the command page sets m_current and refills the current list;
    // RefreshToolbarLists blocks this signal so its rebuild does not reset the choice.
    connect(m_toolBarList, &QListWidget::currentRowChanged, this, &TZQCustomTBXToolBarForm::ChooseToolbar);
    connect(addButton, &QPushButton::clicked, this, &TZQCustomTBXToolBarForm::AddCommands);
    connect(removeButton, &QPushButton::clicked, this, &TZQCustomTBXToolBarForm::RemoveCommands);
    connect(upButton, &QPushButton::clicked, this, [this] { MoveCommand(-1); });
    connect(downButton, &QPushButton::clicked, this, [this] { MoveCommand(1); });
    connect(m_activeList, &TZQCustomTBXListBox::DragOver, this, &TZQCustomTBXToolBarForm::DragOverCurrent);
    connect(m_activeList, &TZQCustomTBXListBox::Dropped, this, &TZQCustomTBXToolBarForm::DroppedOnCurrent);
    // A drop from the current list onto the full list removes the dragged rows, which are still
    // the current list's selection.
    connect(m_allList, &TZQCustomTBXListBox::Dropped, this, [this](const QString &source, int) {
        if (source == ActiveListName)
            RemoveCommands();
    });

    // Each toolbar becomes an item holding its shown state, caption, object name and rows; Made
    // stays false for these.
    for (QToolBar *bar : ToolbarsTakingPart(m_setup)) {
        TZQCustomTBXToolItem item;
        item.Visible = !bar->isHidden();
        item.IsDefault = IsDefaultToolbar(*bar);
        item.Toolbar = bar;
        item.Caption = bar->windowTitle();
        item.Name = bar->objectName();
        item.Commands = BarCommands(*bar);
        m_toolItems.push_back(std::move(item));
    }
    // The full list always begins with a separator, followed by the visible menu commands in
    // visiting order; its rows index m_allCommands one for one, which AddCommands relies on.
    m_allCommands.push_back(SeparatorRow(QString::fromLatin1(SeparatorItemName)));
    if (m_setup.MenuBar) {
        VisitMenuCommands(*m_setup.MenuBar, m_setup.Commands, [this](const QString &name, QAction *action, QMenu *) {
            if (action->isVisible())
                m_allCommands.push_back(CommandRow(*action, name));
        });
    }
    for (const TZQCustomTBXCommand &command : m_allCommands)
        m_allList->addItem(MakeRow(command));
    // m_current is still -1 here, so the refresh selects no row on the command page; setting row 0
    // afterwards, with signals live, runs ChooseToolbar and fills the current list.
    RefreshToolbarLists();
    if (!m_toolItems.empty()) {
        m_toolBarCheckList->setCurrentRow(0);
        m_toolBarList->setCurrentRow(0);
    }
}

TZQCustomTBXToolBarForm::~TZQCustomTBXToolBarForm()
{
    // A dialog destroyed without accept or reject puts the live bars back as Cancel would.
    if (!m_closed)
        RestoreBars();
}

std::vector<TZQCustomTBXCommand> *TZQCustomTBXToolBarForm::CurrentCommands()
{
    // Null while no bar is chosen, as after the chosen bar is deleted, so each command-page action
    // checks it first.
    if (m_current < 0 || m_current >= static_cast<int>(m_toolItems.size()))
        return nullptr;
    return &m_toolItems[static_cast<size_t>(m_current)].Commands;
}

std::vector<int> TZQCustomTBXToolBarForm::SelectedRows(const TZQCustomTBXListBox &list) const
{
    std::vector<int> rows;
    for (const QModelIndex &index : list.selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows comes in selection order; sorted ascending, rows are added in list order and
    // can be removed back to front.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString TZQCustomTBXToolBarForm::AskText(const QString &title, const QString &prompt, const QString &text) const
{
    QInputDialog box(const_cast<TZQCustomTBXToolBarForm *>(this));
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(text);
    // Cancel and an empty answer both give an empty string, which callers take as no change.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

void TZQCustomTBXToolBarForm::RefreshToolbarLists()
{
    for (TZQCustomTBXListBox *list : {m_toolBarCheckList, m_toolBarList}) {
        // Blocked so that clear and the row restore emit no currentRowChanged, which would run
        // ChooseToolbar and lose m_current.
        const QSignalBlocker blocker(list);
        const int row = list->currentRow();
        list->clear();
        for (const TZQCustomTBXToolItem &item : m_toolItems) {
            auto *row = new QListWidgetItem(item.Caption);
            row->setData(TZQCustomTBXRole::IsDefault, item.IsDefault);
            if (list == m_toolBarCheckList) {
                row->setData(TZQCustomTBXRole::Checked, item.Visible);
                row->setData(Qt::AccessibleDescriptionRole,
                             item.Visible ? QStringLiteral("表示") : QStringLiteral("非表示"));
            }
            list->addItem(row);
        }
        // The check list keeps its row, cut to the last row after a deletion: with row 4 chosen
        // and 4 rows left it becomes 3. The command page's list follows m_current.
        list->setCurrentRow(list == m_toolBarList ? m_current : std::min(row, list->count() - 1));
    }
}

void TZQCustomTBXToolBarForm::ShowCurrentCommands(const std::vector<int> &selectRows)
{
    m_activeList->clear();
    const std::vector<TZQCustomTBXCommand> *commands = CurrentCommands();
    if (!commands)
        return;
    for (const TZQCustomTBXCommand &command : *commands)
        m_activeList->addItem(MakeRow(command));
    // The first valid row replaces any selection and later ones add to it; rows out of range, such
    // as -1, select nothing.
    bool first = true;
    for (int row : selectRows) {
        if (row < 0 || row >= m_activeList->count())
            continue;
        m_activeList->setCurrentRow(row, first ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
        first = false;
    }
}

void TZQCustomTBXToolBarForm::NewToolbar()
{
    const QString caption =
        AskText(QStringLiteral("新規ツールバー"), QStringLiteral("ツールバーの名前を入力してください"), QString());
    // An empty caption, as on Cancel, makes no bar.
    if (caption.isEmpty())
        return;
    // Names of bars made one after the other within a millisecond, or of an older bar whose
    // time repeats unpadded (1 Nov 11:00 and 11 Jan 11:00), must not meet.
    const QString name = NewToolbarName(QDateTime::currentDateTime(), [this](const QString &candidate) {
        return std::any_of(m_toolItems.begin(), m_toolItems.end(),
                           [&](const TZQCustomTBXToolItem &item) { return item.Name == candidate; })
               || m_setup.Window->findChild<QObject *>(candidate) != nullptr;
    });
    auto *bar = new QToolBar(caption, m_setup.Window);
    // The break puts the new bar on a row of its own at the top.
    m_setup.Window->addToolBarBreak(Qt::TopToolBarArea);
    m_setup.Window->addToolBar(Qt::TopToolBarArea, bar);
    // Kept newest first so that OK or Cancel can delete it; the QPointer turns null if the bar is
    // gone sooner.
    m_newToolbars.insert(m_newToolbars.begin(), bar);
    TZQCustomTBXToolItem item;
    item.Toolbar = bar;
    item.Caption = caption;
    item.Name = name;
    item.Made = true;
    m_toolItems.push_back(std::move(item));
    RefreshToolbarLists();
    // The new bar, last in m_toolItems, becomes the check list's current row, ready to be renamed
    // or deleted.
    m_toolBarCheckList->setCurrentRow(static_cast<int>(m_toolItems.size()) - 1);
}

void TZQCustomTBXToolBarForm::RenameToolbar()
{
    const int row = m_toolBarCheckList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_toolItems.size()))
        return;
    TZQCustomTBXToolItem &item = m_toolItems[static_cast<size_t>(row)];
    // The live title counts as the old caption, since the undo record must hold what the bar shows
    // now.
    const QString current = item.Toolbar ? item.Toolbar->windowTitle() : item.Caption;
    const QString caption = AskText(QStringLiteral("ツールバーのリネーム"),
                                    QStringLiteral("ツールバーの新しい名前を入力してください"), item.Caption);
    if (caption.isEmpty() || caption == current)
        return;
    // Each rename is logged newest first: renaming A to B and then B to C logs B, then A, and
    // RestoreBars applies them in that order, ending on A.
    m_renames.insert(m_renames.begin(), {item.Toolbar, current});
    item.Caption = caption;
    if (item.Toolbar)
        item.Toolbar->setWindowTitle(caption);
    RefreshToolbarLists();
}

void TZQCustomTBXToolBarForm::DeleteToolbar()
{
    const int row = m_toolBarCheckList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_toolItems.size()))
        return;
    const TZQCustomTBXToolItem &item = m_toolItems[static_cast<size_t>(row)];
    // Built-in bars cannot be deleted; the beep and the warning leave everything as it was.
    if (item.IsDefault) {
        QApplication::beep();
        QMessageBox::warning(this, windowTitle(), QStringLiteral("デフォルトツールバーは削除できません。"));
        return;
    }
    if (item.Toolbar) {
        // The bar is only hidden until OK; its former hidden state is kept so that Cancel can put
        // it back.
        m_deletedToolbars.insert(m_deletedToolbars.begin(), {item.Toolbar, item.Toolbar->isHidden()});
        item.Toolbar->hide();
    }
    m_toolItems.erase(m_toolItems.begin() + row);
    // m_current follows the item it named: deleting row 1 while row 3 is chosen makes it 2, and
    // deleting the chosen row clears the choice, so the current list is emptied.
    if (m_current == row)
        m_current = -1;
    else if (m_current > row)
        --m_current;
    RefreshToolbarLists();
    ShowCurrentCommands({});
}

void TZQCustomTBXToolBarForm::ToggleVisible(int row)
{
    if (row < 0 || row >= static_cast<int>(m_toolItems.size()))
        return;
    TZQCustomTBXToolItem &item = m_toolItems[static_cast<size_t>(row)];
    // Only the flag changes; the bar itself is not shown or hidden here, and the flag reaches the
    // files at OK.
    item.Visible = !item.Visible;
    RefreshToolbarLists();
}

void TZQCustomTBXToolBarForm::ChooseToolbar(int row)
{
    m_current = row;
    ShowCurrentCommands({});
}

void TZQCustomTBXToolBarForm::AddCommands()
{
    std::vector<TZQCustomTBXCommand> *commands = CurrentCommands();
    const std::vector<int> chosen = SelectedRows(*m_allList);
    if (!commands || chosen.empty())
        return;
    const std::vector<int> selected = SelectedRows(*m_activeList);
    // The rows go in before the first selected row of the current list, or at the end when none is
    // selected.
    const int target = selected.empty() ? -1 : selected.front();
    auto at = target < 0 ? commands->end() : commands->begin() + target;
    for (int row : chosen)
        at = commands->insert(at, m_allCommands[static_cast<size_t>(row)]) + 1;
    // The row that was at the target is selected again at its new place, 1 + 2 = 3 in the example
    // above; after an append, -1 selects nothing.
    ShowCurrentCommands({target < 0 ? -1 : target + static_cast<int>(chosen.size())});
}

void TZQCustomTBXToolBarForm::RemoveCommands()
{
    std::vector<TZQCustomTBXCommand> *commands = CurrentCommands();
    const std::vector<int> selected = SelectedRows(*m_activeList);
    if (!commands || selected.empty())
        return;
    // Going back to front keeps the lower row numbers still to be erased valid: with 1 and 3
    // selected, 3 is erased first, then 1.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        commands->erase(commands->begin() + *row);
    ShowCurrentCommands({});
}

void TZQCustomTBXToolBarForm::MoveCommand(int step)
{
    std::vector<TZQCustomTBXCommand> *commands = CurrentCommands();
    const int row = m_activeList->currentRow();
    // Only the current row moves, and only when it is also selected.
    if (!commands || row < 0 || !m_activeList->item(row)->isSelected())
        return;
    const int to = row + step;
    // At either end the move does nothing.
    if (to < 0 || to >= static_cast<int>(commands->size()))
        return;
    std::swap((*commands)[static_cast<size_t>(row)], (*commands)[static_cast<size_t>(to)]);
    ShowCurrentCommands({to});
}

void TZQCustomTBXToolBarForm::MoveCommandTo(int target)
{
    std::vector<TZQCustomTBXCommand> *commands = CurrentCommands();
    const int row = m_activeList->currentRow();
    if (!commands || row < 0 || target < 0 || !m_activeList->item(row)->isSelected())
        return;
    // The row is taken out first and then put in at target, counted in the shortened vector; a
    // drop below the rows, with target -1, moves nothing.
    TZQCustomTBXCommand moved = (*commands)[static_cast<size_t>(row)];
    commands->erase(commands->begin() + row);
    commands->insert(commands->begin() + target, std::move(moved));
    ShowCurrentCommands({target});
}

void TZQCustomTBXToolBarForm::DragOverCurrent(const QString &source, int row)
{
    // Rows from the full list go in before the row under the pointer.
    if (source != AllListName)
        return;
    // The row under the pointer becomes the only selection, so AddCommands inserts before it;
    // below the rows the selection is cleared, so AddCommands appends.
    if (row >= 0) {
        m_activeList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        m_activeList->clearSelection();
        m_activeList->setCurrentRow(-1);
    }
}

void TZQCustomTBXToolBarForm::DroppedOnCurrent(const QString &source, int row)
{
    // A drop from the full list first aims at the drop row as a drag-over would, then adds the
    // full list's selection there.
    if (source == AllListName) {
        DragOverCurrent(source, row);
        AddCommands();
    } else if (source == ActiveListName) {
        MoveCommandTo(row);
    }
}

void TZQCustomTBXToolBarForm::accept()
{
    CreateSettingsFolder(m_settingFolder);
    std::vector<TToolbarRecord> records;
    // One record per bar, in dialog order, with its items as the stored item names of its rows.
    for (const TZQCustomTBXToolItem &item : m_toolItems) {
        TToolbarRecord record;
        record.Caption = item.Caption.toStdString();
        record.Name = item.Name.toStdString();
        record.Visible = item.Visible;
        record.Made = item.Made;
        for (const TZQCustomTBXCommand &command : item.Commands)
            record.Items.push_back(command.ItemName.toStdString());
        records.push_back(std::move(record));
    }
    // Written before any bar goes, so that a failed write loses nothing: the dialog stays.
    const TToolbarSaveResult saved = SaveToolbarFiles(m_settingFolder, records);
    // The path and reason come from the save result; returning here leaves m_closed false, so a
    // later Cancel still restores the bars.
    if (!saved.Ok) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("ツールバーの設定を保存できませんでした。\n%1\n%2")
                                 .arg(QString::fromStdString(saved.Path), QString::fromStdString(saved.Reason)));
        return;
    }
    // Only after a good write are the deleted bars and the bars made here deleted; a QPointer to a
    // bar already gone yields null, and deleting null does nothing.
    for (const TDeletedBar &deleted : m_deletedToolbars)
        delete deleted.Toolbar.data();
    for (const QPointer<QToolBar> &bar : m_newToolbars)
        delete bar.data(); // a bar made and deleted again is gone already
    // Set so that the destructor restores nothing after OK.
    m_closed = true;
    QDialog::accept();
}

void TZQCustomTBXToolBarForm::reject()
{
    // m_closed keeps the destructor from running RestoreBars a second time.
    if (!m_closed)
        RestoreBars();
    m_closed = true;
    QDialog::reject();
}

void TZQCustomTBXToolBarForm::RestoreBars()
{
    // Newest first, so that the caption from before the dialog is the one that stays.
    for (const TRenameItem &rename : m_renames)
        if (rename.Toolbar)
            rename.Toolbar->setWindowTitle(rename.OldCaption);
    // Deleted bars get back the hidden state they had before they were deleted.
    for (const TDeletedBar &deleted : m_deletedToolbars)
        if (deleted.Toolbar)
            deleted.Toolbar->setHidden(deleted.WasHidden);
    // Bars made in the dialog are removed; one already gone gives a null pointer.
    for (const QPointer<QToolBar> &bar : m_newToolbars)
        delete bar.data();
    // Emptied so that a second call changes nothing.
    m_renames.clear();
    m_deletedToolbars.clear();
    m_newToolbars.clear();
}
