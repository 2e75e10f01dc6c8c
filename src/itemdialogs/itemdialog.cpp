/*
 * Builds an item dialog from a TItemDialogData table and applies it to a script's entries. Build
 * turns the table's tabs, groups, fields, flags and check lists into widgets. TField, TFlag and
 * TList pair each table row with its widgets and with the value loaded into them. LoadSelected
 * fills the widgets from the chosen entries and records what it showed, so that accept in edit
 * mode writes back only changed parameters, in EditOrder. In add mode accept builds one new line
 * and inserts it instead, and UpdateOk keeps OK enabled only while the add rule holds.
 */
#include "itemdialog.h"

#include <algorithm>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "aclform.h"
#include "browsedialogs.h"
#include "checklist.h"
#include "dialogbuttons.h"
#include "directivevalue.h"
#include "editorconst.h"
#include "hotkeyform.h"
#include "iconschoices.h"
#include "iconviewform.h"
#include "itemparams.h"
#include "linelist.h"
#include "scriptpath.h"
#include "scriptstrings.h"
#include "sectionedit.h"
#include "targetchoices.h"
#include "utf8text.h"
#include "versionform.h"

namespace {

// Checked maps to csChecked and PartiallyChecked to csGrayed; any other state counts as unchecked.
int ThreeState(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked: return csChecked;
    case Qt::PartiallyChecked: return csGrayed;
    default: return csUnchecked;
    }
}

// Inverse of ThreeState; any value other than csChecked or csGrayed gives Qt::Unchecked.
Qt::CheckState QtState(int state)
{
    switch (state) {
    case csChecked: return Qt::Checked;
    case csGrayed: return Qt::PartiallyChecked;
    default: return Qt::Unchecked;
    }
}

// Suffix for a button's object name after its field's Param, e.g. Filename with Constant gives
// "FilenameConstant".
const char *ButtonSuffix(TFieldButton kind)
{
    switch (kind) {
    case TFieldButton::OpenFile: return "OpenFile";
    case TFieldButton::OpenFolder: return "OpenFolder";
    case TFieldButton::Constant: return "Constant";
    case TFieldButton::Permissions: return "Permissions";
    case TFieldButton::Version: return "Version";
    case TFieldButton::QuickSetting: return "QuickSetting";
    case TFieldButton::HotKey: return "HotKey";
    case TFieldButton::IconIndex: return "IconIndex";
    case TFieldButton::OpenLanguageFile: return "OpenLanguageFile";
    }
    return "";
}

QString ButtonCaption(TFieldButton kind)
{
    switch (kind) {
    case TFieldButton::OpenFile: return QStringLiteral("ファイルを開く");
    case TFieldButton::OpenFolder: return QStringLiteral("ディレクトリを開く");
    case TFieldButton::Constant: return QStringLiteral("定数");
    case TFieldButton::Permissions: return QStringLiteral("ACL");
    case TFieldButton::Version: return QStringLiteral("バージョン");
    case TFieldButton::QuickSetting: return QStringLiteral("クイック設定");
    case TFieldButton::HotKey: return QStringLiteral("ホットキーの直接指定");
    case TFieldButton::IconIndex: return QStringLiteral("イメージインデックスセレクタツール");
    case TFieldButton::OpenLanguageFile: return QStringLiteral("ファイルを開く");
    }
    return {};
}

// A drop-down whose entries are made afresh each time its list opens.
class TRefilledComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // When unset, the combo behaves as a plain QComboBox.
    std::function<std::vector<std::string>()> Entries;

    void showPopup() override
    {
        if (Entries) {
            // The typed text stays; only the list changes.
            const QSignalBlocker blocker(this);
            const QString text = currentText();
            clear();
            for (const std::string &entry : Entries())
                addItem(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
            // No entry is selected, so restoring the typed text does not pick a list entry.
            setCurrentIndex(-1);
            setEditText(text);
        }
        QComboBox::showPopup();
    }
};

} // namespace

