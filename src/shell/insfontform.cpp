/*
 * Offers the installed font families in a list, with a check box that draws each name in its own
 * font. OK starts disabled and follows whether a row is selected; a double-click accepts at once.
 * Toggling the box redraws the rows through ShowNames, and after exec the caller reads FontName
 * and OwnerDraw.
 */
#include "insfontform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TInsFontForm::TInsFontForm(bool ownerDraw, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InsFontForm"));
    setWindowTitle(QStringLiteral("フォント名の挿入"));
    auto *layout = new QVBoxLayout(this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("FontList"));
    m_list->addItems(QFontDatabase::families());
    layout->addWidget(m_list, 1);

    m_ownerDraw = new QCheckBox(QStringLiteral("フォント名のオーナードロー"), this);
    m_ownerDraw->setObjectName(QStringLiteral("OwnerDrawCheck"));
    m_ownerDraw->setChecked(ownerDraw);
    layout->addWidget(m_ownerDraw);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    // The selection handler below enables it, so OK cannot be pressed with no font chosen.
    m_ok->setEnabled(false);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    layout->addWidget(buttons);
    resize(360, 420);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_ok->setEnabled(!m_list->selectedItems().isEmpty()); });
    // A double-click selects the row first, so FontName is not empty after this accept.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_ownerDraw, &QCheckBox::toggled, this, &TInsFontForm::ShowNames);
    // The box was checked before toggled was connected, so the starting look is applied here by
    // hand.
    ShowNames(ownerDraw);
}

void TInsFontForm::ShowNames(bool ownerDraw)
{
    const QFont plain = m_list->font();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        if (!ownerDraw) {
            // Clearing the font role lets the row go back to the list's own font.
            item->setData(Qt::FontRole, QVariant());
            continue;
        }
        QFont own(item->text());
        // Each family keeps the list's point size, so the rows do not change height when drawn in
        // their own font.
        own.setPointSizeF(plain.pointSizeF());
        item->setFont(own);
    }
}

QString TInsFontForm::FontName() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // Empty when nothing is selected; otherwise the first selected row's family name.
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

bool TInsFontForm::OwnerDraw() const
{
    return m_ownerDraw->isChecked();
}
