/*
 * A dialog that runs an item search over given entries and leaves the new selection and search key
 * in its members. The columns start in the right-hand list, which is searched; the move buttons
 * shift them to or from the left-hand list. The option boxes and the pattern history persist
 * through the main settings and a history file. OK goes to Run, which saves that state, marks the
 * entries and accepts; an empty pattern or a regex error keeps the dialog open.
 */
#include "itemselectform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "appsettings.h"
#include "findsearch.h"
#include "mainsetting.h"
#include "regexmenu.h"
#include "settingfolder.h"

namespace {

constexpr std::string_view Section = "FindDialog2";
constexpr const char *HistoryName = "ItemSelect.db";

struct TOptionKey
{
    const char *Name;
    const char *Caption;
    const char *Key;
};

// This order must match the box arrays in the constructor and in StoreState, which are indexed in
// step with it.
const TOptionKey OptionKeys[] = {
    {"FindCase", "大文字小文字の区別", "Case"},   {"FindWord", "ワード単位検索", "Word"},
    {"FindRegEx", "正規表現検索", "RegEx"},       {"FindSynonym", "同意語検索", "Syn"},
    {"FindFuzzyChar", "文字同一視検索", "Fuzzy"},
};

QListWidget *MakeList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    // Extended selection lets several columns move in one click.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumHeight(140);
    return list;
}

} // namespace

TItemSelectForm::TItemSelectForm(const TAppSettings &settings, std::string settingFolder, const QStringList &columns,
                                 std::vector<std::vector<TItemField>> entries, std::vector<int> selected,
                                 QWidget *parent)
    : QDialog(parent), m_settings(settings), m_settingFolder(std::move(settingFolder)), m_entries(std::move(entries)),
      m_selected(std::move(selected))
{
    setObjectName(QStringLiteral("ItemSelectForm"));
    setWindowTitle(QStringLiteral("アイテム選択ツール"));
    auto *layout = new QVBoxLayout(this);

    auto *findRow = new QHBoxLayout;
    m_findBox = new QComboBox(this);
    m_findBox->setObjectName(QStringLiteral("FindBox"));
    m_findBox->setEditable(true);
    m_findBox->setInsertPolicy(QComboBox::NoInsert);
    m_findBox->setMinimumWidth(260);
    auto *findLabel = new QLabel(QStringLiteral("検索キー："), this);
    findLabel->setBuddy(m_findBox);
    auto *menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("FindBoxMenu"));
    menuButton->setText(QStringLiteral("正規表現"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setMinimumWidth(menuButton->sizeHint().width() + 12);
    // The regex menu writes into the combo's own line edit.
    menuButton->setMenu(new TRegexMenu(TRegexMenu::TKind::Pattern, m_findBox->lineEdit(), menuButton));
    findRow->addWidget(findLabel);
    findRow->addWidget(m_findBox, 1);
    findRow->addWidget(menuButton);
    layout->addLayout(findRow);

    auto *range = new QGroupBox(QStringLiteral("検索範囲(右のリストに検索したい項目を挿入してください）"), this);
    auto *rangeLayout = new QHBoxLayout(range);
    // The left list starts empty: every column starts out searched.
    m_slectList = MakeList("SlectList", range);
    m_scanList = MakeList("ScanList", range);
    m_scanList->addItems(columns);
    auto *add = new QPushButton(QStringLiteral(">>(&A)"), range);
    add->setObjectName(QStringLiteral("AddBtn"));
    auto *remove = new QPushButton(QStringLiteral("<<(&D)"), range);
    remove->setObjectName(QStringLiteral("DelBtn"));
    // Without auto-default, Enter in the pattern box reaches OK, not a move button.
    for (QPushButton *button : {add, remove})
        button->setAutoDefault(false);
    auto *moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    moveButtons->addWidget(add);
    moveButtons->addWidget(remove);
    moveButtons->addStretch();
    rangeLayout->addWidget(m_slectList, 1);
    rangeLayout->addLayout(moveButtons);
    rangeLayout->addWidget(m_scanList, 1);
    layout->addWidget(range);
    connect(add, &QPushButton::clicked, this, [this] { MoveSelected(m_slectList, m_scanList); });
    connect(remove, &QPushButton::clicked, this, [this] { MoveSelected(m_scanList, m_slectList); });

    auto *options = new QGridLayout;
    QCheckBox **boxes[] = {&m_case, &m_word, &m_regEx, &m_synonym, &m_fuzzy};
    for (size_t i = 0; i < std::size(OptionKeys); ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(OptionKeys[i].Caption), this);
        box->setObjectName(QString::fromLatin1(OptionKeys[i].Name));
        const std::string value = ReadMainSetting(m_settingFolder, Section, OptionKeys[i].Key, "0");
        // Any stored value other than "0" or an empty one counts as checked.
        box->setChecked(value != "0" && !value.empty());
        *boxes[i] = box;
        // Row i%3, column i/3: the five boxes fill three rows in the first column and two in the
        // second.
        options->addWidget(box, static_cast<int>(i % 3), static_cast<int>(i / 3));
    }
    layout->addLayout(options);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelBtn"));
    // OK calls Run instead of accept, so a failed search can keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &TItemSelectForm::Run);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    m_history.Load(SettingFilePath(m_settingFolder, HistoryName));
    for (auto it = m_history.Entries().rbegin(); it != m_history.Entries().rend(); ++it)
        m_findBox->addItem(QString::fromStdString(*it));
    // The box starts empty rather than holding the first history entry.
    m_findBox->setEditText(QString());
}

