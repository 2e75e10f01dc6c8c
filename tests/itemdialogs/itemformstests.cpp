// The dialogs of the list sections, one row of a table each: the new line, the OK rule, the
// section a new line creates, editing one and several entries, the drop-downs made from the
// [Files] targets, the field buttons, and an unchanged OK over the corpus.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "corpusmanifest.h"
#include "documentfile.h"
#include "itemdialogtable.h"
#include "itemforms.h"
#include "itemparams.h"
#include "itemparser.h"
#include "itemwriter.h"
#include "linelist.h"
#include "scriptstrings.h"
#include "whenmodal.h"

namespace {

// The sections the check lists are filled from, each with its header.
const std::vector<std::pair<std::string, std::string>> kChoiceSections = {
    {"[Types]", "Name: full; Description: \"Full\"\n"},
    {"[Components]", "Name: main; Description: \"Main files\"\nName: help; Description: \"Help\"\n"},
    {"[Tasks]", "Name: desktop; Description: \"Desktop icon\"\n"},
    {"[Languages]", "Name: en; MessagesFile: \"compiler:Default.isl\"\nName: ja; MessagesFile: \"x\"\n"},
};

// The choice sections, except the one a dialog writes to.
std::string ChoicesWithout(const std::string &header)
{
    // Concatenates each choice section that differs from the given header, header line first, then
    // its entries; SameName decides the match, so a dialog's own section is left out and its add
    // test can create it fresh.
    std::string text;
    for (const auto &[name, body] : kChoiceSections)
        if (!SameName(name, header))
            text += name + "\n" + body;
    return text;
}

// Declares IsX and Before, the routines that the Check, BeforeInstall and AfterInstall values
// typed in the cases call, so the script holds a [Code] section after the choice sections.
const char *const kCode = "[Code]\nfunction IsX: Boolean; begin end;\nprocedure Before; begin end;\n";

// One row per list section; the parameterized tests read every field, and the drop-down, button
// and corpus loops build rows that set only Header.
struct TFormCase
{
    const char *Header;  // the page's section
    const char *Created; // the header a new section is written with
    // Expected window title of the dialog.
    const char *Caption;
    // The keyword the help button passes to the OpenHelp callback.
    const char *HelpKeyword;
    // Every tab caption, in the order the tab widget holds them.
    std::vector<const char *> TabsShown;
    const char *FlagTab; // the tab of the Flags boxes; nullptr: none
    std::vector<const char *> Absent; // parameters the dialog has no control for
    // Parameters whose fields must all be non-blank before OK is enabled; a case's Second entry
    // sets these and nothing else.
    std::vector<const char *> Required;
    // Typed into the fields, boxes checked (in an order other than the dialog's) and check-list
    // entries checked by caption.
    std::vector<std::pair<const char *, QString>> Typed;
    // Pairs of parameter and word, each naming one check box; the words are checked in an order
    // unlike the one the dialog writes, so NewLine shows the dialog's own order, e.g. 64bit,
    // 32bit, ignoreversion become "ignoreversion 32Bit 64Bit".
    std::vector<std::pair<const char *, const char *>> Boxes;
    std::vector<std::pair<const char *, QString>> Listed;
    // The exact line the dialog must write for Typed, Boxes and Listed; the edit tests also load
    // it as an existing entry and expect each value back.
    std::string NewLine;
    // A second entry for editing several: other values of the required parameters only.
    std::string Second;
};

// The tab captions of the dialogs that have no separate flag tab.
const std::vector<const char *> kCommonTabs = {"通常", "コモンパラメータ", "言語", "スクリプト拡張"};

std::vector<TFormCase> FormCases()
{
    // The Created header can be spelled differently from Header, as "[INI]" becomes "[Ini]", which
    // shows that a new section takes the dialog's own spelling.
    return {
        {"[Files]", "[Files]", "FilesForm", "Files",
         {"通常", "フラグ", "フラグ２", "コモンパラメータ", "言語", "スクリプト拡張"}, "フラグ２", {}, {"Source", "DestDir"},
         {{"Source", "a.exe"}, {"DestDir", "{app}"}, {"DestName", "b.exe"}},
         {{"Flags", "64bit"}, {"Flags", "32bit"}, {"Flags", "ignoreversion"}}, {},
         "Source: \"a.exe\"; DestDir: \"{app}\"; DestName: \"b.exe\"; Flags: ignoreversion 32Bit 64Bit;",
         "Source: \"o.exe\"; DestDir: \"{sys}\""},
        {"[Types]", "[Types]", "Typesセクションエディタ", "Types", {"通常", "コモンパラメータ", "言語", "スクリプト拡張"},
         "通常", {"Components", "Tasks", "BeforeInstall", "AfterInstall"}, {"Name", "Description"},
         {{"Name", "full2"}, {"Description", "Full \"all\""}, {"MinVersion", "6.1"}, {"OnlyBelowVersion", "10.0"},
          {"Check", "IsX()"}},
         {{"Flags", "iscustom"}}, {{"Languages", "ja"}, {"Languages", "en"}},
         "Name: \"full2\"; Description: \"Full \"\"all\"\"\"; Flags: iscustom; MinVersion: 6.1; OnlyBelowVersion: 10.0; "
         "Languages: en ja; Check: IsX();",
         "Name: \"other\"; Description: \"Other\""},
        {"[Components]", "[Components]", "Componentsセクションエディタ", "Components",
         {"通常", "コモンパラメータ", "言語", "スクリプト拡張"}, "通常",
         {"Components", "Tasks", "BeforeInstall", "AfterInstall"}, {"Name", "Description"},
         {{"Name", "main2"}, {"Description", "Main"}, {"ExtraDiskSpaceRequired", "1024"}, {"Check", "IsX()"}},
         {{"Flags", "fixed"}, {"Flags", "exclusive"}}, {{"Types", "Full"}, {"Languages", "ja"}},
         "Name: \"main2\"; Description: \"Main\"; Types: full; ExtraDiskSpaceRequired: 1024; Flags: exclusive fixed; "
         "Languages: ja; Check: IsX();",
         "Name: \"other\"; Description: \"Other\""},
        {"[Tasks]", "[Tasks]", "Tasksセクションエディタ", "Tasks", {"通常", "コモンパラメータ", "言語", "スクリプト拡張"},
         "通常", {"Tasks", "BeforeInstall", "AfterInstall"}, {"Name", "Description"},
         {{"Name", "icons"}, {"Description", "Icons"}, {"GroupDescription", "Extra"}, {"MinVersion", "6.1"}},
         {{"Flags", "unchecked"}, {"Flags", "checkablealone"}}, {{"Components", "Help"}, {"Components", "Main files"}},
         "Name: \"icons\"; Description: \"Icons\"; GroupDescription: \"Extra\"; Components: main help; "
         "Flags: checkablealone unchecked; MinVersion: 6.1;",
         "Name: \"other\"; Description: \"Other\""},
        {"[Dirs]", "[Dirs]", "Dirsセクションエディタ", "Dirs", kCommonTabs, "通常", {}, {"Name"},
         {{"Name", "{app}\\data"}, {"Permissions", "users-modify"}, {"BeforeInstall", "Before()"},
          {"AfterInstall", "Before()"}, {"Check", "IsX()"}},
         {{"Attribs", "system"}, {"Attribs", "readonly"}, {"Flags", "uninsneveruninstall"}},
         {{"Components", "Main files"}, {"Tasks", "Desktop icon"}},
         "Name: \"{app}\\data\"; Attribs: readonly system; Permissions: users-modify; Flags: uninsneveruninstall; "
         "Components: main; Tasks: desktop; BeforeInstall: Before(); AfterInstall: Before(); Check: IsX();",
         "Name: \"{app}\\other\""},
        {"[Icons]", "[Icons]", "Iconsセクションエディタ", "Icons",
         {"通常", "フラグ", "コモンパラメータ", "言語", "スクリプト拡張"}, "フラグ", {}, {"Name", "Filename"},
         {{"Name", "{group}\\App"}, {"Filename", "{app}\\app.exe"}, {"Parameters", "/x"}, {"WorkingDir", "{app}"},
          {"HotKey", "Ctrl+A"}, {"Comment", "say \"hi\""}, {"IconFilename", "{app}\\a.ico"}, {"IconIndex", "2"},
          {"OnlyBelowVersion", "0,6"}},
         {{"Flags", "useapppaths"}, {"Flags", "closeonexit"}}, {{"Languages", "ja"}},
         "Name: \"{group}\\App\"; Filename: \"{app}\\app.exe\"; Parameters: \"/x\"; WorkingDir: \"{app}\"; "
         "HotKey: \"Ctrl+A\"; Comment: \"say \"\"hi\"\"\"; IconFilename: \"{app}\\a.ico\"; IconIndex: 2; "
         "Flags: closeonexit useapppaths; OnlyBelowVersion: 0,6; Languages: ja;",
         "Name: \"{group}\\Other\"; Filename: \"{app}\\other.exe\""},
        {"[INI]", "[Ini]", "INIセクションエディタ", "INI", kCommonTabs, "通常", {}, {"Filename", "Section"},
         {{"Filename", "{app}\\a.ini"}, {"Section", "S"}, {"Key", "K"}, {"String", "V"}},
         {{"Flags", "uninsdeleteentry"}}, {{"Tasks", "Desktop icon"}},
         "Filename: \"{app}\\a.ini\"; Section: \"S\"; Key: \"K\"; String: \"V\"; Flags: uninsdeleteentry; Tasks: desktop;",
         "Filename: \"{win}\\b.ini\"; Section: \"T\""},
        {"[InstallDelete]", "[InstallDelete]", "InstallDeleteセクションエディタ", "InstallDelete", kCommonTabs, nullptr,
         {"Flags"}, {"Type", "Name"},
         {{"Type", "files"}, {"Name", "{app}\\*.tmp"}, {"AfterInstall", "Before()"}}, {},
         {{"Components", "Main files"}},
         "Type: files; Name: \"{app}\\*.tmp\"; Components: main; AfterInstall: Before();",
         "Type: dirifempty; Name: \"{app}\\old\""},
        {"[UninstallDelete]", "[UnInstallDelete]", "UninstallDeleteセクションエディタ", "UninstallDelete", kCommonTabs,
         nullptr, {"Flags"}, {"Type", "Name"},
         {{"Type", "filesandordirs"}, {"Name", "{app}\\cache"}, {"MinVersion", "6.1"}}, {}, {},
         "Type: filesandordirs; Name: \"{app}\\cache\"; MinVersion: 6.1;", "Type: files; Name: \"{app}\\x.log\""},
        {"[Languages]", "[Languages]", "Languagesセクションエディタ", "Languages", {"通常"}, nullptr,
         {"Flags", "Components", "Tasks", "MinVersion", "OnlyBelowVersion", "Languages", "Check", "BeforeInstall",
          "AfterInstall"},
         {"Name", "MessagesFile"},
         {{"Name", "de"}, {"MessagesFile", "compiler:Languages\\German.isl"}, {"LicenseFile", "lic.txt"},
          {"InfoBeforeFile", "b.txt"}, {"InfoAfterFile", "a.txt"}},
         {}, {},
         "Name: \"de\"; MessagesFile: \"compiler:Languages\\German.isl\"; LicenseFile: \"lic.txt\"; "
         "InfoBeforeFile: \"b.txt\"; InfoAfterFile: \"a.txt\";",
         "Name: \"fr\"; MessagesFile: \"compiler:Languages\\French.isl\""},
        {"[Registry]", "[Registry]", "Registryセクション", "Registry",
         {"通常", "フラグ", "コモンパラメータ", "言語", "スクリプト拡張"}, "フラグ", {}, {"Root", "Subkey"},
         {{"Root", "HKA"}, {"Subkey", "Software\\My \"App\""}, {"ValueType", "qword"}, {"ValueName", "Size"},
          {"ValueData", "{olddata}"}, {"Permissions", "users-full"}, {"Check", "IsX()"}},
         {{"Flags", "uninsdeletekey"}, {"Flags", "createvalueifdoesntexist"}}, {},
         "Root: HKA; Subkey: \"Software\\My \"\"App\"\"\"; ValueType: qword; ValueName: \"Size\"; "
         "ValueData: \"{olddata}\"; Permissions: \"users-full\"; Flags: createvalueifdoesntexist uninsdeletekey; "
         "Check: IsX();",
         "Root: HKCU; Subkey: \"Software\\Other\""},
        {"[Run]", "[Run]", "Runセクション", "Run", {"通常", "フラグ", "コモンパラメータ", "言語", "スクリプト拡張"},
         "フラグ", {}, {"Filename"},
         {{"Filename", "{app}\\app.exe"}, {"Description", "Start"}, {"Parameters", "/s"}, {"WorkingDir", "{app}"},
          {"StatusMsg", "Wait"}},
         {{"Flags", "skipifsilent"}, {"Flags", "nowait"}, {"Flags", "postinstall"}}, {{"Languages", "en"}},
         "Filename: \"{app}\\app.exe\"; Description: \"Start\"; Parameters: \"/s\"; WorkingDir: \"{app}\"; "
         "StatusMsg: \"Wait\"; Flags: nowait postinstall skipifsilent; Languages: en;",
         "Filename: \"{app}\\other.exe\""},
        {"[UninstallRun]", "[UninstallRun]", "UninstallRunセクションエディタ", "UninstallRun", kCommonTabs, "通常", {},
         {"Filename"},
         {{"Filename", "{app}\\un.exe"}, {"Parameters", "/u"}, {"WorkingDir", "{app}"}, {"RunOnceId", "Un1"},
          {"MinVersion", "6.1"}},
         {{"Flags", "waituntilterminated"}, {"Flags", "runhidden"}}, {},
         "Filename: \"{app}\\un.exe\"; Parameters: \"/u\"; WorkingDir: \"{app}\"; RunOnceId: \"Un1\"; "
         "Flags: runhidden waituntilterminated; MinVersion: 6.1;",
         "Filename: \"{app}\\other.exe\""},
    };
}

// A script and the entries of one section, with the dialog of that section over them.
struct TFormFixture
{
    // Holds Case by reference, so the TFormCase passed in must outlive the fixture; the loops
    // below therefore declare it in the same scope.
    TFormFixture(const TFormCase &form, const std::string &text) : Case(form), Lines(text) { Reread(); }