// BuildField sets exactly one of Edit and Combo, and Text and Widget use Combo when it is set.
// Loaded is the text LoadSelected left in the widget; ApplyParam writes the field only when the
// text differs from it.
struct TItemDialog::TField
{
    const TFieldData *Data = nullptr;
    QLineEdit *Edit = nullptr;
    QComboBox *Combo = nullptr;
    std::vector<std::pair<TFieldButton, QPushButton *>> Buttons;
    QString Loaded;

    QString Text() const { return Combo ? Combo->currentText() : Edit->text(); }
    QWidget *Widget() const { return Combo ? static_cast<QWidget *>(Combo) : Edit; }
};

struct TItemDialog::TFlag
{
    const TFlagData *Data = nullptr;
    QCheckBox *Box = nullptr;
    // Three-state value LoadSelected set; ApplyParam writes the flag only when the box's state
    // differs.
    int Loaded = csUnchecked;
};

// Entries is a copy of the context's choices. Row i of Widget, Entries[i] and Loaded[i] describe
// the same entry.
struct TItemDialog::TList
{
    const TCheckListData *Data = nullptr;
    QListWidget *Widget = nullptr;
    std::vector<TCheckListEntry> Entries;
    std::vector<int> Loaded;

    int State(int i) const { return ThreeState(Widget->item(i)->checkState()); }
};

TItemDialog::TItemDialog(const TItemDialogData &data, TItemDialogContext context, QWidget *parent)
    : QDialog(parent), m_data(data), m_context(std::move(context))
{
    setObjectName(Qs(data.ObjectName));
    setWindowTitle(Qs(data.Caption));
    Build();
    // Called after Build so UpdateOk finds m_ok; the dialog starts in edit mode.
    SetAddMode(false);
}

TItemDialog::~TItemDialog() = default;

