/*
 * Builds the snippet dock: a category drop-down with two action buttons above a two-column list of
 * the category's snippets, with a column of action buttons beside it. The actions and the context
 * menu come from the caller, so the panel only lays them out and passes user gestures on as its
 * three signals. SetCategories and SetItems refill the widgets. m_items keeps the snippets in the
 * same order as the model's rows, so SelectedItems can map a row index straight to its snippet.
 * ReadableWidth derives a dock width from the list's current geometry.
 */
#include "snippetpanel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Through setDefaultAction the button takes its icon, tooltip, enabled state and triggering from
// the action, so enabling or disabling the action elsewhere changes the button too. The button's
// object name is the action's name with "Button" appended.
QToolButton *ButtonFor(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    return button;
}

} // namespace

TSnippetPanel::TSnippetPanel(QAction *deleteCategory, QAction *newCategory, const std::vector<QAction *> &itemButtons,
                             QMenu *contextMenu, QWidget *parent)
    : QDockWidget(QStringLiteral("スニペット"), parent)
{
    setObjectName(QStringLiteral("TBXDockablePanel3"));
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    // The drop-down takes the width the two buttons leave.
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("カテゴリ："), body));
    m_categories = new QComboBox(body);
    m_categories->setObjectName(QStringLiteral("CategoryBox"));
    // The drop-down is sized for at least eight characters rather than for its longest entry, so a
    // long category name does not force the dock wider.
    m_categories->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_categories->setMinimumContentsLength(8);
    top->addWidget(m_categories, 1);
    top->addWidget(ButtonFor(deleteCategory, body));
    top->addWidget(ButtonFor(newCategory, body));
    layout->addLayout(top);

    auto *bottom = new QHBoxLayout;
    // Two columns (name and description) from the start and no rows until SetItems; the panel owns
    // the model.
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("項目名"), QStringLiteral("説明")});
    m_list = new QTreeView(body);
    m_list->setObjectName(QStringLiteral("SnippetList"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    // Selection is always by whole rows, which SelectedItems needs: selectedRows reports only rows
    // whose every column is selected.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view emits customContextMenuRequested instead of showing a menu of its own; the handler
    // below pops up the supplied menu.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // ReadableWidth counts on this column width: it allows twice the name column, so the
    // descriptions get as much room again.
    m_list->header()->resizeSection(0, 140);
    bottom->addWidget(m_list, 1);
    auto *buttons = new QVBoxLayout;
    for (QAction *action : itemButtons)
        buttons->addWidget(ButtonFor(action, body));
    buttons->addStretch(1);
    bottom->addLayout(buttons);
    layout->addLayout(bottom, 1);
    setWidget(body);

    // activated fires only on a user's choice, not on setCurrentIndex, so refilling in
    // SetCategories emits no CategoryChosen.
    connect(m_categories, &QComboBox::activated, this, &TSnippetPanel::CategoryChosen);
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit ItemActivated();
    });
    // setModel has just created the list's selection model, so the connection has to come after
    // it.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TSnippetPanel::SelectionChanged);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this, contextMenu](const QPoint &position) {
        // The position arrives in viewport coordinates, so it is mapped from the viewport, not
        // from the view.
        contextMenu->popup(m_list->viewport()->mapToGlobal(position));
    });
}

void TSnippetPanel::SetCategories(const std::vector<std::string> &categories)
{
    m_categories->clear();
    for (const std::string &category : categories)
        m_categories->addItem(QString::fromStdString(category));
    // With no categories the index becomes -1, which leaves no current item, and CurrentCategory
    // then returns empty text.
    m_categories->setCurrentIndex(m_categories->count() - 1);
}

int TSnippetPanel::ReadableWidth() const
{
    // width() minus the viewport's width gives everything but the list's viewport (frames,
    // margins, button column); twice the name column is then added. Example: dock 400, viewport
    // 250, column 140 gives 400 - 250 + 280 = 430.
    return width() - m_list->viewport()->width() + 2 * m_list->header()->sectionSize(0);
}

int TSnippetPanel::CategoryCount() const
{
    return m_categories->count();
}

std::string TSnippetPanel::CurrentCategory() const
{
    return m_categories->currentText().toStdString();
}

void TSnippetPanel::SetItems(std::vector<TSnipettItem> items)
{
    m_items = std::move(items);
    // removeRows keeps the header labels, which clear() would also drop.
    m_model->removeRows(0, m_model->rowCount());
    for (const TSnipettItem &item : m_items) {
        auto *name = new QStandardItem(QString::fromStdString(item.Name()));
        auto *description = new QStandardItem(QString::fromStdString(item.Description));
        m_model->appendRow({name, description});
    }
    // Emitted after every refill so that anything that depends on the selection is brought up to
    // date, even when nothing was selected before.
    emit SelectionChanged();
}

std::vector<TSnipettItem> TSnippetPanel::SelectedItems() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows lists rows in the order they were selected; sorting gives list order.
    std::sort(rows.begin(), rows.end());
    std::vector<TSnipettItem> selected;
    for (int row : rows)
        if (row >= 0 && row < static_cast<int>(m_items.size()))
            selected.push_back(m_items[static_cast<size_t>(row)]);
    return selected;
}
