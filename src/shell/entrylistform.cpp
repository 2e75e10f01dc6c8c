/*
 * Lays out the shared list dialog and turns its buttons into calls on the subclass's entry
 * methods. Each action works on the selected row, then rebuilds or updates the list from
 * EntryCount and EntryName and reselects a row; selection changes re-enable the buttons. OK closes
 * the dialog only when WriteEntries succeeds, while cancel rejects without writing.
 */
#include "entrylistform.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TEntryListForm::TEntryListForm(const QString &caption, const QString &listTitle, const QIcon &icon, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto *group = new QGroupBox(listTitle, this);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("EntryList"));
    m_list->setIconSize(QSize(16, 16));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_list);

    const auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // No button is auto-default, so Enter in the dialog goes to OK, the one default button.
        b->setAutoDefault(false);
        return b;
    };
    m_add = button(QStringLiteral("追加(&A)"), "AddButton");
    m_edit = button(QStringLiteral("修正(&E)"), "EditButton");
    m_remove = button(QStringLiteral("削除"), "DeleteButton");
    m_up = button(QStringLiteral("上へ(&U)"), "UpButton");
    m_down = button(QStringLiteral("下へ(&D)"), "DownButton");
    m_ok = button(QStringLiteral("OK(&O)"), "OKButton");
    QPushButton *cancel = button(QStringLiteral("キャンセル"), "CancelButton");
    m_ok->setDefault(true);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_add, m_edit, m_remove})
        buttons->addWidget(b);
    buttons->addSpacing(12);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    resize(420, 300);

    m_icon = icon;
    connect(m_add, &QPushButton::clicked, this, &TEntryListForm::Add);
    connect(m_edit, &QPushButton::clicked, this, &TEntryListForm::Edit);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TEntryListForm::Edit);
    connect(m_remove, &QPushButton::clicked, this, &TEntryListForm::Remove);
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TEntryListForm::UpdateButtons);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (WriteEntries())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Run once here so that edit, delete and the move buttons start disabled while the list is
    // empty.
    UpdateButtons();
}

void TEntryListForm::ShowEntries(int select)
{
    m_list->clear();
    for (int row = 0; row < EntryCount(); ++row)
        m_list->addItem(new QListWidgetItem(m_icon, EntryName(row)));
    // An out-of-range select, such as -1 or a row past the end, leaves no row current.
    if (select >= 0 && select < m_list->count())
        m_list->setCurrentRow(select);
    UpdateButtons();
}

int TEntryListForm::SelectedRow() const
{
    // Not the current row: the list makes its first row current, unselected, when it gets
    // the focus, and the buttons would then work on an entry the user did not choose.
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.constFirst());
}

void TEntryListForm::UpdateButtons()
{
    const int row = SelectedRow();
    const bool selected = row >= 0 && row < m_list->count();
    m_edit->setEnabled(selected);
    m_remove->setEnabled(selected);
    m_up->setEnabled(selected && row > 0);
    // With three rows and row 2 selected, up is enabled and down disabled; a single row disables
    // both.
    m_down->setEnabled(selected && row < m_list->count() - 1);
}

void TEntryListForm::Add()
{
    // A new entry is appended, so the list is rebuilt with its last row selected.
    if (AddEntry())
        ShowEntries(EntryCount() - 1);
}

void TEntryListForm::Edit()
{
    const int row = SelectedRow();
    // Only the changed row's text is reset; the list is not rebuilt, so the selection stays.
    if (row >= 0 && EditEntry(row))
        m_list->item(row)->setText(EntryName(row));
}

void TEntryListForm::Remove()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    RemoveEntry(row);
    // The row at the same place is selected after the delete, or the new last row: deleting row 4
    // of 5 selects row 3, and deleting the only row gives -1, no selection.
    ShowEntries(std::min(row, EntryCount() - 1));
}

void TEntryListForm::Move(int step)
{
    const int row = SelectedRow();
    const int other = row + step;
    // Up on the first row or down on the last does nothing; after a swap the selection follows the
    // entry to its new row.
    if (row < 0 || other < 0 || other >= EntryCount())
        return;
    SwapEntries(row, other);
    ShowEntries(other);
}
