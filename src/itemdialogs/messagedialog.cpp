/*
 * Edits or adds entries of a message section through an editable identifier drop-down filled with
 * the installed default messages. Choosing or typing a known identifier shows its default text
 * read-only below the new text. The constructor collects the defaults, builds the controls and
 * starts in edit mode; LoadSelected then fills both fields from the selected rows and records what
 * it loaded. accept either inserts a new line or writes back only the fields that differ from
 * those recorded values, and UpdateOk keeps OK in step with both fields.
 */
#include "messagedialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "dialogbuttons.h"
#include "innosetupinstallation.h"
#include "messageline.h"
#include "onelinememo.h"
#include "scriptstrings.h"
#include "utf8text.h"

namespace {

// What a line keeps of a typed identifier.
QString OneLineText(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

} // namespace

// Returns nothing when the installation gives no default path or that path is not a regular file.
// The error_code overload keeps the filesystem check from throwing.
std::optional<TDefaultMessages> InstalledDefaultMessages(const TInnoSetupInstallation &installation)
{
    const std::string path = installation.DefaultIslPath();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return installation.DefaultMessages();
}

TMessageDialog::TMessageDialog(const TMessageDialogData &data, TMessageDialogContext context, QWidget *parent)
    : QDialog(parent), m_data(data), m_context(std::move(context))
{
    setObjectName(Qs(data.ObjectName));
    setWindowTitle(Qs(data.Caption));
    // Without defaults the drop-down starts empty. When FirstIdentifier is set, it leads the list
    // with an empty text.
    if (m_context.Defaults) {
        if (data.FirstIdentifier)
            m_defaults.push_back({data.FirstIdentifier, {}});
        // data.Defaults is a member pointer that selects which list of the defaults this dialog
        // offers.
        for (const TDefaultMessage &message : (*m_context.Defaults).*data.Defaults) {
            // Offered once, with its first default text.
            const bool offered = std::any_of(m_defaults.begin(), m_defaults.end(), [&](const TDefaultMessage &m) {
                return SameName(m.Identifier, message.Identifier);
            });
            if (!offered)
                m_defaults.push_back(message);
        }
    }
    Build();
    SetAddMode(false);
}

TMessageDialog::~TMessageDialog() = default;

void TMessageDialog::Build()
{
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(m_tabs, 1);
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    m_tabs->addTab(page, QStringLiteral("通常"));

    auto *messageGroup = new QGroupBox(QStringLiteral("メッセージ"), page);
    auto *form = new QFormLayout(messageGroup);
    m_identifier = new QComboBox(messageGroup);
    m_identifier->setObjectName(QStringLiteral("MessageId"));
    m_identifier->setEditable(true);
    m_identifier->setInsertPolicy(QComboBox::NoInsert);
    m_identifier->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_identifier->setMinimumContentsLength(24);
    for (const TDefaultMessage &message : m_defaults)
        m_identifier->addItem(Qs(message.Identifier));
    // No item is selected and the edit text is cleared, so the dialog opens without a preselected
    // identifier.
    m_identifier->setCurrentIndex(-1);
    m_identifier->clearEditText();
    form->addRow(QStringLiteral("書き換えたいメッセージID"), m_identifier);
    m_text = new TOneLineMemo(messageGroup);
    m_text->setObjectName(QStringLiteral("NewMessage"));
    // Room for a long message of the language files, wrapped.
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 4 + 2 * m_text->frameWidth() + 8);
    form->addRow(QStringLiteral("新規メッセージ"), m_text);
    pageLayout->addWidget(messageGroup);

    auto *defaultGroup = new QGroupBox(QStringLiteral("デフォルトメッセージ"), page);
    auto *defaultLayout = new QVBoxLayout(defaultGroup);
    m_default = new QPlainTextEdit(defaultGroup);
    m_default->setObjectName(QStringLiteral("DefaultMessage"));
    m_default->setReadOnly(true);
    m_default->setTabChangesFocus(true);
    // This copies the new-text box's fixed height, which is why m_text is sized first.
    m_default->setFixedHeight(m_text->height());
    // Grey, so that it reads as the text being replaced, not one to type into.
    QPalette palette = m_default->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    m_default->setPalette(palette);
    defaultLayout->addWidget(m_default);
    pageLayout->addWidget(defaultGroup);
    pageLayout->addStretch(1);

    // Every edit of the identifier, whether typed or chosen from the list, refreshes the default
    // text and OK.
    connect(m_identifier, &QComboBox::editTextChanged, this, [this] {
        ApplyIdentifier();
        UpdateOk();
    });
    connect(m_text, &QPlainTextEdit::textChanged, this, &TMessageDialog::UpdateOk);

    // Until m_ok is set here, UpdateOk returns early.
    const TDialogButtons buttons = AddDialogButtons(*this, *layout, m_context.OpenHelp, Qs(m_data.HelpKeyword));
    m_help = buttons.Help;
    m_ok = buttons.Ok;
    setMinimumWidth(560);
}

QStringList TMessageDialog::Identifiers() const
{
    QStringList identifiers;
    for (int i = 0; i < m_identifier->count(); ++i)
        identifiers << m_identifier->itemText(i);
    return identifiers;
}