    // Rebuilds the entries and the choice lists from the current text; run it after Lines is
    // replaced or changed outside a dialog.
    void Reread()
    {
        // Cleared first so a reread starts from no entries.
        Items.clear();
        const std::string text = Lines.Text();
        ParseSectionItems(text, Case.Header, Items);
        FillItemChoices(text, Choices);
    }

    // rows empty: add mode.
    std::unique_ptr<TItemDialog> Open(std::vector<int> rows = {}, std::function<void(const QString &)> help = {})
    {
        // Returns nullptr, not a dialog, when the header has no dialog data, for example [Setup].
        const TItemDialogData *data = ItemDialogFor(Case.Header);
        if (!data)
            return nullptr;
        TItemDialogContext context;
        context.Lines = &Lines;
        context.Items = &Items;
        context.Choices = Choices;
        context.OpenHelp = std::move(help);
        // Add mode is chosen by an empty row list alone, so Open() adds and Open({0}) edits the
        // first entry.
        const bool add = rows.empty();
        context.Rows = std::move(rows);
        auto form = std::make_unique<TItemDialog>(*data, std::move(context));
        // The selected entries are loaded before the mode is set, and only when editing; an added
        // entry starts from blank fields.
        if (!add)
            form->LoadSelected();
        form->SetAddMode(add);
        return form;
    }

