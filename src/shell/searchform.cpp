/*
 * Builds the dialog shared by the find and replace forms. It has a grid of text rows, each an
 * editable combo box with a history and a regular-expression menu button, and a column of option
 * checkboxes driven by one table that maps each box to a TFindOptions field. It also has a button
 * column that derived forms fill. LoadState and StoreState move the options through the settings
 * folder and the search text through its history file. PrepareSearch and SelectMatch take a search
 * from the entered text to a selected match, telling empty text, bad patterns and misses with a
 * beep and a message box.
 */
#include "searchform.h"

#include "appsettings.h"
#include "panetext.h"
#include "regexmenu.h"
#include "settingfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One row of the option table: the box's object name, its caption, and the TFindOptions member it
// reads and writes.
struct TOptionBox
{
    const char *Name;
    const char *Caption;
    bool TFindOptions::*Field;
};

// Order matters. Each row's index is also its slot in m_boxes, its place in the option grid and
// the number RepConfIndex tests. The constructor also links the regex box (4) to the backward box
// (0) by index.
const TOptionBox OptionBoxes[] = {
    {"FindUp", "後方検索", &TFindOptions::Up},
    {"FindCase", "大文字小文字の区別", &TFindOptions::Case},
    {"FindWord", "ワード単位検索", &TFindOptions::Word},
    {"FindSentaku", "選択範囲のみ", &TFindOptions::Selection},
    {"FindRegEx", "正規表現検索", &TFindOptions::RegEx},
    {"FindSynonym", "同意語検索", &TFindOptions::Synonym},
    {"FindFuzzyChar", "文字同一視検索", &TFindOptions::Fuzzy},
    {"RepConf", "置換前に確認", &TFindOptions::RepConf},
};
// Must stay the index of the RepConf row. Since it is the last row, breaking there drops only that
// box.
constexpr int RepConfIndex = 7;

// Enter in a text box runs the form's default button (the combo box would take it for
// itself and only add the text to its list).
class TEnterRunsDefault : public QObject
{
public:
    TEnterRunsDefault(QDialog *form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Both the main Return key and the keypad Enter are taken.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The first enabled default button found is clicked and the key is consumed. If
                // there is none, the event goes on to the combo box as usual.
                for (QPushButton *button : m_form->findChildren<QPushButton *>())
                    if (button->isDefault() && button->isEnabled()) {
                        button->click();
                        return true;
                    }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog *m_form;
};

} // namespace

TSearchForm::TSearchForm(const TAppSettings &settings, std::string settingFolder, std::string_view section,
                         const char *historyName, bool withRepConf, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_settingFolder(std::move(settingFolder)), m_section(section),
      m_historyName(historyName), m_withRepConf(withRepConf)
{
    // Made before AddTextRow, which puts every row into this grid.
    m_boxGrid = new QGridLayout;
    m_searchBox = AddTextRow(0, QStringLiteral("検索する文字列(&N):"), "FindText", true);

    auto *options = new QGridLayout;
    for (int i = 0; i < static_cast<int>(std::size(OptionBoxes)); ++i) {
        // A form without the confirmation option stops before RepConf, leaving m_boxes[7] null.
        // Options and SetOptions skip null slots, and OptionBox("RepConf") then gives null.
        if (i == RepConfIndex && !withRepConf)
            break;
        auto *box = new QCheckBox(QString::fromUtf8(OptionBoxes[i].Caption), this);
        box->setObjectName(QString::fromLatin1(OptionBoxes[i].Name));
        m_boxes[i] = box;
        // Four rows per column: indexes 0 to 3 fill the first column and 4 to 7 the second. For
        // example, RegEx at 4 goes to row 0 of column 1.
        options->addWidget(box, i % 4, i / 4);
    }
    // Expressions search forward only; the backward box keeps its mark for plain text.
    connect(m_boxes[4], &QCheckBox::toggled, m_boxes[0], [this](bool on) { m_boxes[0]->setEnabled(!on); });

    m_buttons = new QVBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(m_boxGrid);
    left->addLayout(options);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(m_buttons);
    // The stretch is added last, so AddButton can insert each button before it and keep the
    // buttons packed at the top.
    m_buttons->addStretch();
}

TSearchForm::~TSearchForm() = default;

QComboBox *TSearchForm::AddTextRow(int row, const QString &label, const char *name, bool patternMenu)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // NoInsert keeps typed text out of the list; entries come only from the history through
    // FillHistory.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    // The filter object is parented to the form, so it lives as long as the form.
    box->lineEdit()->installEventFilter(new TEnterRunsDefault(this));
    auto *caption = new QLabel(label, this);
    caption->setBuddy(box);
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    button->setText(QStringLiteral("正規表現"));
    button->setPopupMode(QToolButton::InstantPopup);
    // Room for the menu arrow beside the caption.
    button->setMinimumWidth(button->sizeHint().width() + 12);
    // The search row gets the menu of pattern pieces and other rows get the replacement pieces.
    // Either menu writes into the box's line edit.
    button->setMenu(new TRegexMenu(patternMenu ? TRegexMenu::TKind::Pattern : TRegexMenu::TKind::Replacement,
                                   box->lineEdit(), button));
    m_boxGrid->addWidget(caption, row, 0);
    m_boxGrid->addWidget(box, row, 1);
    m_boxGrid->addWidget(button, row, 2);
    return box;
}