QString TMessageDialog::Identifier() const
{
    return m_identifier->currentText();
}

QString TMessageDialog::Text() const
{
    return m_text->Text();
}

QString TMessageDialog::DefaultText() const
{
    return m_default->toPlainText();
}

void TMessageDialog::ApplyIdentifier()
{
    // The lookup uses the untrimmed current text. An identifier with no default empties the
    // default box.
    const std::string identifier = Std(m_identifier->currentText());
    QString text;
    for (const TDefaultMessage &message : m_defaults)
        if (SameName(message.Identifier, identifier)) {
            text = Qs(message.Text);
            break;
        }
    if (text != m_default->toPlainText())
        m_default->setPlainText(text);
}

void TMessageDialog::LoadSelected()
{
    // Without a message list nothing is loaded, and the recorded values stay empty.
    if (!m_context.Messages)
        return;
    // The first entry fills both fields; a later entry that differs (in any case) empties one.
    QString identifier, text;
    bool first = true;
    for (int row : m_context.Rows) {
        // Rows outside the list are skipped, so such a row neither fills nor empties a field. Two
        // rows named WelcomeLabel1 and welcomelabel1 keep the identifier; once a field has been
        // emptied, it stays empty.
        if (row < 0 || row >= static_cast<int>(m_context.Messages->size()))
            continue;
        const TInnoSetupItemSetup &entry = *(*m_context.Messages)[static_cast<size_t>(row)];
        const QString name = Qs(entry.Name);
        const QString value = Qs(entry.Value);
        if (first) {
            identifier = name;
            text = value;
            first = false;
            continue;
        }
        if (identifier.compare(name, Qt::CaseInsensitive) != 0)
            identifier.clear();
        if (text.compare(value, Qt::CaseInsensitive) != 0)
            text.clear();
    }
    m_identifier->setEditText(identifier);
    m_text->setPlainText(text);
    // The recorded values are read back from the controls, so ApplyToSelected compares against the
    // text exactly as the controls hold it.
    m_loadedIdentifier = Identifier();
    m_loadedText = Text();
    ApplyIdentifier();
    UpdateOk();
}

void TMessageDialog::SetAddMode(bool add)
{
    m_addMode = add;
    UpdateOk();
}

void TMessageDialog::UpdateOk()
{
    if (!m_ok)
        return;
    // The identifier is trimmed only for these checks. In edit mode an '=' disables OK, and so
    // does an empty identifier when exactly one row is selected. In add mode MessageMeetsAddRule
    // alone decides, replacing the '=' check.
    const QString identifier = Identifier().trimmed();
    bool enabled = !identifier.contains(u'=');
    if (m_addMode)
        enabled = MessageMeetsAddRule(Std(identifier), Std(Text()));
    else if (m_context.Rows.size() == 1)
        // "=text" is no entry the compiler takes.
        enabled = enabled && !identifier.isEmpty();
    m_ok->setEnabled(enabled);
}

void TMessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts on the first tab with the identifier focused.
    m_tabs->setCurrentIndex(0);
    m_identifier->setFocus(Qt::OtherFocusReason);
}

void TMessageDialog::accept()
{
    // An accept that arrives by any path other than the OK button does nothing while OK is
    // disabled.
    if (!m_ok->isEnabled())
        return;
    if (m_addMode) {
        // Without a line list nothing is inserted and Changed stays false.
        if (m_context.Lines) {
            InsertMessageLine(*m_context.Lines, m_data.Header, Std(Identifier()), Std(Text()), m_context.NewSecCode);
            m_changed = true;
        }
    } else {
        ApplyToSelected();
    }
    QDialog::accept();
}

void TMessageDialog::ApplyToSelected()
{
    if (!m_context.Messages)
        return;
    const bool several = m_context.Rows.size() > 1;
    // Only a field the user changed is applied; with several entries an empty one keeps theirs.
    const QString identifier = Identifier();
    const QString text = Text();
    // For example, with two differing rows loaded the identifier shows empty. Leaving it empty
    // keeps each entry's name, while typing X renames both. With a single row, clearing the text
    // does write an empty value.
    const bool setName = identifier != m_loadedIdentifier && !(several && identifier.isEmpty());
    const bool setValue = text != m_loadedText && !(several && text.isEmpty());
    // Line breaks are removed from the name, while the value is written as typed.
    const std::string name = Std(OneLineText(identifier));
    const std::string value = Std(text);
    for (int row : m_context.Rows) {
        if (row < 0 || row >= static_cast<int>(m_context.Messages->size()))
            continue;
        TInnoSetupItemSetup &entry = *(*m_context.Messages)[static_cast<size_t>(row)];
        bool changed = false;
        // An entry is marked only when a value really differs, so OK on unchanged fields leaves
        // Changed false.
        if (setName && entry.Name != name) {
            entry.Name = name;
            changed = true;
        }
        if (setValue && entry.Value != value) {
            entry.Value = value;
            changed = true;
        }
        if (changed) {
            entry.Changed = true;
            m_changed = true;
        }
    }
}
