// The [Files] dialog over the shared dialog base: new lines, editing one and several
// entries, and an unchanged OK over every [Files] entry of the corpus.
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "aclform.h"
#include "corpusmanifest.h"
#include "documentfile.h"
#include "editorconst.h"
#include "filesform.h"
#include "itemdialogtable.h"
#include "itemparams.h"
#include "itemparser.h"
#include "itemwriter.h"
#include "linelist.h"
#include "supporttables.h"
#include "versionform.h"
#include "whenmodal.h"

namespace {

// A script, its [Files] entries and a dialog over some of them.
struct TFilesFixture
{
    // Lines starts with the given text, and Reread parses it at once, so every fixture can open a
    // dialog as soon as it is built.
    explicit TFilesFixture(const std::string &text) : Lines(text) { Reread(); }

    // Rebuilds Items and Choices from the current text of Lines. The corpus test needs this after
    // replacing Lines directly, and the three-entry test needs it after a commit, so that row
    // numbers and item state match the text as it now stands.
    void Reread()
    {
        // Cleared first so that only the entries of the current text remain in the list.
        Items.clear();
        const std::string text = Lines.Text();
        ParseSectionItems(text, "[Files]", Items);
        // Fills the choice lists (components, languages, script functions) from the same text; one
        // test calls this again with a support-function list before opening the dialog.
        FillItemChoices(text, Choices);
    }

    // rows empty: add mode.
    std::unique_ptr<TFilesForm> Open(std::vector<int> rows = {}, bool add = false)
    {
        // The context points at the fixture's own Lines and Items, so the dialog edits them in
        // place, while Choices is handed over as a value.
        TItemDialogContext context;
        context.Lines = &Lines;
        context.Items = &Items;
        context.Rows = std::move(rows);
        context.Choices = Choices;
        auto form = std::make_unique<TFilesForm>(std::move(context));
        // Only an edit dialog loads the selected rows; an add dialog starts with every field
        // empty.
        if (!add)
            form->LoadSelected();
        form->SetAddMode(add);
        return form;
    }

    // The changed entries written back, as the page commits them.
    std::string Commit()
    {
        // Only items flagged Changed are written back into Lines, and the whole text is returned
        // so that tests can compare all of it, line breaks included.
        WriteChangedItems(Items, Lines);
        return Lines.Text();
    }