    // Writes every entry flagged Changed back into Lines and returns the resulting script text.
    std::string Commit()
    {
        WriteChangedItems(Items, Lines);
        return Lines.Text();
    }

    const TFormCase &Case;
    TStringLineList Lines;
    TItemList Items;
    TItemChoices Choices;
};

// Types through real key events, so the dialog reacts as it would to a user, unlike SetFieldText.
void Type(TItemDialog &form, const char *param, const QString &text)
{
    QWidget *widget = form.FieldWidget(param);
    ASSERT_NE(widget, nullptr) << param;
    // An editable drop-down takes keys in its line edit, not in the combo itself.
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (combo)
        widget = combo->lineEdit();
    QTest::keyClicks(widget, text);
    // What the drop-down completed beyond the typed text is selected; Delete drops it.
    if (combo)
        QTest::keyClick(widget, Qt::Key_Delete);
}

// Sets the text directly, since typing cannot produce an empty field.
void Clear(TItemDialog &form, const char *param)
{
    form.SetFieldText(param, QString());
}

// Clicks until the box reaches the wanted state; a tristate box cycles through three states, so
// three clicks reach any of them, and the assertion catches a box that never does.
void Check(TItemDialog &form, const char *param, const char *word, Qt::CheckState state = Qt::Checked)
{
    QCheckBox *box = form.FlagBox(param, word);
    ASSERT_NE(box, nullptr) << param << " " << word;
    for (int i = 0; i < 3 && box->checkState() != state; ++i)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_EQ(box->checkState(), state) << word;
}

// Finds a check-list entry by its exact caption, for example "Main files" for the component main;
// nullptr if the list or the entry is absent.
QListWidgetItem *ListEntry(TItemDialog &form, const char *param, const QString &caption)
{
    QListWidget *list = form.CheckList(param);
    if (!list)
        return nullptr;
    const auto found = list->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Index of the tab whose page contains the widget, or -1 when no page does.
int TabOf(TItemDialog &form, QWidget *widget)
{
    for (int i = 0; i < form.Tabs()->count(); ++i)
        if (form.Tabs()->widget(i)->isAncestorOf(widget))
            return i;
    return -1;
}

std::string Param(const TInnoSetupItem &item, const char *name)
{
    return ::GetParam(name, item);
}

// True when any token has the name, even with an empty value, which Param alone could not tell
// apart.
bool HasParam(const TInnoSetupItem &item, const char *name)
{
    return std::any_of(item.Tokens.begin(), item.Tokens.end(),
                       [&](const TInnoSetupItemToken &t) { return SameName(t.Name, name); });
}

// Google Test prints a parameter with this in test output, showing only its header.
void PrintTo(const TFormCase &c, std::ostream *os)
{
    *os << c.Header;
}

class ItemForms : public ::testing::TestWithParam<TFormCase>
{
};

TEST_P(ItemForms, ShowTheirCaptionTabsAndHelp)
{
    // Opened on an empty script in add mode; the help callback only records the keywords it is
    // given.
    const TFormCase &c = GetParam();
    TFormFixture fixture(c, "");
    QStringList asked;
    auto form = fixture.Open({}, [&asked](const QString &keyword) { asked << keyword; });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.Caption));
    QStringList tabs;
    for (int i = 0; i < form->Tabs()->count(); ++i)
        tabs << form->Tabs()->tabText(i);
    QStringList expected;
    for (const char *tab : c.TabsShown)
        expected << QString::fromUtf8(tab);
    EXPECT_EQ(tabs, expected);
    if (c.FlagTab) {
        const auto boxes = form->findChildren<QCheckBox *>();
        // Any box whose object name starts with "Flags:" stands for the flag boxes, and its tab
        // must be the case's FlagTab.
        const auto flag = std::find_if(boxes.begin(), boxes.end(),
                                       [](QCheckBox *b) { return b->objectName().startsWith(QStringLiteral("Flags:")); });
        ASSERT_NE(flag, boxes.end());
        EXPECT_EQ(form->Tabs()->tabText(TabOf(*form, *flag)), QString::fromUtf8(c.FlagTab));
    }
    // A missing parameter must have no field, no check list and no box named after it.
    for (const char *param : c.Absent) {
        EXPECT_EQ(form->FieldWidget(param), nullptr) << param;
        EXPECT_EQ(form->CheckList(param), nullptr) << param;
        for (QCheckBox *box : form->findChildren<QCheckBox *>())
            EXPECT_FALSE(box->objectName().startsWith(QString::fromUtf8(param) + u':')) << param;
    }
    QTest::mouseClick(form->HelpButton(), Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{QString::fromUtf8(c.HelpKeyword)});
}

