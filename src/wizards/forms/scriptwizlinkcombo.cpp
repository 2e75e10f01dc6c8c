/*
 * An editable combo whose list is rebuilt from ScriptWizLinks each time it drops down, storing
 * each entry's Components as item data. ItemSelected and SelectedComponents match the current text
 * exactly against the items, so typed text equal to an item counts as chosen.
 */
#include "scriptwizlinkcombo.h"

#include <QLineEdit>

#include "scriptwizard.h"

TScriptWizLinkCombo::TScriptWizLinkCombo(int page, std::function<std::string()> documentText, QWidget *parent)
    : QComboBox(parent), m_page(page), m_documentText(std::move(documentText))
{
    setEditable(true);
    // Pressing Enter never adds typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumContentsLength(30);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void TScriptWizLinkCombo::Refill()
{
    const QString text = currentText();
    clear();
    // Without a callback, the list stays empty.
    if (m_documentText)
        for (const auto &link : ScriptWizLinks(m_documentText(), m_page))
            addItem(QString::fromStdString(link.Path), QString::fromStdString(link.Components));
    // Refilling keeps what the field shows.
    setEditText(text);
}

bool TScriptWizLinkCombo::ItemSelected() const
{
    return findText(currentText(), Qt::MatchExactly) >= 0;
}

std::string TScriptWizLinkCombo::SelectedComponents() const
{
    const int index = findText(currentText(), Qt::MatchExactly);
    return index < 0 ? std::string() : itemData(index).toString().toStdString();
}

void TScriptWizLinkCombo::showPopup()
{
    Refill();
    QComboBox::showPopup();
}