    TStringLineList Lines;
    TItemList Items;
    TItemChoices Choices;
};

// Returns null when the field is a combo box or does not exist, so use it only for plain text
// fields.
QLineEdit *Edit(TItemDialog &form, const char *param)
{
    return qobject_cast<QLineEdit *>(form.FieldWidget(param));
}

// Sends the text key by key, as a user would type it, so that the dialog reacts to each edit, the
// OK button's enabled state included.
void Type(TItemDialog &form, const char *param, const QString &text)
{
    QWidget *widget = form.FieldWidget(param);
    // Combo fields take keystrokes through their embedded line edit.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        widget = combo->lineEdit();
    QTest::keyClicks(widget, text);
}

// Clicks at four pixels from the left edge and halfway down, so that each click lands on the box
// itself. A tristate box cycles through three states, so three clicks always reach the wanted one,
// and the assertion after the loop catches a box that never gets there.
void Check(TItemDialog &form, const char *param, const char *word, Qt::CheckState state = Qt::Checked)
{
    QCheckBox *box = form.FlagBox(param, word);
    ASSERT_NE(box, nullptr) << word;
    // A click from unchecked checks; a grayed box steps through to the state wanted.
    for (int i = 0; i < 3 && box->checkState() != state; ++i)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_EQ(box->checkState(), state) << word;
}

// Returns null when no caption matches exactly, and callers dereference the result directly, so a
// wrong caption ends the test with a crash rather than a failed expectation.
QListWidgetItem *ListEntry(TItemDialog &form, const char *param, const QString &caption)
{
    const auto found = form.CheckList(param)->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Script text that supplies the choice lists. Components are shown by their Description ("Main
// files", "Help"), and "extra" has none, so it is shown by its name; languages are shown by name
// ("ja").
const char *const kChoices = "[Types]\nName: full; Description: \"Full\"\n"
                             "[Components]\nName: main; Description: \"Main files\"\nName: help; Description: \"Help\"\n"
                             "Name: extra\n"
                             "[Tasks]\nName: desktop; Description: \"Desktop icon\"\n"
                             "[Languages]\nName: en; MessagesFile: \"compiler:Default.isl\"\nName: ja; MessagesFile: \"x\"\n";

// The table lookup ignores case ("[files]" finds the dialog), and a section without a dialog, such
// as [Setup], gives null.
TEST(FilesForm, IsTheFilesSectionsDialogWithItsTabsAndFlags)
{
    EXPECT_EQ(ItemDialogFor("[files]"), &FilesFormData());
    EXPECT_EQ(ItemDialogFor("[Setup]"), nullptr);

    TFilesFixture fixture("[Files]\n");
    auto form = fixture.Open({}, true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("FilesForm"));
    QStringList tabs;
    for (int i = 0; i < form->Tabs()->count(); ++i)
        tabs << form->Tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"通常", "フラグ", "フラグ２", "コモンパラメータ", "言語", "スクリプト拡張"}));
    // 25 boxes on the first flag tab and 8 on the second, in the order of the list.
    auto boxesOn = [&](int tab) {
        // The check boxes are named "param:word", so the text after the colon is the flag word.
        QStringList words;
        for (QCheckBox *box : form->Tabs()->widget(tab)->findChildren<QCheckBox *>())
            words << box->objectName().section(u':', 1);
        return words;
    };
    EXPECT_EQ(boxesOn(1).size(), 25);
    EXPECT_EQ(boxesOn(1).first(), QStringLiteral("allowunsafefiles"));
    EXPECT_EQ(boxesOn(1).last(), QStringLiteral("skipifsourcedoesntexist"));
    EXPECT_EQ(boxesOn(2), (QStringList{"sortfilesbyextension", "touch", "uninsnosharedfileprompt", "uninsremovereadonly",
                                       "uninsrestartdelete", "uninsneveruninstall", "32bit", "64bit"}));
    // CopyMode is a combo box with five choices and shows nothing in add mode.
    auto *copyMode = qobject_cast<QComboBox *>(form->FieldWidget("CopyMode"));
    ASSERT_NE(copyMode, nullptr);
    EXPECT_EQ(copyMode->count(), 5);
    EXPECT_TRUE(copyMode->currentText().isEmpty());
    EXPECT_EQ(form->FieldButton("Source", TFieldButton::OpenFolder)->text(), QStringLiteral("ディレクトリを開く"));
    EXPECT_EQ(form->HelpButton()->text(), QStringLiteral("ヘルプ(&H)"));
    EXPECT_FALSE(form->HelpButton()->isEnabled()) << "nothing to open the help with";

    // The first field has the focus once the dialog shows.
    form->show();
    // The focus check only means something once the window is active, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->FieldWidget("Source"));
}

// The context carries an OpenHelp callback this time, so the Help button is usable, and the
// keyword it passes is the section name without brackets.
TEST(FilesForm, HelpOpensAtTheSectionsKeyword)
{
    TFilesFixture fixture("[Files]\n");
    QStringList asked;
    TItemDialogContext context;
    context.Lines = &fixture.Lines;
    context.Items = &fixture.Items;
    context.OpenHelp = [&asked](const QString &keyword) { asked << keyword; };
    TFilesForm form(context);
    QTest::mouseClick(form.HelpButton(), Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{"Files"});
}