TEST_P(ItemForms, AddANewLineUnderANewHeaderOnceTheRequiredFieldsAreFilled)
{
    const TFormCase &c = GetParam();
    // The other choice sections give the check lists their entries; the script has no header of
    // the dialog's own section.
    TFormFixture fixture(c, ChoicesWithout(c.Header) + kCode);
    auto form = fixture.Open();
    ASSERT_NE(form, nullptr);

    // OK needs every required field, and blanks do not count.
    EXPECT_FALSE(form->OkButton()->isEnabled());
    // For each required parameter in turn, all the others get "x" and that one gets two spaces, so
    // OK must stay disabled each time; a single required field gives one pass.
    for (const char *missing : c.Required) {
        for (const char *param : c.Required)
            form->SetFieldText(param, param == missing ? QStringLiteral("  ") : QStringLiteral("x"));
        EXPECT_FALSE(form->OkButton()->isEnabled()) << missing << " blank";
    }
    // Emptied again so the typed text starts from blank fields.
    for (const char *param : c.Required)
        Clear(*form, param);

    for (const auto &[param, text] : c.Typed)
        Type(*form, param, text);
    for (const auto &[param, word] : c.Boxes)
        Check(*form, param, word);
    // Entries are checked by setting the item state, not by clicking.
    for (const auto &[param, caption] : c.Listed) {
        QListWidgetItem *entry = ListEntry(*form, param, caption);
        ASSERT_NE(entry, nullptr) << param << " " << caption.toStdString();
        entry->setCheckState(Qt::Checked);
    }
    ASSERT_TRUE(form->OkButton()->isEnabled());
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form->Changed());

    // The section is made in front of [Code], set apart by blank lines, spelled as the dialog
    // spells it; the new line right under its header is the only other line added.
    const auto &lines = fixture.Lines.Lines();
    // The header must appear exactly as Created; for [INI] the line sought is "[Ini]".
    const auto header = std::find(lines.begin(), lines.end(), c.Created);
    ASSERT_NE(header, lines.end()) << fixture.Lines.Text();
    // Makes header + 3 a valid position before it is read; header - 1 is valid because the choice
    // sections come first.
    ASSERT_LT(header + 3, lines.end());
    EXPECT_EQ(*(header - 1), "");
    EXPECT_EQ(*(header + 1), c.NewLine);
    EXPECT_EQ(*(header + 2), "");
    EXPECT_EQ(*(header + 3), "[Code]");
    // Four lines are added in all: a blank line, the header, the new line, and the blank line
    // before [Code].
    EXPECT_EQ(lines.size(), TStringLineList(ChoicesWithout(c.Header) + kCode).Count() + 4u);
}

