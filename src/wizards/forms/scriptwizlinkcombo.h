#pragma once

#include <QComboBox>

#include <functional>
#include <string>

// An editable link combo of the script wizard: its list is built again, from the document's
// [Files] as it is then, every time it drops down. Each item keeps its entry's Components.
class TScriptWizLinkCombo final : public QComboBox
{
    Q_OBJECT

public:
    // documentText gives the document's text; page is the wizard page (1..6) the combo is on.
    TScriptWizLinkCombo(int page, std::function<std::string()> documentText, QWidget *parent = nullptr);

    void Refill();
    // Whether the text is an item of the list (typed text equal to an item counts as it).
    bool ItemSelected() const;
    // The Components of the selected item; empty for typed text.
    std::string SelectedComponents() const;

    void showPopup() override;

private:
    int m_page;
    std::function<std::string()> m_documentText;
};