TEST(FilesForm, AddsANewLineInTheDialogsOrder)
{
    // No [Files] yet: the section goes in front of [Code] and the line right under its header.
    TFilesFixture fixture(std::string(kChoices) +
                          "[Code]\nfunction IsX: Boolean; begin end;\nprocedure Before; begin end;\n");
    // OK stays disabled until both Source and DestDir hold text; Source alone is not enough.
    auto form = fixture.Open({}, true);
    EXPECT_FALSE(form->OkButton()->isEnabled());
    // A Source value with a space and quotes is written inside quotes, with each inner quote
    // doubled.
    Type(*form, "Source", "bin\\a \"q\".exe");
    EXPECT_FALSE(form->OkButton()->isEnabled());
    Type(*form, "DestDir", "{app}");
    EXPECT_TRUE(form->OkButton()->isEnabled());
    Type(*form, "DestName", "b.exe");
    Type(*form, "CopyMode", "onlyifdoesntexist");
    Type(*form, "Permissions", "users-modify");
    Type(*form, "MinVersion", "0,6.1");
    Type(*form, "Check", "IsX()");
    Type(*form, "BeforeInstall", "Before()");
    // The attributes are checked in the order system, readonly, hidden but are written as
    // readonly, hidden, system, the order the dialog lists them in.
    for (const char *word : {"system", "readonly", "hidden"})
        Check(*form, "Attribs", word);
    // Flags are likewise written in the dialog's order, whatever the order of the clicks, and the
    // bitness words keep the spelling 32Bit and 64Bit.
    for (const char *word : {"64bit", "ignoreversion", "32bit", "comparetimestamp"})
        Check(*form, "Flags", word);
    // The Help component is checked before Main files, yet the line says "main help": component
    // names rather than captions, in list order.
    ListEntry(*form, "Components", "Help")->setCheckState(Qt::Checked);
    ListEntry(*form, "Components", "Main files")->setCheckState(Qt::Checked);
    ListEntry(*form, "Languages", "ja")->setCheckState(Qt::Checked);
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);

    EXPECT_TRUE(form->Changed());
    const auto lines = fixture.Lines.Lines();
    // Offsets below are counted in this copy of the lines, taken before the second dialog runs.
    const auto header = std::find(lines.begin(), lines.end(), "[Files]");
    ASSERT_NE(header, lines.end());
    EXPECT_EQ(*(header + 3), "[Code]");
    // Parameters follow the dialog's field order, not the typing order: Check was typed before
    // BeforeInstall but comes last, and Attribs sits between CopyMode and Permissions.
    EXPECT_EQ(*(header + 1),
              "Source: \"bin\\a \"\"q\"\".exe\"; DestDir: \"{app}\"; DestName: \"b.exe\"; CopyMode: onlyifdoesntexist; "
              "Attribs: readonly hidden system; Permissions: users-modify; "
              "Flags: comparetimestamp ignoreversion 32Bit 64Bit; Components: main help; MinVersion: 0,6.1; "
              "Languages: ja; BeforeInstall: Before(); Check: IsX();");

    // Only the two fields OK needs.
    auto second = fixture.Open({}, true);
    Type(*second, "Source", "c.txt");
    Type(*second, "DestDir", "{app}\\doc");
    // Calling accept directly writes the entry just as clicking OK does.
    second->accept();
    // The second new entry goes two lines under the header, right after the first one.
    EXPECT_EQ(fixture.Lines.Get(static_cast<int>(header - lines.begin()) + 2),
              "Source: \"c.txt\"; DestDir: \"{app}\\doc\";");
}