TEST_P(ItemForms, EditOneEntryShowingItsValuesAndRemovingAClearedParameter)
{
    const TFormCase &c = GetParam();
    // Own is a parameter that no field shows; it stands first in the entry so the edit can be
    // checked to keep its place.
    TFormFixture fixture(c, std::string(c.Header) + "\nOwn: 1; " + c.NewLine + "\n" + ChoicesWithout(c.Header) + kCode);
    ASSERT_EQ(fixture.Items.size(), 1u);
    auto form = fixture.Open({0});
    for (const auto &[param, text] : c.Typed)
        EXPECT_EQ(form->FieldText(param), text) << param;
    for (const auto &[param, word] : c.Boxes) {
        EXPECT_EQ(form->FlagBox(param, word)->checkState(), Qt::Checked) << word;
        EXPECT_FALSE(form->FlagBox(param, word)->isTristate()) << word;
    }
    for (const auto &[param, caption] : c.Listed)
        EXPECT_EQ(ListEntry(*form, param, caption)->checkState(), Qt::Checked) << param;
    // Loading the entry's own values must leave the required fields filled.
    EXPECT_TRUE(form->OkButton()->isEnabled());

    // Unchanged: nothing to write.
    form->accept();
    // Accepting with no edit must not flag the entry, so nothing would be written.
    EXPECT_FALSE(fixture.Items[0]->Changed);

    // A cleared field removes its parameter; the rest, and what no field shows, stay.
    const TInnoSetupItem before = *fixture.Items[0];
    // The last typed parameter of each case is never a required one, so clearing it leaves OK
    // usable.
    const char *cleared = c.Typed.back().first;
    form = fixture.Open({0});
    Clear(*form, cleared);
    form->accept();
    const TInnoSetupItem &after = *fixture.Items[0];
    EXPECT_TRUE(after.Changed);
    EXPECT_FALSE(HasParam(after, cleared));
    // Exactly one token is gone: the one that was cleared.
    EXPECT_EQ(after.Tokens.size() + 1, before.Tokens.size());
    for (const auto &token : before.Tokens)
        if (!SameName(token.Name, cleared)) {
            EXPECT_EQ(Param(after, token.Name.c_str()), Param(before, token.Name.c_str())) << token.Name;
        }
    EXPECT_EQ(after.Tokens.front().Name, "Own");

    // A quote typed into a quoted field is doubled in place; an unquoted field takes it as typed.
    const TItemDialogData &data = *ItemDialogFor(c.Header);
    for (const bool quoted : {true, false}) {
        const auto field = std::find_if(data.Fields.begin(), data.Fields.end(), [&](const TFieldData &f) {
            return f.Quoted == quoted && HasParam(*fixture.Items[0], f.Param);
        });
        // A section whose entry has no field of this kind is skipped for it.
        if (field == data.Fields.end())
            continue;
        form = fixture.Open({0});
        form->SetFieldText(field->Param, QStringLiteral("a \"b\" c"));
        form->accept();
        const auto token = std::find_if(fixture.Items[0]->Tokens.begin(), fixture.Items[0]->Tokens.end(),
                                        [&](const TInnoSetupItemToken &t) { return SameName(t.Name, field->Param); });
        ASSERT_NE(token, fixture.Items[0]->Tokens.end());
        // Traced: typed a "b" c, the quoted field stores "a ""b"" c" with outer quotes and each
        // inner quote doubled; the unquoted one stores the text unchanged.
        EXPECT_EQ(token->Value, quoted ? "\"a \"\"b\"\" c\"" : "a \"b\" c") << field->Param;
        // Loaded again, the field shows what was typed.
        EXPECT_EQ(fixture.Open({0})->FieldText(field->Param), QStringLiteral("a \"b\" c")) << field->Param;
    }
}