void TItemDialog::Build()
{
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(m_tabs, 1);

    // Indexed by the tab's position in m_data.Tabs, which a group's Tab value selects.
    std::vector<QVBoxLayout *> tabLayouts;
    for (const TTabData &tab : m_data.Tabs) {
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        m_tabs->addTab(page, Qs(tab.Caption));
        tabLayouts.push_back(pageLayout);
    }

    // Every control sits in its group; a group holds fields, then boxes, then lists.
    m_fields.reserve(m_data.Fields.size());
    for (const TFieldData &field : m_data.Fields)
        m_fields.emplace_back().Data = &field;
    for (const TFlagData &flag : m_data.Flags)
        m_flags.emplace_back().Data = &flag;
    for (const TCheckListData &list : m_data.CheckLists)
        m_lists.emplace_back().Data = &list;

    for (size_t g = 0; g < m_data.Groups.size(); ++g) {
        const TGroupData &groupData = m_data.Groups[g];
        auto *group = new QGroupBox(Qs(groupData.Caption));
        auto *groupLayout = new QVBoxLayout(group);
        // The group goes on the tab its Tab value names.
        tabLayouts[static_cast<size_t>(groupData.Tab)]->addWidget(group);

        QFormLayout *form = nullptr;
        for (TField &field : m_fields) {
            if (field.Data->Group != static_cast<int>(g))
                continue;
            // Created only when needed, so a group without fields has no empty form.
            if (!form) {
                form = new QFormLayout;
                groupLayout->addLayout(form);
            }
            form->addRow(Qs(field.Data->Caption), BuildField(field, group));
        }

        std::vector<TFlag *> boxes;
        for (TFlag &flag : m_flags)
            if (flag.Data->Group == static_cast<int>(g))
                boxes.push_back(&flag);
        if (!boxes.empty()) {
            auto *grid = new QGridLayout;
            // Up to four boxes get one column each in a single row; more get two columns. Example:
            // 5 boxes give columns 2 and rows (5+1)/2 = 3, so boxes 0–2 fill column 0 and boxes
            // 3–4 fill column 1.
            const int columns = boxes.size() > 4 ? 2 : static_cast<int>(boxes.size());
            const int rows = (static_cast<int>(boxes.size()) + columns - 1) / columns;
            for (size_t i = 0; i < boxes.size(); ++i) {
                TFlag &flag = *boxes[i];
                flag.Box = new QCheckBox(Qs(flag.Data->Caption), group);
                // Object name "Param:Word", e.g. "Flags:uninsdeleteentry".
                flag.Box->setObjectName(Qs(flag.Data->Param) + u':' + Qs(flag.Data->Word));
                // Filled column by column, so that the boxes read down in their order.
                grid->addWidget(flag.Box, static_cast<int>(i) % rows, static_cast<int>(i) / rows);
                connect(flag.Box, &QCheckBox::stateChanged, this, &TItemDialog::UpdateOk);
            }
            groupLayout->addLayout(grid);
        }

        for (TList &list : m_lists) {
            if (list.Data->Group != static_cast<int>(g))
                continue;
            // A copy, so the counts LoadSelected writes into entries leave m_context's choices
            // unchanged.
            list.Entries = CheckListChoices(m_context.Choices, list.Data->Source);
            list.Widget = new QListWidget(group);
            list.Widget->setObjectName(Qs(list.Data->Param));
            for (const TCheckListEntry &entry : list.Entries) {
                // An entry without a description shows its name rather than an empty line.
                auto *item = new QListWidgetItem(Qs(entry.Caption.empty() ? entry.Item.Name : entry.Caption));
                item->setToolTip(Qs(entry.Item.Name));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                list.Widget->addItem(item);
            }
            // Until LoadSelected runs, every entry is compared against unchecked.
            list.Loaded.assign(list.Entries.size(), csUnchecked);
            connect(list.Widget, &QListWidget::itemChanged, this, &TItemDialog::UpdateOk);
            groupLayout->addWidget(list.Widget);
        }
    }
    for (QVBoxLayout *pageLayout : tabLayouts)
        pageLayout->addStretch(1);

    const TDialogButtons buttons = AddDialogButtons(*this, *layout, m_context.OpenHelp, Qs(m_data.HelpKeyword));
    m_help = buttons.Help;
    m_ok = buttons.Ok;
    // Room for a path or a registry key in the text fields of the narrower dialogs.
    setMinimumWidth(640);
}

QWidget *TItemDialog::BuildField(TField &field, QWidget *parent)
{
    const TFieldData &data = *field.Data;
    auto *row = new QWidget(parent);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // A field without choices gets a line edit; every other field gets an editable combo.
    if (data.Choices == TFieldChoices::None) {
        field.Edit = new QLineEdit(row);
        connect(field.Edit, &QLineEdit::textChanged, this, &TItemDialog::UpdateOk);
    } else {
        if (IsTargetChoice(data.Choices)) {
            auto *combo = new TRefilledComboBox(row);
            const TFieldChoices choices = data.Choices;
            // Target choices are computed again from the current script text each time the list
            // opens, and are empty without Lines.
            combo->Entries = [this, choices] {
                return m_context.Lines ? TargetChoices(choices, m_context.Lines->Text()) : std::vector<std::string>();
            };
            field.Combo = combo;
        } else {
            field.Combo = new QComboBox(row);
        }
        field.Combo->setEditable(true);
        // Text the user types is not added to the list.
        field.Combo->setInsertPolicy(QComboBox::NoInsert);
        // Check and Procedures fields list the matching routine names before the table's fixed
        // items.
        const std::vector<std::string> *routines = data.Choices == TFieldChoices::Check ? &m_context.Choices.CheckFunctions
                                                   : data.Choices == TFieldChoices::Procedures ? &m_context.Choices.Procedures
                                                                                                : nullptr;
        if (routines)
            for (const std::string &name : *routines)
                field.Combo->addItem(Qs(name));
        for (const char *item : data.Items)
            field.Combo->addItem(Qs(item));
        // A field starts empty, whatever the list offers.
        field.Combo->setCurrentIndex(-1);
        field.Combo->clearEditText();
        connect(field.Combo, &QComboBox::editTextChanged, this, &TItemDialog::UpdateOk);
    }
    field.Widget()->setObjectName(Qs(data.Param));
    rowLayout->addWidget(field.Widget(), 1);
    for (TFieldButton kind : data.Buttons) {
        auto *button = new QPushButton(ButtonCaption(kind), row);
        button->setObjectName(Qs(data.Param) + Qs(ButtonSuffix(kind)));
        button->setAutoDefault(false);
        const char *param = data.Param;
        // Each click looks the field up by its Param instead of holding a pointer into m_fields.
        connect(button, &QPushButton::clicked, this, [this, param, kind] {
            if (const TField *f = FindField(param))
                RunButton(*f, kind);
        });
        field.Buttons.emplace_back(kind, button);
        rowLayout->addWidget(button);
    }
    return row;
}