TEST(FilesForm, EditsOneEntry)
{
    // The key "source" is in lower case, "FLAGS" is upper case and "Own" is a parameter the dialog
    // has no field for; all three must survive an edit.
    TFilesFixture fixture("[Files]\n"
                          "source: \"a \"\"b\"\".exe\"; DestDir: \"{app}\"; Own: 1; DestName: \"c.exe\"; "
                          "FLAGS: IgnoreVersion RestartReplace; Components: main\n" +
                          std::string(kChoices));
    // Row 0 is the only [Files] entry; the kChoices sections come after it.
    auto form = fixture.Open({0});
    // Doubled quotes show single; words in other case check their boxes.
    EXPECT_EQ(form->FieldText("Source"), QStringLiteral("a \"b\".exe"));
    EXPECT_EQ(form->FlagBox("Flags", "ignoreversion")->checkState(), Qt::Checked);
    // With a single entry there is no mixed state, so the box offers only two states.
    EXPECT_FALSE(form->FlagBox("Flags", "ignoreversion")->isTristate());
    EXPECT_EQ(ListEntry(*form, "Components", "Main files")->checkState(), Qt::Checked);
    EXPECT_TRUE(form->OkButton()->isEnabled());

    // Cleared fields and the last word of a list go; a changed value keeps its place.
    Edit(*form, "DestName")->clear();
    Check(*form, "Flags", "ignoreversion", Qt::Unchecked);
    Check(*form, "Flags", "restartreplace", Qt::Unchecked);
    ListEntry(*form, "Components", "Main files")->setCheckState(Qt::Unchecked);
    ListEntry(*form, "Components", "extra")->setCheckState(Qt::Checked);
    Edit(*form, "Source")->setText(QStringLiteral("d\"e.exe"));
    Edit(*form, "Excludes")->setText(QStringLiteral("*.bak"));
    form->accept();
    EXPECT_TRUE(fixture.Items[0]->Changed);
    fixture.Commit();
    // DestName and the whole Flags parameter are gone, the lower-case "source" key and the unknown
    // Own parameter keep their place, Components now holds only "extra", and the new Excludes goes
    // at the end.
    EXPECT_EQ(fixture.Lines.Get(1), "source: \"d\"\"e.exe\"; DestDir: \"{app}\"; Own: 1; Components: extra; Excludes: \"*.bak\";");
}