TEST_P(ItemForms, EditSeveralEntriesGrayingWhatDiffersAndKeepingEmptyFields)
{
    const TFormCase &c = GetParam();
    const std::string choices = ChoicesWithout(c.Header) + kCode;
    // Two entries: the full NewLine and Second, which holds only the required parameters, with
    // other values.
    TFormFixture fixture(c, std::string(c.Header) + "\n" + c.NewLine + "\n" + c.Second + "\n" + choices);
    ASSERT_EQ(fixture.Items.size(), 2u);
    // The script before any edit, compared after an unchanged OK.
    const std::string text = fixture.Lines.Text();
    auto form = fixture.Open({0, 1});
    // Both entries have the required parameters, with other values: empty; what only the first
    // has shows its value; boxes and entries only the first checks are grayed.
    for (const char *param : c.Required)
        EXPECT_TRUE(form->FieldText(param).isEmpty()) << param;
    for (const auto &[param, text] : c.Typed)
        if (std::find(c.Required.begin(), c.Required.end(), param) == c.Required.end()) {
            // Optional values that only the first entry has are shown as they stand, not blanked.
            EXPECT_EQ(form->FieldText(param), text) << param;
        }
    for (const auto &[param, word] : c.Boxes)
        EXPECT_EQ(form->FlagBox(param, word)->checkState(), Qt::PartiallyChecked) << word;
    for (const auto &[param, caption] : c.Listed)
        EXPECT_EQ(ListEntry(*form, param, caption)->checkState(), Qt::PartiallyChecked) << param;
    EXPECT_TRUE(form->OkButton()->isEnabled());
    form->accept();
    EXPECT_FALSE(form->Changed());
    // Nothing was flagged, so Commit writes nothing and the text matches the one read.
    EXPECT_EQ(fixture.Commit(), text);

    // A value typed goes to both; a grayed box checked adds its word where it was missing;
    // the empty required fields keep each entry's own values.
    const TInnoSetupItem first = *fixture.Items[0];
    const TInnoSetupItem second = *fixture.Items[1];
    // The field shows the first entry's value, so it is cleared before "new" is typed.
    const char *typed = c.Typed.back().first;
    form = fixture.Open({0, 1});
    Clear(*form, typed);
    Type(*form, typed, QStringLiteral("new"));
    if (!c.Boxes.empty())
        Check(*form, c.Boxes.front().first, c.Boxes.front().second);
    form->accept();
    for (const TInnoSetupItem *item : {fixture.Items[0].get(), fixture.Items[1].get()}) {
        EXPECT_TRUE(item->Changed);
        EXPECT_EQ(Param(*item, typed), "new");
        if (!c.Boxes.empty()) {
            std::vector<std::string> words;
            SplitWords(Param(*item, c.Boxes.front().first), words);
            // Exactly once: the word is added to the second entry and not repeated in the first,
            // which had it already.
            EXPECT_EQ(std::count_if(words.begin(), words.end(),
                                    [&](const std::string &w) { return SameName(w, c.Boxes.front().second); }),
                      1);
        }
    }
    // The required fields were left empty, meaning "as each entry has it", so the two entries keep
    // their different values.
    for (const char *param : c.Required) {
        EXPECT_EQ(Param(*fixture.Items[0], param), Param(first, param)) << param;
        EXPECT_EQ(Param(*fixture.Items[1], param), Param(second, param)) << param;
    }
}

INSTANTIATE_TEST_SUITE_P(EachSection, ItemForms, ::testing::ValuesIn(FormCases()),
                         [](const ::testing::TestParamInfo<TFormCase> &info) {
                             std::string name = info.param.Header;
                             // Strips the brackets, so "[UninstallDelete]" names the test
                             // UninstallDelete.
                             return name.substr(1, name.size() - 2);
                         });

TEST(ItemFormsTable, EverySectionWithEntriesHasItsDialog)
{
    for (const TFormCase &c : FormCases())
        EXPECT_NE(ItemDialogFor(c.Header), nullptr) << c.Header;
    // Other spellings of a header find the same data: "[UnInstallDelete]" and "[ini]" resolve like
    // "[UninstallDelete]" and "[INI]".
    EXPECT_EQ(ItemDialogFor("[UnInstallDelete]"), &UninstallDeleteFormData());
    EXPECT_EQ(ItemDialogFor("[ini]"), &IniFormData());
    // Sections with no list entries have no dialog.
    EXPECT_EQ(ItemDialogFor("[Setup]"), nullptr);
    EXPECT_EQ(ItemDialogFor("[Code]"), nullptr);
    // The named dialogs are the shared base on their section's data.
    TStringLineList lines("");
    TItemList items;
    TItemDialogContext context;
    context.Lines = &lines;
    context.Items = &items;
    // Built directly with a context that has no choices or help callback, which the dialog must
    // accept.
    TRegistryForm registry(context);
    EXPECT_EQ(&registry.Data(), &RegistryFormData());
    auto *root = qobject_cast<QComboBox *>(registry.FieldWidget("Root"));
    ASSERT_NE(root, nullptr);
    QStringList roots;
    for (int i = 0; i < root->count(); ++i)
        roots << root->itemText(i);
    // The root drop-down offers these values in this order.
    EXPECT_EQ(roots, (QStringList{"HKCR", "HKCU", "HKLM", "HKU", "HKCC", "HKA", "HKLM32", "HKLM64", "HKCU32", "HKCU64",
                                  "HKCR32", "HKCR64"}));
    auto *types = qobject_cast<QComboBox *>(registry.FieldWidget("ValueType"));
    ASSERT_NE(types, nullptr);
    // qword must follow dword directly in the value type list.
    EXPECT_EQ(types->findText(QStringLiteral("qword")), types->findText(QStringLiteral("dword")) + 1);
}

