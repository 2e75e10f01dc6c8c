#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "innosetupitem.h"
#include "itemchoices.h"
#include "itemdialogdata.h"
#include "itemline.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TLineList;

// What an item dialog works on: the script's lines, the entries of the section shown and
// the rows selected, and what it offers to choose from.
struct TItemDialogContext
{
    TLineList *Lines = nullptr;
    TItemList *Items = nullptr;
    // The entries edited, in the order of the page's rows (edit mode).
    std::vector<int> Rows;
    bool NewSecCode = false;  // a missing section goes to the end instead of before [Code]
    std::string DocumentFile; // native; empty for an untitled document
    TItemChoices Choices;
    // Opens the help of the compiler for a keyword; empty: the help button stays disabled.
    std::function<void(const QString &keyword)> OpenHelp;
};

// The dialog shared by every entry section: built from the section's data, it adds a new
// entry line or edits the selected entries. In edit mode OK applies only what the user
// changed, so that an unchanged OK leaves the text as it was.
class TItemDialog : public QDialog
{
    Q_OBJECT
public:
    TItemDialog(const TItemDialogData &data, TItemDialogContext context, QWidget *parent = nullptr);
    ~TItemDialog() override;

    const TItemDialogData &Data() const { return m_data; }

    // Edit mode: fills the fields from the context's selected entries. Call before SetAddMode.
    void LoadSelected();
    void SetAddMode(bool add);
    bool AddMode() const { return m_addMode; }
    // After OK: whether the text or an entry changed (a new line, or tokens that differ).
    bool Changed() const { return m_changed; }

    // The controls, by parameter (and word), for whoever drives the dialog.
    QWidget *FieldWidget(const char *param) const;
    QString FieldText(const char *param) const;
    void SetFieldText(const char *param, const QString &text);
    QCheckBox *FlagBox(const char *param, const char *word) const;
    QListWidget *CheckList(const char *param) const;
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *HelpButton() const { return m_help; }
    QPushButton *FieldButton(const char *param, TFieldButton kind) const;
    QTabWidget *Tabs() const { return m_tabs; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TField;
    struct TFlag;
    struct TList;

    void Build();
    QWidget *BuildField(TField &field, QWidget *parent);
    void RunButton(const TField &field, TFieldButton kind);
    void UpdateOk();
    const TField *FindField(const char *param) const;
    TField *FindField(const char *param);
    void InsertNewLine();
    // The fields, boxes and lists as the line builder takes them.
    TNewLineValues NewLineValues() const;
    void ApplyToSelected();
    void ApplyParam(const char *param, TInnoSetupItem &item, int editedCount) const;

    const TItemDialogData &m_data;
    TItemDialogContext m_context;
    bool m_addMode = false;
    bool m_changed = false;
    std::vector<TField> m_fields;
    std::vector<TFlag> m_flags;
    std::vector<TList> m_lists;
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_help = nullptr;
};