TEST(FilesForm, EditsThreeEntriesLeavingWhatDiffersAlone)
{
    TFilesFixture fixture("[Files]\n"
                          "Source: \"a\"; DestDir: \"{app}\"; DestName: \"x\"; Flags: ignoreversion; Components: main\n"
                          "Source: \"b\"; DestDir: \"{app}\"; Flags: IGNOREVERSION; Components: main help\n"
                          "Source: \"c\"; DestDir: \"{sys}\"; Components: main\n"
                          "Source: \"d\"; DestDir: \"{app}\"; Flags: ignoreversion\n" +
                          std::string(kChoices));
    // Row 3 ("d") is left out of the selection, so it must come through untouched.
    auto form = fixture.Open({0, 1, 2});
    // A value shows only when no later entry has the parameter too.
    EXPECT_TRUE(form->FieldText("Source").isEmpty());
    EXPECT_TRUE(form->FieldText("DestDir").isEmpty());
    EXPECT_EQ(form->FieldText("DestName"), QStringLiteral("x"));
    // Entries "a" and "b" have ignoreversion, in different case, but "c" does not, so the box is
    // grayed. Likewise "help" appears only in "b", while "main" is in all three.
    EXPECT_EQ(form->FlagBox("Flags", "ignoreversion")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(form->FlagBox("Flags", "restartreplace")->checkState(), Qt::Unchecked);
    EXPECT_EQ(ListEntry(*form, "Components", "Main files")->checkState(), Qt::Checked);
    EXPECT_EQ(ListEntry(*form, "Components", "Help")->checkState(), Qt::PartiallyChecked);

    // Cleared with several entries, DestName stays; the grayed box leaves each entry as it was.
    Edit(*form, "DestName")->clear();
    // Checking restartreplace adds it to every selected entry and creates a Flags parameter for
    // "c". Unchecking Main files drops Components from "a" and "c" and leaves "help" in "b".
    Check(*form, "Flags", "restartreplace");
    ListEntry(*form, "Components", "Main files")->setCheckState(Qt::Unchecked);
    Type(*form, "DestDir", "{pf}");
    form->accept();
    // The committed text uses CRLF line breaks. The kChoices part goes through TStringLineList to
    // get the same line breaks, and the untouched "d" line keeps its missing final semicolon.
    EXPECT_EQ(fixture.Commit(),
              "[Files]\r\n"
              "Source: \"a\"; DestDir: \"{pf}\"; DestName: \"x\"; Flags: ignoreversion restartreplace;\r\n"
              "Source: \"b\"; DestDir: \"{pf}\"; Flags: IGNOREVERSION restartreplace; Components: help;\r\n"
              "Source: \"c\"; DestDir: \"{pf}\"; Flags: restartreplace;\r\n"
              "Source: \"d\"; DestDir: \"{app}\"; Flags: ignoreversion\r\n"
              + TStringLineList(std::string(kChoices)).Text());
    EXPECT_FALSE(fixture.Items[3]->Changed);

    // Checking the grayed box adds the word where it was missing, and only there.
    fixture.Reread();
    auto again = fixture.Open({1, 2});
    // ignoreversion is in "b" (as IGNOREVERSION) but not in "c", so the box starts grayed, and
    // checking it adds the word only to "c".
    Check(*again, "Flags", "ignoreversion");
    again->accept();
    EXPECT_FALSE(fixture.Items[1]->Changed);
    EXPECT_TRUE(fixture.Items[2]->Changed);
    // ItemToText renders a single entry, so the check does not need a commit; the new word goes
    // after restartreplace.
    EXPECT_EQ(ItemToText(*fixture.Items[2]), "Source: \"c\"; DestDir: \"{pf}\"; Flags: restartreplace ignoreversion;");
}

TEST(FilesForm, ChangesOnlyWhatTheUserChangedBack)
{
    // Edited and put back as it was: nothing to write, not even a different layout.
    TFilesFixture fixture("[Files]\nSource:a.exe;DestDir:\"{app}\" ; Flags: ignoreversion  \\\n"
                          "  restartreplace\n");
    auto form = fixture.Open({0});
    Edit(*form, "Source")->setText(QStringLiteral("b.exe"));
    Edit(*form, "Source")->setText(QStringLiteral("a.exe"));
    Check(*form, "Flags", "ignoreversion", Qt::Unchecked);
    Check(*form, "Flags", "ignoreversion", Qt::Checked);
    form->accept();
    // Neither the form nor the item counts as changed, so nothing is rewritten and the odd layout
    // is kept.
    EXPECT_FALSE(form->Changed());
    EXPECT_FALSE(fixture.Items[0]->Changed);
}

TEST(FilesForm, OffersBooleanFunctionsForCheckAndProceduresForInstallHooks)
{
    // NeedsIt is declared twice (as forward and in its body) and must be offered once; Count
    // returns Integer and AfterCopy is a procedure.
    TFilesFixture fixture("[Files]\nSource: a; DestDir: b\n[Code]\n"
                          "function NeedsIt(): Boolean; forward;\n"
                          "function NeedsIt(): Boolean;\nbegin\nend;\n"
                          "function Count: Integer;\nbegin\nend;\n"
                          "procedure AfterCopy;\nbegin\nend;\n");
    auto form = fixture.Open({0});
    auto items = [&](const char *param) {
        QStringList list;
        auto *combo = qobject_cast<QComboBox *>(form->FieldWidget(param));
        for (int i = 0; combo && i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    };
    // Check offers only Boolean functions and BeforeInstall and AfterInstall only procedures, each
    // name with "()" added.
    EXPECT_EQ(items("Check"), QStringList{"NeedsIt()"});
    EXPECT_EQ(items("BeforeInstall"), QStringList{"AfterCopy()"});
    EXPECT_EQ(items("AfterInstall"), QStringList{"AfterCopy()"});
    // The entry has no Check parameter, so having choices does not fill the field.
    EXPECT_TRUE(form->FieldText("Check").isEmpty());
}

TEST(FilesForm, CheckOffersTheBooleanSupportFunctionsAfterTheScriptsOwn)
{
    TFilesFixture fixture("[Files]\nSource: a; DestDir: b\n[Code]\n"
                          "function NeedsIt(): Boolean;\nbegin\nend;\n"
                          "function isadmin: Boolean;\nbegin\nend;\n"
                          "procedure AfterCopy;\nbegin\nend;\n");
    // Functions of other result types and procedures stay out; a name the script already
    // offers (in any case) is not repeated.
    const auto support = LoadSupportFunctions("F\tIsAdmin\tBoolean\n"
                                              "F\tGetCmdTail\tString\n"
                                              "P\tAbort\n"
                                              "F\tFileExists\tconst Name: String\tboolean\n");
    // Called again, now with the support list, before Open copies Choices into the dialog's
    // context.
    FillItemChoices(fixture.Lines.Text(), fixture.Choices, support);
    auto form = fixture.Open({0});
    auto items = [&](const char *param) {
        QStringList list;
        auto *combo = qobject_cast<QComboBox *>(form->FieldWidget(param));
        for (int i = 0; combo && i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    };
    // The script's own functions come first, then the Boolean support functions in list order.
    // IsAdmin is left out because the script already has isadmin, GetCmdTail returns String, and
    // FileExists matches even though its result type is spelled "boolean" in lower case.
    EXPECT_EQ(items("Check"), (QStringList{"NeedsIt()", "isadmin()", "FileExists()"}));
    // The support procedure Abort is not offered for the install hooks.
    EXPECT_EQ(items("BeforeInstall"), QStringList{"AfterCopy()"});
}

void Press(TItemDialog &form, const char *param, TFieldButton kind, std::function<void(QWidget *)> answer)
{
    // A missing button stops the helper here, before any answer is armed.
    QPushButton *button = form.FieldButton(param, kind);
    ASSERT_NE(button, nullptr) << param;
    // The answer is armed before the click because a modal picker does not return from the click
    // until it closes.
    WhenModal(std::move(answer));
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(FilesForm, ButtonsFillTheirFieldsFromFilesFoldersAndPickers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bin/sub")));
    // An empty file is enough, since the file dialog only has to be able to select it.
    QFile(dir.filePath(QStringLiteral("bin/a.dll"))).open(QIODevice::WriteOnly);

    TFilesFixture fixture("[Setup]\nAppName=x\n[Files]\n");
    TItemDialogContext context;
    context.Lines = &fixture.Lines;
    context.Items = &fixture.Items;
    // The script's location, which file and folder choices are made relative to.
    context.DocumentFile = dir.filePath(QStringLiteral("setup.iss")).toStdString();
    TFilesForm form(context);
    form.SetAddMode(true);

    // A file relative to the script; a folder in its Windows form with "\*".
    Press(form, "Source", TFieldButton::OpenFile, [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(dir.filePath(QStringLiteral("bin")));
        dialog->selectFile(QStringLiteral("a.dll"));
        static_cast<QDialog *>(dialog)->accept();
    });
    // The chosen file is written relative to the script's folder, with backslashes.
    EXPECT_EQ(form.FieldText("Source"), QStringLiteral("bin\\a.dll"));
    Press(form, "Source", TFieldButton::OpenFolder, [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ディレクトリ(自動で\\*が付加されます)"));
        // It starts in the folder of the file the field names.
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.filePath(QStringLiteral("bin"))).absolutePath());
        dialog->selectFile(dir.filePath(QStringLiteral("bin/sub")));
        static_cast<QDialog *>(dialog)->accept();
    });
    // The expected text is the cleaned absolute folder path with "Z:" in front and its slashes
    // turned into backslashes.
    const QString windows = QStringLiteral("Z:") + QDir::cleanPath(dir.filePath(QStringLiteral("bin/sub"))).replace(u'/', u'\\');
    EXPECT_EQ(form.FieldText("Source"), windows + QStringLiteral("\\*"));

    // A constant is appended; a permission and a version replace the field.
    form.SetFieldText("DestDir", QStringLiteral("x"));
    Press(form, "DestDir", TFieldButton::Constant, [](QWidget *modal) {
        auto *picker = qobject_cast<TEditorConst *>(modal);
        ASSERT_NE(picker, nullptr);
        // The picker's first top-level entry is chosen; the result at 425 shows that this gives
        // {app}.
        picker->List()->setCurrentItem(picker->List()->topLevelItem(0));
        picker->accept();
    });
    EXPECT_EQ(form.FieldText("DestDir"), QStringLiteral("x{app}"));
    form.SetFieldText("Permissions", QStringLiteral("old"));
    Press(form, "Permissions", TFieldButton::Permissions, [](QWidget *modal) {
        ASSERT_NE(qobject_cast<TACLForm *>(modal), nullptr);
        static_cast<QDialog *>(modal)->accept();
    });
    // Accepting the permissions form unchanged gives "admins-full", which replaces "old".
    EXPECT_EQ(form.FieldText("Permissions"), QStringLiteral("admins-full"));
    form.SetFieldText("MinVersion", QStringLiteral("old"));
    Press(form, "MinVersion", TFieldButton::Version, [](QWidget *modal) {
        ASSERT_NE(qobject_cast<TVersionForm *>(modal), nullptr);
        static_cast<QDialog *>(modal)->accept();
    });
    // Accepting the version form unchanged gives ",", which replaces "old".
    EXPECT_EQ(form.FieldText("MinVersion"), QStringLiteral(","));
    // A cancelled picker leaves the field.
    Press(form, "OnlyBelowVersion", TFieldButton::Version, [](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    EXPECT_TRUE(form.FieldText("OnlyBelowVersion").isEmpty());
}

// ---- the corpus --------------------------------------------------------------------------

std::string ReadBytes(const std::string &path)
{
    // Read in binary so that the bytes reach DecodeDocument exactly as stored; a file that cannot
    // be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FilesForm, UnchangedOkLeavesEveryCorpusEntryAsItWas)
{
    // Failures are counted and the first one shown: a fault would otherwise print
    // thousands of entries.
    size_t entries = 0;
    std::vector<std::string> changed;
    for (const TCorpusFile &file : CorpusFiles()) {
        // rfind from position 0 is a prefix test, so only corpus files under "iss/" are used.
        if (file.Name.rfind("iss/", 0) != 0)
            continue;
        const TDocumentText document = DecodeDocument(ReadBytes(file.Path));
        // The decoded lines are put straight into Lines and then parsed, so no round trip through
        // one joined text is needed.
        TFilesFixture fixture("");
        fixture.Lines.Lines() = document.Lines;
        fixture.Reread();
        if (fixture.Items.empty())
            continue;
        // A snapshot of the lines, compared after the commit at the end of the file.
        const std::vector<std::string> before = fixture.Lines.Lines();
        std::vector<int> all;
        for (int row = 0; row < static_cast<int>(fixture.Items.size()); ++row) {
            const TInnoSetupItem &item = *fixture.Items[static_cast<size_t>(row)];
            // Each entry is first opened, checked and accepted on its own.
            auto form = fixture.Open({row});
            // What it loaded is what the entry says.
            const std::string source = GetParam("Source", item);
            // Only quote-free values are compared, because the dialog shows quoted values without
            // their quotes.
            if (source.find('"') == std::string::npos && form->FieldText("Source").toStdString() != source)
                changed.push_back(file.Name + ": Source shown as " + form->FieldText("Source").toStdString());
            form->accept();
            if (item.Changed)
                changed.push_back(file.Name + ": " + ItemToText(item));
            all.push_back(row);
        }
        entries += all.size();
        // Then all entries are accepted in one dialog, where any differing value shows grayed or
        // empty.
        fixture.Open(all)->accept();
        for (const auto &item : fixture.Items)
            if (item->Changed)
                changed.push_back(file.Name + " (all at once): " + ItemToText(*item));
        fixture.Commit();
        if (fixture.Lines.Lines() != before)
            changed.push_back(file.Name + ": text differs");
    }
    // Guards against a corpus that was not found, which would otherwise pass with nothing checked.
    EXPECT_GT(entries, 1000u);
    // gtest streams the message only when the expectation fails, so front() is reached only when
    // the vector has an entry.
    EXPECT_EQ(changed.size(), 0u) << changed.front();
}

} // namespace
