#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "scriptwizard.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TScriptWizLinkCombo;

// The script wizard: page 0 lists the tasks ("機能選択"), pages 1-6 hold one task's fields.
// "次へ(&N)" opens the selected task's page and becomes "OK(&O)"; "前へ(&B)" returns to the list.
class TScriptWiz : public QDialog
{
    Q_OBJECT

public:
    // documentText gives the document's text, read whenever a link list drops down.
    explicit TScriptWiz(std::function<std::string()> documentText, QWidget *parent = nullptr);

    int Page() const;
    bool OkMode() const { return m_okMode; }
    // The fields of the page shown, for the generator.
    TScriptWizInput Input() const;

    QListWidget *TaskList() const { return m_tasks; }
    QPushButton *NextButton() const { return m_next; }
    QPushButton *BackButton() const { return m_back; }
    // The link combo and the name field of task page 1..6.
    TScriptWizLinkCombo *LinkCombo(int page) const { return m_links[page]; }
    QLineEdit *NameField(int page) const { return m_names[page]; }
    QRadioButton *PlaceButton(int place) const;
    QRadioButton *AllUsersButton(int page) const { return m_allUsers[page]; }
    QCheckBox *ConfirmBox(int page) const { return m_confirm[page]; }

private:
    void Next();
    void Back();
    QWidget *MakeTaskPage(int page);

    std::function<std::string()> m_documentText;
    QStackedWidget *m_pages = nullptr;
    QListWidget *m_tasks = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_back = nullptr;
    bool m_okMode = false;
    TScriptWizLinkCombo *m_links[ScriptWizTaskCount + 1] = {};
    QLineEdit *m_names[ScriptWizTaskCount + 1] = {};
    QButtonGroup *m_places = nullptr;
    QRadioButton *m_allUsers[ScriptWizTaskCount + 1] = {};
    QCheckBox *m_confirm[ScriptWizTaskCount + 1] = {};
};