void TItemDialog::RunButton(const TField &field, TFieldButton kind)
{
    const char *param = field.Data->Param;
    const std::string documentFile = m_context.DocumentFile;
    // Without Lines there is no source folder, and the empty string goes on to ScriptBaseFolder
    // and PathForScript.
    const std::string sourceDir = m_context.Lines ? SetupSourceDir(*m_context.Lines) : std::string();
    switch (kind) {
    case TFieldButton::OpenFile:
    case TFieldButton::OpenLanguageFile: {
        const QString filter = kind == TFieldButton::OpenLanguageFile
                                   ? QStringLiteral("Languagesセクション(*.isl *.txt *.rtf);;全てのファイル(*)")
                                   : QStringLiteral("すべてのファイル(*)");
        const QString file = BrowseForOpenFile(this, filter, Qs(ScriptBaseFolder(sourceDir, documentFile)),
                                               QStringLiteral("ファイルを開く"));
        if (file.isEmpty())
            return;
        // The chosen file is written in the form PathForScript makes from the source folder and
        // the document file.
        SetFieldText(param, Qs(PathForScript(QFile::encodeName(file).toStdString(), sourceDir, documentFile)));
        return;
    }
    case TFieldButton::OpenFolder: {
        // Starts at the folder the field names (relative to the script's base folder).
        QString start = Qs(ScriptPathToNative(Std(field.Text().trimmed())));
        // A relative path is joined to the script's base folder when there is one; with no base it
        // stays relative.
        if (!start.isEmpty() && QDir::isRelativePath(start))
            if (const std::string base = ScriptBaseFolder(sourceDir, documentFile); !base.empty())
                start = QDir(Qs(base)).filePath(start);
        if (start.isEmpty())
            start = Qs(ScriptBaseFolder(sourceDir, documentFile));
        const QString folder = BrowseForFolder(this, QStringLiteral("ディレクトリ(自動で\\*が付加されます)"), start);
        if (folder.isEmpty())
            return;
        std::string windows = NativeToWindowsPath(QFile::encodeName(folder).toStdString());
        // Ensures one trailing backslash before the "*": "C:\Data" becomes "C:\Data\*", while
        // "C:\" becomes "C:\*".
        if (windows.empty() || windows.back() != '\\')
            windows += '\\';
        SetFieldText(param, Qs(windows + "*"));
        return;
    }
    case TFieldButton::Constant:
        // The constant is appended to the field's text rather than replacing it.
        if (const auto constant = TEditorConst::Pick(this))
            SetFieldText(param, field.Text() + *constant);
        return;
    case TFieldButton::Permissions:
        if (const auto permission = TACLForm::Pick(this))
            SetFieldText(param, *permission);
        return;
    case TFieldButton::Version:
        if (const auto version = TVersionForm::Pick(this))
            SetFieldText(param, *version);
        return;
    case TFieldButton::QuickSetting: {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("QuickSettingMenu"));
        for (const TQuickSetting &setting : IconsQuickSettings) {
            // A setting without a caption becomes a separator.
            if (!setting.Caption) {
                menu.addSeparator();
                continue;
            }
            const char *name = setting.Name;
            // The action writes the setting's Name into the field, not its caption.
            connect(menu.addAction(Qs(setting.Caption)), &QAction::triggered, this,
                    [this, param, name] { SetFieldText(param, Qs(name)); });
        }
        // exec blocks until an action is triggered or the menu is dismissed.
        menu.exec(QCursor::pos());
        return;
    }
    case TFieldButton::HotKey:
        if (const auto hotKey = THotKeyForm::Pick(this))
            SetFieldText(param, *hotKey);
        return;
    case TFieldButton::IconIndex: {
        // The viewer opens on the file IconFilename names; a relative one from the script's base
        // folder, and none when there is no base (an untitled script), rather than from wherever
        // the program was started.
        QString file = Qs(ScriptPathToNative(Std(FieldText("IconFilename").trimmed())));
        if (!file.isEmpty() && QDir::isRelativePath(file)) {
            const std::string base = ScriptBaseFolder(sourceDir, documentFile);
            file = base.empty() ? QString() : QDir(Qs(base)).filePath(file);
        }
        if (const auto index = TIconViewForm::ChooseIcon(this, file))
            SetFieldText(param, QString::number(*index));
        return;
    }
    }
}