QPushButton *TSearchForm::AddButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Auto-default is off, so Enter does not pick whichever button has focus; TEnterRunsDefault
    // clicks only the default one.
    button->setAutoDefault(false);
    // count() - 1 is the position of the trailing stretch, so buttons appear top to bottom in the
    // order they are added.
    m_buttons->insertWidget(m_buttons->count() - 1, button);
    return button;
}

QString TSearchForm::SearchText() const { return m_searchBox->currentText(); }

void TSearchForm::SetSearchText(const QString &text) { m_searchBox->setEditText(text); }

QCheckBox *TSearchForm::OptionBox(const char *name) const
{
    // A linear search of the table by name. An unknown name, or RepConf on a form without it,
    // gives null.
    for (size_t i = 0; i < std::size(OptionBoxes); ++i)
        if (qstrcmp(OptionBoxes[i].Name, name) == 0)
            return m_boxes[i];
    return nullptr;
}

TFindOptions TSearchForm::Options() const
{
    // Fields whose box was not made keep TFindOptions' own default.
    TFindOptions options;
    for (size_t i = 0; i < std::size(OptionBoxes); ++i)
        if (m_boxes[i])
            options.*OptionBoxes[i].Field = m_boxes[i]->isChecked();
    return options;
}

void TSearchForm::SetOptions(const TFindOptions &options)
{
    for (size_t i = 0; i < std::size(OptionBoxes); ++i)
        if (m_boxes[i])
            m_boxes[i]->setChecked(options.*OptionBoxes[i].Field);
}

std::string TSearchForm::SettingFile(const char *name) const { return SettingFilePath(m_settingFolder, name); }

void TSearchForm::FillHistory(QComboBox *box, const TSearchHistory &history)
{
    // The typed text is saved because clear() would drop it along with the list.
    const QString text = box->currentText();
    box->clear();
    // The newest entry first, where the list opens.
    for (auto it = history.Entries().rbegin(); it != history.Entries().rend(); ++it)
        box->addItem(QString::fromStdString(*it));
    box->setEditText(text);
}

void TSearchForm::LoadState()
{
    // The current box states are passed in as the starting values for ReadFindOptions to update.
    TFindOptions options = Options();
    ReadFindOptions(m_settingFolder, m_section, m_withRepConf, options);
    SetOptions(options);
    m_history.Load(SettingFile(m_historyName));
    FillHistory(m_searchBox, m_history);
    // The form opens with an empty search box even though its list now holds the history.
    m_searchBox->setEditText(QString());
}

void TSearchForm::StoreState()
{
    WriteFindOptions(m_settingFolder, m_section, m_withRepConf, Options());
    // Read again first: the grep form adds to Find.db while this form lives.
    m_history.Load(SettingFile(m_historyName));
    // Add ignores empty text and moves a case-insensitive duplicate to the end, so repeated
    // searches do not grow the file.
    m_history.Add(SearchText().toStdString());
    m_history.Save(SettingFile(m_historyName));
    // Refills the list so the just-used text is at the top the next time the form opens.
    FillHistory(m_searchBox, m_history);
}

void TSearchForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_searchBox->setFocus();
    // Selecting all means typing replaces the previous search text at once.
    m_searchBox->lineEdit()->selectAll();
}

// While the form is hidden, as when find next runs it unseen, messages go to the window beneath
// instead of the invisible dialog.
QWidget *TSearchForm::MessageParent() { return isVisible() ? this : parentWidget(); }

void TSearchForm::Warn(const QString &message)
{
    QApplication::beep();
    QMessageBox::warning(MessageParent(), QStringLiteral("Tessarin"), message);
}

bool TSearchForm::SelectMatch(TPaneText &text, const TFindSearch &search)
{
    // The search is run over the whole pane text; its range and direction come from how it was
    // built in PrepareSearch.
    const TSearchHit hit = search.Find(text.Text());
    if (!hit.Found) {
        TellNotFound();
        return false;
    }
    text.Select(hit.Start, hit.End);
    return true;
}

void TSearchForm::TellNotFound()
{
    QApplication::beep();
    QMessageBox::information(MessageParent(), QStringLiteral("Tessarin"),
                             SearchText() + QStringLiteral("はヒットしませんでした"));
}

std::optional<TFindSearch> TSearchForm::PrepareSearch(const TPaneText &text)
{
    if (SearchText().isEmpty()) {
        Warn(QStringLiteral("検索キーが空です。空文字は検索できません。"));
        return std::nullopt;
    }
    static const TSynonymGroups NoSynonyms;
    try {
        // Built in place from the options, the search text, the form's shared m_re, the synonym
        // groups and the pane's current selection. A bad pattern throws from this construction.
        return std::optional<TFindSearch>(std::in_place, Options(), SearchText().toStdString(), m_re,
                                          m_settings.Synonyms ? *m_settings.Synonyms : NoSynonyms,
                                          text.Selection());
    } catch (const TRegexError &error) {
        Warn(QString::fromStdString(error.what()));
        return std::nullopt;
    }
}