TFindOptions TItemSelectForm::Options() const
{
    TFindOptions options;
    options.Case = m_case->isChecked();
    options.Word = m_word->isChecked();
    options.RegEx = m_regEx->isChecked();
    options.Synonym = m_synonym->isChecked();
    options.Fuzzy = m_fuzzy->isChecked();
    return options;
}

void TItemSelectForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base show, so typing goes to the pattern box.
    m_findBox->setFocus();
}

void TItemSelectForm::MoveSelected(QListWidget *from, QListWidget *to)
{
    // The selection list is taken once up front; row() is looked up for each item, so earlier
    // removals do not shift the rows used.
    for (QListWidgetItem *item : from->selectedItems())
        to->addItem(from->takeItem(from->row(item)));
}

void TItemSelectForm::StoreState()
{
    QCheckBox *boxes[] = {m_case, m_word, m_regEx, m_synonym, m_fuzzy};
    // Checked boxes store "-1", which the constructor reads back as checked.
    for (size_t i = 0; i < std::size(OptionKeys); ++i)
        WriteMainSetting(m_settingFolder, Section, OptionKeys[i].Key, boxes[i]->isChecked() ? "-1" : "0");
    const std::string text = m_findBox->currentText().toStdString();
    // An empty pattern still saves the options but adds nothing to the history.
    if (text.empty())
        return;
    m_history.Add(text);
    m_history.Save(SettingFilePath(m_settingFolder, HistoryName));
}

void TItemSelectForm::Run()
{
    // State is saved before the pattern is checked, so options persist even when the search does
    // not run.
    StoreState();
    const std::string pattern = m_findBox->currentText().toStdString();
    if (pattern.empty()) {
        QApplication::beep();
        QMessageBox::warning(this, QStringLiteral("Tessarin"), QStringLiteral("検索キーが空です。空文字は検索できません。"));
        return;
    }
    std::vector<std::string> columns;
    for (int i = 0; i < m_scanList->count(); ++i)
        columns.push_back(m_scanList->item(i)->text().toStdString());
    // Used when the settings hold no synonym table.
    static const std::vector<std::vector<std::string>> NoSynonyms;
    try {
        // Building the search can throw TRegexError, for instance on a malformed pattern.
        const TFindSearch search(Options(), pattern, m_re, m_settings.Synonyms ? *m_settings.Synonyms : NoSynonyms, {});
        const auto marks = MarkItems(m_entries, columns, [&search](std::string_view value) {
            // An entry matches when the pattern is found anywhere in the field's whole value.
            return search.Search(value, 0, value.size()).Found;
        });
        m_selected = ApplyItemMarks(m_selected, marks);
        // AllColumns is true when the left list is empty, meaning no column was left out.
        m_key = {pattern, Options(), columns, m_slectList->count() == 0};
    } catch (const TRegexError &error) {
        QApplication::beep();
        QMessageBox::warning(this, QStringLiteral("Tessarin"), QString::fromUtf8(error.what()));
        return;
    }
    accept();
}