// ---- drop-downs and buttons ----------------------------------------------------------------

QStringList Popped(TItemDialog &form, const char *param)
{
    // Returns a marker entry when the field is not a drop-down, so the comparison fails and shows
    // that in its message.
    auto *combo = qobject_cast<QComboBox *>(form.FieldWidget(param));
    if (!combo)
        return {QStringLiteral("<no drop-down>")};
    // Opening the popup is what rebuilds the list, so each call sees the script as it is now.
    combo->showPopup();
    combo->hidePopup();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

TEST(ItemFormsLists, TargetsOfTheFilesEntriesFillTheDropDownsEachTimeTheyOpen)
{
    // Four [Files] entries; a target is DestDir joined to DestName, or else to the file name of
    // Source, keeping its case.
    const std::string files = "[Files]\n"
                              "Source: \"bin\\App.EXE\"; DestDir: \"{app}\"\n"
                              "Source: \"conf\\setup.INI\"; DestDir: \"{app}\\conf\"\n"
                              "Source: \"lib.dll\"; DestDir: \"{sys}\"; DestName: \"x.ocx\"\n"
                              "Source: \"readme.txt\"; DestDir: \"{app}\"\n";
    // Traced: "bin\App.EXE" into {app} gives "{app}\App.EXE", and lib.dll with DestName x.ocx
    // gives "{sys}\x.ocx".
    const QStringList all = {"{app}\\App.EXE", "{app}\\conf\\setup.INI", "{sys}\\x.ocx", "{app}\\readme.txt"};
    struct TList
    {
        const char *Header;
        const char *Param;
        QStringList Entries;
    };
    const TList lists[] = {
        {"[Icons]", "Filename", all + QStringList{"{uninstallexe}"}},
        {"[Icons]", "IconFilename", {"{app}\\App.EXE", "{sys}\\x.ocx"}},
        {"[INI]", "Filename", {"{app}\\conf\\setup.INI"}},
        {"[InstallDelete]", "Name", all},
        {"[UninstallDelete]", "Name", all},
        {"[Run]", "Filename", all},
        {"[UninstallRun]", "Filename", all},
    };
    for (const TList &list : lists) {
        // Only Header is set; the fixture refers to c, which lives for this pass of the loop.
        TFormCase c{};
        c.Header = list.Header;
        TFormFixture fixture(c, files);
        auto form = fixture.Open();
        // Typed text stays while the list is made.
        form->SetFieldText(list.Param, QStringLiteral("typed"));
        EXPECT_EQ(Popped(*form, list.Param), list.Entries) << list.Header << " " << list.Param;
        EXPECT_EQ(form->FieldText(list.Param), QStringLiteral("typed")) << list.Header;

        // A [Files] entry added later shows the next time the list opens.
        fixture.Lines.Insert(5, "Source: \"more.exe\"; DestDir: \"{app}\"");
        const QStringList again = Popped(*form, list.Param);
        // more.exe is an executable; the only list of one entry, the INI file name, keeps to .INI
        // targets and must not gain it, while the others must.
        EXPECT_EQ(again.contains(QStringLiteral("{app}\\more.exe")), list.Entries.size() != 1) << list.Header;
    }
}

TEST(ItemFormsButtons, EachDialogHasItsConstantAndPermissionButtons)
{
    struct TButton
    {
        const char *Header;
        const char *Param;
        TFieldButton Kind;
    };
    // Each row names a field that must carry the given kind of button.
    const TButton buttons[] = {
        {"[Dirs]", "Name", TFieldButton::Constant},
        {"[Dirs]", "Permissions", TFieldButton::Permissions},
        {"[Icons]", "Name", TFieldButton::Constant},
        {"[Icons]", "Parameters", TFieldButton::Constant},
        {"[Icons]", "WorkingDir", TFieldButton::Constant},
        {"[INI]", "Filename", TFieldButton::Constant},
        {"[InstallDelete]", "Name", TFieldButton::Constant},
        {"[UninstallDelete]", "Name", TFieldButton::Constant},
        {"[Run]", "WorkingDir", TFieldButton::Constant},
        {"[UninstallRun]", "WorkingDir", TFieldButton::Constant},
        {"[Registry]", "Permissions", TFieldButton::Permissions},
        {"[Types]", "MinVersion", TFieldButton::Version},
        {"[Registry]", "OnlyBelowVersion", TFieldButton::Version},
        {"[Languages]", "Name", TFieldButton::OpenLanguageFile},
    };
    for (const TButton &b : buttons) {
        TFormCase c{};
        c.Header = b.Header;
        TFormFixture fixture(c, "");
        auto form = fixture.Open();
        // The [Languages] Name field is the one row expected to have no button of that kind; every
        // other row must have its button.
        const bool expected = b.Kind != TFieldButton::OpenLanguageFile;
        EXPECT_EQ(form->FieldButton(b.Param, b.Kind) != nullptr, expected) << b.Header << " " << b.Param;
    }
}

TEST(ItemFormsButtons, LanguageFileButtonsOfferLanguageFilesAndWriteThemRelative)
{
    // A temporary directory with a lang folder of three empty files; setup.iss is never created,
    // only used as the document path.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lang")));
    for (const char *name : {"lang/German.isl", "lang/licence.rtf", "lang/x.dat"})
        QFile(dir.filePath(QString::fromUtf8(name))).open(QIODevice::WriteOnly);

    TStringLineList lines("[Languages]\n");
    TItemList items;
    TItemDialogContext context;
    context.Lines = &lines;
    context.Items = &items;
    // The document path is the base that a chosen file is written relative to.
    context.DocumentFile = dir.filePath(QStringLiteral("setup.iss")).toStdString();
    TLanguagesForm form(context);
    // Add mode, so no entry is loaded over the fields.
    form.SetAddMode(true);
    for (const char *param : {"MessagesFile", "LicenseFile", "InfoBeforeFile", "InfoAfterFile"}) {
        QPushButton *button = form.FieldButton(param, TFieldButton::OpenLanguageFile);
        ASSERT_NE(button, nullptr) << param;
        // A prior value that the chosen file must replace.
        form.SetFieldText(param, QStringLiteral("old"));
        // The handler is set up before the click that opens the file dialog, so it can act on that
        // dialog.
        WhenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->nameFilters(),
                      (QStringList{"Languagesセクション(*.isl *.txt *.rtf)", "全てのファイル(*)"}));
            // The same file is chosen for all four fields, so each result must be the same
            // relative path.
            dialog->setDirectory(dir.filePath(QStringLiteral("lang")));
            dialog->selectFile(QStringLiteral("licence.rtf"));
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // The stored path is relative to the document's directory and uses a backslash separator.
        EXPECT_EQ(form.FieldText(param), QStringLiteral("lang\\licence.rtf")) << param;
    }
}

