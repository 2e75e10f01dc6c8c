#pragma once

#include <string_view>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "setuppage.h"

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QWidget;
class TColourButton;
class TFormComboBox;
class TUpDownEdit;

// How a form arranges its fields: on tabs (the fields' Tab), on one scrolling panel, or in
// group boxes (the fields' Tab names the group).
enum class TFormArrangement
{
    Tabs,
    Panel,
    Groups,
};

// A directive form built from its field table: one control per field (a check box, a line
// edit, a drop-down, two drop-downs for a version pair, a colour button) with its caption,
// bound to a TSetupPage. Filling shows the page's values and is no edit; only what the
// user does to a control calls the page's Edit functions (and Edited).
class TDirectiveForm : public QObject
{
    Q_OBJECT
public:
    TDirectiveForm(TSetupPage page, TFormArrangement arrangement, QWidget *host, QObject *parent = nullptr);

    TSetupPage &Page() { return m_page; }

    // Shows the page's values. fixedLists: the choices that have a fixed list of values
    // accept nothing else (a value of the script outside the list is offered as an entry
    // of its own, so that it is still shown).
    void Fill(bool fixedLists);

    // The control of a field, by key; nullptr when the field has no such control.
    QWidget *Control(std::string_view name) const;
    QLineEdit *LineEdit(std::string_view name) const;
    TFormComboBox *Combo(std::string_view name, int which = 0) const;
    QCheckBox *CheckBox(std::string_view name) const;
    TColourButton *ColourButton(std::string_view name) const;
    TUpDownEdit *UpDown(std::string_view name) const;
    // The text a text-like field shows (line edit, drop-down or up-down).
    QString FieldText(std::string_view name) const;
    // Sets it as the user would: the field is edited.
    void SetFieldText(std::string_view name, const QString &text);

    // Replaces the entries of a field's drop-down, keeping its text (no edit).
    void SetListEntries(std::string_view name, const QStringList &entries);

    // Adds a helper (a button) after the field's control, on its row.
    void AddHelper(std::string_view name, QWidget *helper);

    QTabWidget *Tabs() const { return m_tabs; }
    QGroupBox *Group(std::string_view caption) const;
    // The first control of the tab shown (of the form without tabs).
    QWidget *FirstControl() const;

signals:
    // The user changed a field's value.
    void Edited();

private:
    struct TFieldControls
    {
        QWidget *Main = nullptr;
        QWidget *Second = nullptr; // second list of a version pair
        QBoxLayout *Row = nullptr;
    };

    QWidget *NewPanel(const QString &tabCaption);
    void Build(QWidget *host);
    void MakeControls(int index, QWidget *parent);
    void Connect(int index);
    void FillChoice(int index, TFormComboBox *combo, const QString &text, bool fixedList);
    void UserEdit(int index);
    int Index(std::string_view name) const;

    TSetupPage m_page;
    TFormArrangement m_arrangement;
    QTabWidget *m_tabs = nullptr;
    std::vector<QWidget *> m_panels; // a panel per tab (one without tabs)
    std::vector<QGroupBox *> m_groups;
    std::vector<TFieldControls> m_controls;
    std::vector<TFieldValue> m_loaded; // as the last Fill showed them
    bool m_filling = false;
};