const TItemDialog::TField *TItemDialog::FindField(const char *param) const
{
    // Params are compared with SameName; the first match wins.
    for (const TField &field : m_fields)
        if (SameName(field.Data->Param, param))
            return &field;
    return nullptr;
}

TItemDialog::TField *TItemDialog::FindField(const char *param)
{
    // Shares the const lookup; the cast only drops the const the call added.
    return const_cast<TField *>(std::as_const(*this).FindField(param));
}

QWidget *TItemDialog::FieldWidget(const char *param) const
{
    const TField *field = FindField(param);
    return field ? field->Widget() : nullptr;
}

QString TItemDialog::FieldText(const char *param) const
{
    const TField *field = FindField(param);
    return field ? field->Text() : QString();
}

void TItemDialog::SetFieldText(const char *param, const QString &text)
{
    TField *field = FindField(param);
    // An unknown param is ignored.
    if (!field)
        return;
    // A combo gets its edit text set, so the text need not be one of its entries.
    if (field->Combo)
        field->Combo->setEditText(text);
    else
        field->Edit->setText(text);
}

QCheckBox *TItemDialog::FlagBox(const char *param, const char *word) const
{
    // A flag is found only when both its parameter and its word match.
    for (const TFlag &flag : m_flags)
        if (SameName(flag.Data->Param, param) && SameName(flag.Data->Word, word))
            return flag.Box;
    return nullptr;
}

QListWidget *TItemDialog::CheckList(const char *param) const
{
    for (const TList &list : m_lists)
        if (SameName(list.Data->Param, param))
            return list.Widget;
    return nullptr;
}

QPushButton *TItemDialog::FieldButton(const char *param, TFieldButton kind) const
{
    if (const TField *field = FindField(param))
        for (const auto &[k, button] : field->Buttons)
            if (k == kind)
                return button;
    return nullptr;
}