// ---- the corpus --------------------------------------------------------------------------

std::string ReadBytes(const std::string &path)
{
    // Read as raw bytes so DecodeDocument sees the file exactly as it is on disk.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ItemFormsCorpus, UnchangedOkLeavesEveryEntryOfEverySectionAsItWas)
{
    // Failures are collected and the first shown: a fault would otherwise print thousands.
    std::vector<std::string> changed;
    // One counter per section with a dialog, except [Files].
    std::vector<std::pair<std::string, size_t>> counts;
    for (const TFormCase &c : FormCases())
        if (!SameName(c.Header, "[Files]"))
            counts.emplace_back(c.Header, 0);
    for (const TCorpusFile &file : CorpusFiles()) {
        // Only corpus files whose names start with "iss/" are used.
        if (file.Name.rfind("iss/", 0) != 0)
            continue;
        const TDocumentText document = DecodeDocument(ReadBytes(file.Path));
        for (auto &[header, count] : counts) {
            // A minimal row per header; only Header matters to the fixture.
            TFormCase c{};
            c.Header = header.c_str();
            TFormFixture fixture(c, "");
            // The decoded lines replace the empty script, and Reread parses them, since the
            // constructor parsed only the empty text.
            fixture.Lines.Lines() = document.Lines;
            fixture.Reread();
            if (fixture.Items.empty())
                continue;
            std::vector<int> all;
            for (int row = 0; row < static_cast<int>(fixture.Items.size()); ++row) {
                // Each entry is opened alone and accepted unchanged; a flagged entry is recorded
                // with its text.
                fixture.Open({row})->accept();
                const TInnoSetupItem &item = *fixture.Items[static_cast<size_t>(row)];
                if (item.Changed)
                    changed.push_back(file.Name + " " + header + ": " + ItemToText(item));
                all.push_back(row);
            }
            count += all.size();
            // Then all the entries are opened together, which exercises the several-entry loading
            // and writing.
            fixture.Open(all)->accept();
            for (const auto &item : fixture.Items)
                if (item->Changed)
                    changed.push_back(file.Name + " " + header + " (all at once): " + ItemToText(*item));
            // Writes whatever was flagged; the lines must still equal the decoded ones.
            fixture.Commit();
            if (fixture.Lines.Lines() != document.Lines)
                changed.push_back(file.Name + " " + header + ": text differs");
        }
    }
    // Each section's entry count goes into the test's recorded properties, named without brackets.
    for (const auto &[header, count] : counts)
        RecordProperty(header.substr(1, header.size() - 2), std::to_string(count));
    // The corpus has entries of every one of these sections.
    for (const auto &[header, count] : counts)
        EXPECT_GT(count, 0u) << header;
    // The message, and so changed.front(), is only streamed when the check fails, that is when the
    // list has at least one entry.
    EXPECT_TRUE(changed.empty()) << changed.size() << " changed; first: " << changed.front();
}

} // namespace
