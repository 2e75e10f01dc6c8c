#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "defaultmessages.h"
#include "innosetupitem.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TInnoSetupInstallation;
class TLineList;
class TOneLineMemo;

// A dialog of a key/value section ([Messages], [CustomMessages]) as data.
struct TMessageDialogData
{
    const char *ObjectName;  // "MessagesForm"
    const char *Caption;
    const char *Header;      // "[Messages]"
    const char *HelpKeyword; // "Messages"
    // The identifiers the drop-down offers: this list of Default.isl.
    std::vector<TDefaultMessage> TDefaultMessages::*Defaults;
    // An identifier offered first (with an empty default text), or nullptr.
    const char *FirstIdentifier;
};

// What a message dialog works on.
struct TMessageDialogContext
{
    TLineList *Lines = nullptr;
    TDirectiveList *Messages = nullptr;
    // The entries edited, in the order of the page's rows (edit mode).
    std::vector<int> Rows;
    bool NewSecCode = false; // a missing section goes to the end instead of before [Code]
    // The identifiers of the installation's Default.isl; none when it has no such file.
    std::optional<TDefaultMessages> Defaults;
    // Opens the help of the compiler for a keyword; empty: the help button stays disabled.
    std::function<void(const QString &keyword)> OpenHelp;
};

// The identifiers of the installation's Default.isl, or none when the file is missing.
std::optional<TDefaultMessages> InstalledDefaultMessages(const TInnoSetupInstallation &installation);

// The dialog of the key/value sections: adds an "identifier=text" line or edits the
// identifier and text of the selected entries. In edit mode OK changes only what the user
// changed, and an entry counts as changed only when its identifier or text did, so that an
// unchanged OK leaves every line as written.
class TMessageDialog : public QDialog
{
    Q_OBJECT
public:
    TMessageDialog(const TMessageDialogData &data, TMessageDialogContext context, QWidget *parent = nullptr);
    ~TMessageDialog() override;

    const TMessageDialogData &Data() const { return m_data; }

    // Edit mode: fills the fields from the selected entries. Call before SetAddMode.
    void LoadSelected();
    void SetAddMode(bool add);
    bool AddMode() const { return m_addMode; }
    // Shows the default text of the identifier the drop-down holds now.
    void ApplyIdentifier();
    // After OK: whether a line was added or an entry changed.
    bool Changed() const { return m_changed; }

    // The identifiers offered, in order.
    QStringList Identifiers() const;
    QString Identifier() const;
    QString Text() const;
    QString DefaultText() const;

    QComboBox *IdentifierBox() const { return m_identifier; }
    TOneLineMemo *TextMemo() const { return m_text; }
    QPlainTextEdit *DefaultMemo() const { return m_default; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *HelpButton() const { return m_help; }
    QTabWidget *Tabs() const { return m_tabs; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Build();
    void UpdateOk();
    void ApplyToSelected();

    const TMessageDialogData &m_data;
    TMessageDialogContext m_context;
    std::vector<TDefaultMessage> m_defaults;
    bool m_addMode = false;
    bool m_changed = false;
    QString m_loadedIdentifier;
    QString m_loadedText;
    QTabWidget *m_tabs = nullptr;
    QComboBox *m_identifier = nullptr;
    TOneLineMemo *m_text = nullptr;
    QPlainTextEdit *m_default = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_help = nullptr;
};