void TItemDialog::LoadSelected()
{
    // Without an item list nothing is loaded, and the widgets keep what Build gave them.
    if (!m_context.Items)
        return;
    std::vector<const TInnoSetupItem *> selected;
    // Rows outside the item list are skipped, so count covers only the entries actually loaded.
    for (int row : m_context.Rows)
        if (row >= 0 && row < static_cast<int>(m_context.Items->size()))
            selected.push_back((*m_context.Items)[static_cast<size_t>(row)].get());
    const int count = static_cast<int>(selected.size());

    // A field shows the first entry's value, unless a later entry has the parameter too.
    for (TField &field : m_fields) {
        QString text;
        for (size_t i = 0; i < selected.size(); ++i) {
            const auto &tokens = selected[i]->Tokens;
            const auto token = std::find_if(tokens.begin(), tokens.end(),
                                            [&](const TInnoSetupItemToken &t) { return SameName(t.Name, field.Data->Param); });
            if (token == tokens.end())
                continue;
            // Example: with A (Key=x) and B (Key=y), text is "x" after A and empty after B; with
            // only A, it stays "x".
            text = i == 0 ? Qs(FieldValueOf(token->Value)) : QString();
        }
        SetFieldText(field.Data->Param, text);
        // Read back from the widget, so ApplyParam compares against exactly what was shown.
        field.Loaded = field.Text();
    }

    // Each entry counts once for a word, however often it writes it.
    auto wordsOf = [](const TInnoSetupItem &item, const char *param) {
        std::vector<std::string> all, words;
        for (const auto &token : item.Tokens) {
            if (!SameName(token.Name, param))
                continue;
            SplitWords(token.Value, words);
            all.insert(all.end(), words.begin(), words.end());
        }
        return all;
    };
    auto has = [](const std::vector<std::string> &words, std::string_view word) {
        return std::any_of(words.begin(), words.end(), [&](const std::string &w) { return SameName(w, word); });
    };
    // The words of each entry are split once per parameter, not once per box.
    const char *splitParam = nullptr;
    std::vector<std::vector<std::string>> entryWords;
    for (TFlag &flag : m_flags) {
        // Flags of one parameter that sit next to each other share one split. A parameter met
        // again after another one is simply split again.
        if (!splitParam || !SameName(splitParam, flag.Data->Param)) {
            splitParam = flag.Data->Param;
            entryWords.clear();
            for (const TInnoSetupItem *item : selected)
                entryWords.push_back(wordsOf(*item, splitParam));
        }
        const int references = static_cast<int>(std::count_if(
            entryWords.begin(), entryWords.end(), [&](const auto &words) { return has(words, flag.Data->Word); }));
        // The loaded state comes from StateFromCount on how many of the count entries have the
        // word.
        flag.Loaded = StateFromCount(references, count);
        // Only a box loaded as grayed can be set back to gray by the user.
        flag.Box->setTristate(flag.Loaded == csGrayed);
        flag.Box->setCheckState(QtState(flag.Loaded));
    }
    for (TList &list : m_lists) {
        std::vector<std::vector<std::string>> words;
        for (const TInnoSetupItem *item : selected)
            words.push_back(wordsOf(*item, list.Data->Param));
        for (size_t i = 0; i < list.Entries.size(); ++i) {
            TCheckListItem &entry = list.Entries[i].Item;
            // The count is stored in the list's own copy of the entry.
            entry.Count = static_cast<int>(
                std::count_if(words.begin(), words.end(), [&](const auto &w) { return has(w, entry.Name); }));
            list.Loaded[i] = StateFromCount(entry.Count, count);
            QListWidgetItem *item = list.Widget->item(static_cast<int>(i));
            // Only grayed entries become three-state for the user.
            if (list.Loaded[i] == csGrayed)
                item->setFlags(item->flags() | Qt::ItemIsUserTristate);
            item->setCheckState(QtState(list.Loaded[i]));
        }
    }
    UpdateOk();
}

void TItemDialog::SetAddMode(bool add)
{
    m_addMode = add;
    UpdateOk();
}

void TItemDialog::UpdateOk()
{
    if (!m_ok)
        return;
    // In edit mode OK is always enabled; in add mode it depends on the rule applied to the values
    // a new line would get.
    m_ok->setEnabled(!m_addMode || MeetsAddRule(m_data, NewLineValues()));
}

void TItemDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts on the first tab with focus in the first field.
    m_tabs->setCurrentIndex(0);
    if (!m_fields.empty())
        m_fields.front().Widget()->setFocus(Qt::OtherFocusReason);
}

void TItemDialog::accept()
{
    // A call while OK is disabled leaves the dialog open and changes nothing.
    if (!m_ok->isEnabled())
        return;
    if (m_addMode)
        InsertNewLine();
    else
        ApplyToSelected();
    QDialog::accept();
}

