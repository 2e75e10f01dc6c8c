/*
 * Shows a read-only table of language identifiers and names from LangIdRows, one selectable row at
 * a time, and returns the key column of the current row. OK is enabled only while a row is
 * current, and a double-click accepts. Pick runs the dialog modally and yields nothing on cancel
 * or on an empty key.
 */
#include "langidform.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "langidlist.h"
#include "pickerbuttons.h"

TLangIDForm::TLangIDForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("LangIDセレクタ"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("利用可能な値の一覧"));
    auto *groupLayout = new QVBoxLayout(group);
    const auto rows = LangIdRows();
    // The table is sized from the row list up front and each cell is filled by index. The grid
    // takes ownership of the items it is given.
    m_grid = new QTableWidget(static_cast<int>(rows.size()), 2);
    m_grid->setObjectName(QStringLiteral("LangIdGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("キー"), QStringLiteral("値")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        m_grid->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(rows[static_cast<size_t>(row)].Key)));
        m_grid->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(rows[static_cast<size_t>(row)].Name)));
    }
    m_grid->setColumnWidth(0, 70);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    groupLayout->addWidget(m_grid);
    layout->addWidget(group);
    m_ok = AddPickerButtons(*this, *layout);
    m_ok->setEnabled(false);
    // This is connected before the first row is made current, so the setCurrentCell call below
    // enables OK. With no rows there is no current cell, and OK stays disabled.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { m_ok->setEnabled(current.isValid()); });
    // Japanese current at start, as the first row of a grid always is.
    m_grid->setCurrentCell(0, 0);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        // A double-click accepts only when a row is current.
        if (m_grid->currentRow() >= 0)
            accept();
    });
    // Wide enough for the longest name with its note on the Windows versions.
    resize(620, 480);
}

QString TLangIDForm::Result() const
{
    const int row = m_grid->currentRow();
    // Returns an empty string when the grid has no current row.
    return row < 0 ? QString() : m_grid->item(row, 0)->text();
}

std::optional<QString> TLangIDForm::Pick(QWidget *parent)
{
    TLangIDForm dialog(parent);
    // An accepted dialog whose key is empty counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.Result().isEmpty())
        return std::nullopt;
    return dialog.Result();
}