TNewLineValues TItemDialog::NewLineValues() const
{
    TNewLineValues values;
    // Every field is included, even when empty.
    for (const TField &field : m_fields)
        values.Texts.emplace_back(field.Data->Param, Std(field.Text()));
    for (const TFlag &flag : m_flags) {
        // Only fully checked boxes give words; grayed and unchecked ones write nothing.
        if (flag.Box->checkState() != Qt::Checked)
            continue;
        auto param = std::find_if(values.Words.begin(), values.Words.end(),
                                  [&](const auto &w) { return SameName(w.first, flag.Data->Param); });
        // Words are grouped under their parameter, in the order each parameter is first met.
        if (param == values.Words.end())
            param = values.Words.insert(values.Words.end(), {flag.Data->Param, {}});
        param->second.emplace_back(flag.Data->Word);
    }
    for (const TList &list : m_lists) {
        // Every list adds its parameter, even when no entry is checked.
        auto &names = values.Names.emplace_back(list.Data->Param, std::vector<std::string>()).second;
        for (size_t i = 0; i < list.Entries.size(); ++i)
            if (list.State(static_cast<int>(i)) == csChecked)
                names.push_back(list.Entries[i].Item.Name);
    }
    return values;
}

void TItemDialog::InsertNewLine()
{
    if (!m_context.Lines)
        return;
    InsertEntryLine(*m_context.Lines, m_data.Header, BuildNewLine(m_data, NewLineValues()), m_context.NewSecCode);
    // Marks the script as changed for whoever reads m_changed.
    m_changed = true;
}

void TItemDialog::ApplyParam(const char *param, TInnoSetupItem &item, int editedCount) const
{
    if (const TField *field = FindField(param)) {
        const QString text = field->Text();
        // Untouched fields are left as each entry wrote them, so different values across entries
        // survive.
        if (text != field->Loaded) {
            const bool quoted = field->Data->Quoted;
            // A quoted field is wrapped by DoubleQuotes before being set.
            const std::string value = quoted ? DoubleQuotes(Std(text)) : Std(text);
            SetParam(value, field->Data->Param, quoted, item, editedCount);
        }
    }
    for (const TFlag &flag : m_flags) {
        if (!SameName(flag.Data->Param, param))
            continue;
        const int state = ThreeState(flag.Box->checkState());
        if (state != flag.Loaded)
            SetFlag(flag.Data->Param, flag.Data->Word, state, item);
    }
    for (const TList &list : m_lists) {
        if (!SameName(list.Data->Param, param))
            continue;
        // Entries the user left as loaded count as grayed: their words stay as written.
        std::vector<TCheckListEntry> changed = list.Entries;
        bool any = false;
        for (size_t i = 0; i < changed.size(); ++i) {
            const int state = list.State(static_cast<int>(i));
            // Example: loaded [checked, grayed], user unchecks the first, so the states become
            // [unchecked, grayed] and only the first entry's word is removed.
            changed[i].State = state != list.Loaded[i] ? state : csGrayed;
            any = any || state != list.Loaded[i];
        }
        // A list left exactly as loaded is not rewritten.
        if (any)
            ApplyCheckList(list.Data->Param, changed, item);
    }
}

void TItemDialog::ApplyToSelected()
{
    if (!m_context.Items)
        return;
    const int count = static_cast<int>(m_context.Rows.size());
    for (int row : m_context.Rows) {
        if (row < 0 || row >= static_cast<int>(m_context.Items->size()))
            continue;
        TInnoSetupItem &item = *(*m_context.Items)[static_cast<size_t>(row)];
        // A snapshot, so an entry is marked Changed only when its tokens really differ, and
        // writing back equal values marks nothing.
        const std::vector<TInnoSetupItemToken> before = item.Tokens;
        // Parameters are applied in EditOrder, so each entry's changes are made in the table's
        // order.
        for (const char *param : m_data.EditOrder)
            ApplyParam(param, item, count);
        if (item.Tokens != before) {
            item.Changed = true;
            m_changed = true;
        }
    }
}
