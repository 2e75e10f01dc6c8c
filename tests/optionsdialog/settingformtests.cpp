/*
 * Drives the settings dialog offscreen against a test home folder and checks the files it writes.
 * Each test builds the form through SettingFormTest::Open with four fixed command rows and a theme
 * callback that only records the name. Widgets are found by object name, then Save is called or OK
 * pressed. Setting.ini is read back through TIniFile, the other files raw. The round-trip test
 * compares the command-line settings listing before and after a save, which covers every declared
 * key without naming them here.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "colorbox.h"
#include "inifile.h"
#include "innosyn.h"
#include "isxcodesyn.h"
#include "linehighrules.h"
#include "runprocess.h"
#include "settingform.h"
#include "settingkeys.h"
#include "synfile.h"
#include "testhome.h"
#include "testpaths.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary, so CR and LF compare exactly.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path &path, const std::string &text)
{
    // Creates the parent folders first, so a test can write into a folder that does not exist yet.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path &folder)
{
    // Only the folder's direct entries, keyed by file name; used to show that Cancel leaves the
    // folder as it was.
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
}

// The lines `tessarin-cli settings` prints for the settings root.
std::vector<std::string> CliSettings(const std::string &root)
{
    // Runs the separate command-line program whose path TestPath gives, so the listing comes from
    // code outside the dialog. A non-zero exit fails the test and shows stderr.
    const TProcessResult result = RunProcess({TestPath("TESSARIN_CLI_PATH"), "settings", "--home", root});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> lines;
    std::istringstream in(result.out);
    // One element per printed line, without its line end.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<TSettingCommandRow> SampleRows()
{
    // Rows are caption, icon, shortcut and a flag. Only the user tool row has the flag false, and
    // GestureEditorWritesTheSelectedRow expects it missing from the gesture list, while the
    // shortcut list holds all four.
    return {
        {QStringLiteral("上書き保存(ファイル)"), QIcon(), QStringLiteral("Ctrl+S"), true},
        {QStringLiteral("検索(検索)"), QIcon(), QStringLiteral("Ctrl+F"), true},
        {QStringLiteral("設定(ツール)"), QIcon(), QString(), true},
        {QStringLiteral("メモ帳(ユーザーツール)"), QIcon(), QString(), false},
    };
}

class SettingFormTest : public testing::Test
{
protected:
    // TestHome gives the root, and the form reads and writes its Setting folder, which is created
    // here so each test starts with it present.
    SettingFormTest() : m_root(TestHome()), m_folder(m_root / "Setting") { fs::create_directories(m_folder); }

    std::unique_ptr<TSettingForm> Open()
    {
        TSettingFormContext context;
        context.SettingFolder = m_folder.string();
        context.Rows = SampleRows();
        context.ProgramPath = "/usr/bin/tessarin";
        // The theme in use is the current style's name, and ApplyTheme only records the name, so a
        // test can check it without restyling the application.
        context.ThemeInUse = QApplication::style()->name();
        context.ApplyTheme = [this](const QString &name) { m_appliedTheme = name; };
        auto form = std::make_unique<TSettingForm>(std::move(context));
        return form;
    }

    template <class W>
    W *Find(TSettingForm &form, const char *name)
    {
        // Reports a missing widget under its name but uses EXPECT, not ASSERT, because gtest's
        // ASSERT macros need a function that returns void; the null pointer is still returned.
        W *widget = form.findChild<W *>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TIniFile WrittenIni() const
    {
        TIniFile ini;
        // Setting.ini must exist and load before any key is read.
        EXPECT_TRUE(ini.Load((m_folder / "Setting.ini").string()).Ok);
        return ini;
    }

    fs::path m_root;
    fs::path m_folder;
    QString m_appliedTheme;
};

// A value other than the default for every declared key, in written form.
std::string NonDefaultValue(const TSettingKey &row, std::string_view key)
{
    // A font setting is stored as five keys, and each gets its own value.
    if (row.Type == TSettingType::Font) {
        const std::map<std::string_view, std::string> font = {
            {"FName", "Noto Sans CJK JP"}, {"FColor", "255"}, {"FCharset", "1"}, {"FSize", "13"}, {"FStyle", "3"}};
        return font.at(key);
    }
    // Values the controls can show: a list position, a radio button, a theme in the list.
    const std::map<std::string_view, std::string> chosen = {
        {"Bool", "2"}, {"eCa", "2"}, {"eOverCa", "1"}, {"BKTypeExtBack", "1"}, {"BKTypeTime", "0"},
        {"BKTypeRand", "0"}, {"TBXThemes", "Windows"}};
    // These chosen values come before the rule by type.
    if (const auto it = chosen.find(row.Key); it != chosen.end())
        return it->second;
    switch (row.Type) {
    case TSettingType::Bool:
        // Inverts the default boolean, written as "0" or "1".
        return std::get<bool>(row.Default) ? "0" : "1";
    case TSettingType::Int:
        // The default plus 7, so a default of 4 is written as "11".
        return std::to_string(std::get<std::int32_t>(row.Default) + 7);
    case TSettingType::Colour:
        return "1193046"; // 0x123456, a colour no list names
    case TSettingType::String:
        // Holds a blank and non-ASCII text, so path quoting and encoding are both exercised.
        return "/tmp/" + std::string(row.Key) + " 値";
    case TSettingType::Font:
        break;
    }
    // Reached only for Font, which has already returned above.
    return {};
}

} // namespace

// OK without a change keeps what every key says, and what the other files hold.
TEST_F(SettingFormTest, OkWithoutChangesKeepsEveryKeyAndFile)
{
    std::string ini;
    std::string section;
    // Writes every declared key with a non-default value, starting a new section header whenever a
    // row's section differs from the previous row's.
    for (const TSettingKey &row : SettingKeys()) {
        if (row.Section != section) {
            section = row.Section;
            ini += "[" + section + "]\n";
        }
        if (row.Type == TSettingType::Font) {
            for (const char *key : {"FName", "FColor", "FCharset", "FSize", "FStyle"})
                ini += std::string(key) + "=" + NonDefaultValue(row, key) + "\n";
        } else {
            ini += std::string(row.Key) + "=" + NonDefaultValue(row, row.Key) + "\n";
        }
    }
    // [HotKey] holds a row's command with a changed shortcut, a command not among the rows and an
    // empty value. [Ges] holds a gesture for another row.
    ini += "[HotKey]\n上書き保存(ファイル)=F12\n挿入(スニペット)=Ctrl+K\n開く(ファイラー)=\n";
    ini += "[Ges]\n検索(検索)=↑→\n";
    WriteAll(m_folder / "Setting.ini", ini);
    // Each rule is a pattern and two colours, tab-separated. 536870911 and -2147483633 are the
    // values ControlsWriteTheirKeys expects for clNone and clBtnFace.
    WriteAll(m_folder / "LineHigh.ini", "^;.*\t255\t65535\t\nTODO\t536870911\t-2147483633\t\n");
    WriteAll(m_folder / "Masks.ini", "*.iss\n*.txt;*.log;\n");
    WriteAll(m_folder / "Douitu.ini", "あ,い\nfoo,bar,baz\n");
    TSynAttributes script = TSynInnoSyn::DefaultAttributes();
    // One changed attribute in each colour file, so a save that rewrote defaults would be caught.
    script[0].Foreground = 0x123456;
    script[3].Style = 15;
    ASSERT_TRUE(SaveSynFile((m_folder / "InnoSyn.syn").string(), script).Ok());
    TSynAttributes code = TSynISXCodeSyn::DefaultAttributes();
    code[1].Background = 0x00FF00;
    ASSERT_TRUE(SaveSynFile((m_folder / "InnoPasSyn.syn").string(), code).Ok());

    // Comparing the listing instead of the bytes lets key order and spacing in Setting.ini change
    // without failing the test.
    const std::vector<std::string> before = CliSettings(m_root.string());
    auto form = Open();
    // Save is called directly, without showing the dialog or pressing OK.
    ASSERT_TRUE(form->Save().Ok);
    const std::vector<std::string> after = CliSettings(m_root.string());

    // Every line stays; new lines are only the rows' per-command keys with the values in use.
    for (const std::string &line : before)
        EXPECT_NE(std::find(after.begin(), after.end(), line), after.end()) << "lost: " << line;
    // The only new lines allowed are the rows' command keys that the input lacked, each with the
    // value in use: Ctrl+F from the rows for 検索, and empty for the others.
    const std::set<std::string> allowed = {"[HotKey] 検索(検索)=Ctrl+F", "[HotKey] 設定(ツール)=",
                                           "[HotKey] メモ帳(ユーザーツール)=", "[Ges] 上書き保存(ファイル)=",
                                           "[Ges] 設定(ツール)="};
    for (const std::string &line : after) {
        if (std::find(before.begin(), before.end(), line) == before.end())
            EXPECT_TRUE(allowed.contains(line)) << "new: " << line;
    }
    // Rules are compared parsed, while masks and Douitu.ini must keep their exact bytes.
    EXPECT_EQ(ParseLineHighRules(ReadAll(m_folder / "LineHigh.ini")),
              ParseLineHighRules("^;.*\t255\t65535\t\nTODO\t536870911\t-2147483633\t\n"));
    EXPECT_EQ(ReadAll(m_folder / "Masks.ini"), "*.iss\n*.txt;*.log;\n");
    EXPECT_EQ(ReadAll(m_folder / "Douitu.ini"), "あ,い\nfoo,bar,baz\n");
    TSynAttributes readScript = TSynInnoSyn::DefaultAttributes();
    TSynAttributes readCode = TSynISXCodeSyn::DefaultAttributes();
    ASSERT_TRUE(LoadSynFile((m_folder / "InnoSyn.syn").string(), readScript).Ok());
    ASSERT_TRUE(LoadSynFile((m_folder / "InnoPasSyn.syn").string(), readCode).Ok());
    EXPECT_EQ(readScript, script);
    EXPECT_EQ(readCode, code);
}

// Stored values that no control can show are written back as they were when left alone:
// a caret shape outside the list, a boolean word setting beyond 2, several backup kinds.
TEST_F(SettingFormTest, ValuesTheControlsCannotShowSurviveOk)
{
    // Values that no control can show: Bool=7, a caret shape of 9, an over caret of -1, and two
    // backup kinds at once.
    WriteAll(m_folder / "Setting.ini",
             "[ScriptEdit]\nBool=7\n[Editor]\neCa=9\neOverCa=-1\n[BackUp]\nBKTypeTime=1\nBKTypeRand=1\n");
    auto form = Open();
    // eCa=9 matches no list entry, so nothing is selected.
    EXPECT_EQ(Find<QComboBox>(*form, "eCa")->currentIndex(), -1);
    EXPECT_TRUE(Find<QRadioButton>(*form, "BKTypeRand")->isChecked()); // the rule that applies
    ASSERT_TRUE(form->Save().Ok);
    const TIniFile ini = WrittenIni();
    // Controls left alone write back the stored value, not what they show.
    EXPECT_EQ(ini.ReadString("ScriptEdit", "Bool", ""), "7");
    EXPECT_EQ(ini.ReadString("Editor", "eCa", ""), "9");
    EXPECT_EQ(ini.ReadString("Editor", "eOverCa", ""), "-1");
    EXPECT_EQ(ini.ReadString("BackUp", "BKTypeTime", ""), "1");
    EXPECT_EQ(ini.ReadString("BackUp", "BKTypeRand", ""), "1");
}

TEST_F(SettingFormTest, CancelLeavesEveryFileAsItWas)
{
    // A comment line, a blank line and an unknown section, which a rewrite might not keep byte for
    // byte.
    WriteAll(m_folder / "Setting.ini", "; a comment\n[Editor]\neWrap=0\n\n[Unknown]\nx=1\n");
    WriteAll(m_folder / "LineHigh.ini", "abc\n");
    const auto before = Snapshot(m_folder);
    {
        auto form = Open();
        form->show();
        // Changes are made in two controls before Escape rejects the dialog.
        Find<QCheckBox>(*form, "eWrap")->click();
        Find<QPlainTextEdit>(*form, "Masks")->setPlainText(QStringLiteral("*.zzz"));
        QTest::keyClick(form.get(), Qt::Key_Escape);
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
    // The snapshots match, so Cancel neither wrote nor created any file.
    EXPECT_EQ(Snapshot(m_folder), before);
}

// What a control writes, per control kind, with the number fields' fallback.
TEST_F(SettingFormTest, ControlsWriteTheirKeys)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TSettingForm &)> Act;
        const char *Section;
        const char *Key;
        const char *Written;
    };
    // The helpers return actions that find a widget by name when run, so each case makes its own
    // form first.
    auto edit = [](const char *name, const char *text) {
        return [=](TSettingForm &form) { form.findChild<QLineEdit *>(QString::fromUtf8(name))->setText(QString::fromUtf8(text)); };
    };
    auto click = [](const char *name) {
        return [=](TSettingForm &form) { form.findChild<QAbstractButton *>(QString::fromUtf8(name))->click(); };
    };
    auto colour = [](const char *name, TColor value) {
        return [=](TSettingForm &form) { form.findChild<TColorBox *>(QString::fromUtf8(name))->SetValue(value); };
    };
    // Numbers are trimmed (" 8 " gives 8) and "$10" reads as hex 16. Text that is not a number
    // falls back per field: 1024, 1000 and 40. Colours are written as signed decimals: clRed is
    // 255, clNone 536870911, clBtnFace -2147483633. Clicking BKTypeExtBack also writes BKTypeTime
    // as 0.
    const TCase cases[] = {
        {"check off", click("eWrap"), "Editor", "eWrap", "0"},
        {"check on", click("eTokusyu"), "Editor", "eTokusyu", "1"},
        {"number", edit("eTab", " 8 "), "Editor", "eTab", "8"},
        {"number hex", edit("eUndoBuf", "$10"), "Editor", "eUndoBuf", "16"},
        {"no number", edit("eScrollSize", "abc"), "Editor", "eScrollSize", "1024"},
        {"empty number", edit("eInverval", ""), "BackUp", "eInverval", "1000"},
        {"gesture width", edit("eGesNinsiki", "x"), "Ges", "eGesNinsiki", "40"},
        {"text", edit("ISCCCMD", "/Q \"a b\""), "InnoSetup", "ISCCCMD", "/Q \"a b\""},
        {"wine", edit("Wine", "/opt/wine/bin/wine64"), "InnoSetup", "Wine", "/opt/wine/bin/wine64"},
        {"caret", [](TSettingForm &f) { f.findChild<QComboBox *>("eOverCa")->setCurrentIndex(1); }, "Editor",
         "eOverCa", "1"},
        {"colour", colour("eScrollHintC", clRed), "Editor", "eScrollHintC", "255"},
        {"no colour", colour("BColorB", clNone), "Editor", "BColorB", "536870911"},
        {"system colour", colour("BColorF", clBtnFace), "Editor", "BColorF", "-2147483633"},
        {"menu transparency", colour("MenuTouka", 0x00FF00), "ToolBars", "MenuTouka", "65280"},
        {"bool words", [](TSettingForm &f) { f.findChild<QGroupBox *>("Bool")->findChildren<QRadioButton *>()[1]->click(); },
         "ScriptEdit", "Bool", "1"},
        {"backup kind", click("BKTypeExtBack"), "BackUp", "BKTypeExtBack", "1"},
        {"backup kind clears the others", click("BKTypeExtBack"), "BackUp", "BKTypeTime", "0"},
        {"theme", [](TSettingForm &f) { f.findChild<QComboBox *>("TBXThemes")->setCurrentText("Windows"); }, "ToolBars",
         "TBXThemes", "Windows"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts without Setting.ini, so the file holds defaults plus the one action.
        fs::remove(m_folder / "Setting.ini");
        auto form = Open();
        c.Act(*form);
        ASSERT_TRUE(form->Save().Ok);
        // "<missing>" as the fallback makes an unwritten key fail visibly instead of matching an
        // empty value.
        EXPECT_EQ(WrittenIni().ReadString(c.Section, c.Key, "<missing>"), c.Written);
    }
}

// The first OK without a settings folder creates it with every file.
TEST_F(SettingFormTest, FirstOkCreatesTheFolderAndAllFiles)
{
    // No settings folder at all.
    fs::remove_all(m_folder);
    auto form = Open();
    form->show();
    // Clicking the OK button, not calling Save, so the accept path is checked too.
    QTest::mouseClick(form->findChild<QPushButton *>("OkButton"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    for (const char *name : {"Setting.ini", "LineHigh.ini", "Masks.ini", "Douitu.ini", "InnoSyn.syn", "InnoPasSyn.syn"})
        EXPECT_TRUE(fs::is_regular_file(m_folder / name)) << name;
    // The default masks: Inno Setup file types on one line, then all files.
    EXPECT_EQ(ReadAll(m_folder / "Masks.ini"), "*.iss;*.isl;*.isi;\n*.*\n");
    const TIniFile ini = WrittenIni();
    // Defaults are written out, such as eTeisi as 800.
    EXPECT_EQ(ini.ReadString("Ges", "eTeisi", ""), "800");
    // The Folder key in [Folder] is never written.
    EXPECT_FALSE(ini.ValueExists("Folder", "Folder"));
}

// A file that cannot be written stops the save: what came before stays written, Setting.ini
// stays as it was, and OK keeps the dialog open with the reason.
TEST_F(SettingFormTest, AFailedWriteLeavesSettingIniAndTheDialogOpen)
{
    WriteAll(m_folder / "Setting.ini", "[Editor]\neWrap=1\n");
    // A folder named Masks.ini, with content inside, makes writing that file fail.
    fs::create_directories(m_folder / "Masks.ini" / "blocked");
    const std::string before = ReadAll(m_folder / "Setting.ini");
    auto form = Open();
    form->show();
    Find<QCheckBox>(*form, "eWrap")->click();
    QString shown;
    // The message box runs its own event loop inside the click, so a repeating 5 ms timer answers
    // whatever modal box is up.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    answer.start(5);
    QTest::mouseClick(form->findChild<QPushButton *>("OkButton"), Qt::LeftButton);
    // The dialog stays open after the failure.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(shown.contains(QStringLiteral("Masks.ini"))) << shown.toStdString();
    // Setting.ini keeps its bytes even though eWrap was toggled.
    EXPECT_EQ(ReadAll(m_folder / "Setting.ini"), before);
    EXPECT_TRUE(fs::is_regular_file(m_folder / "LineHigh.ini")); // written before the failure
    EXPECT_TRUE(fs::is_regular_file(m_folder / "InnoSyn.syn"));
}

TEST_F(SettingFormTest, PageTreeShowsThirteenPagesWithNodeTwoUnderNodeOne)
{
    auto form = Open();
    QTreeWidget *tree = form->PageTree();
    // Twelve top-level nodes plus one child under node 1 make the thirteen pages.
    ASSERT_EQ(tree->topLevelItemCount(), 12);
    QTreeWidgetItem *program = tree->topLevelItem(1);
    EXPECT_EQ(program->text(0), QStringLiteral("本体設定"));
    ASSERT_EQ(program->childCount(), 1);
    EXPECT_TRUE(program->isExpanded());
    EXPECT_EQ(form->Pages()->count(), 13);
    // The first page is shown at start.
    EXPECT_EQ(form->Pages()->currentIndex(), 0);
    // Selecting the child shows the script editor options page.
    tree->setCurrentItem(program->child(0));
    EXPECT_EQ(form->Pages()->currentWidget()->findChild<QLabel *>("PageHeading")->text(),
              QStringLiteral("スクリプトエディタオプション"));
    tree->setCurrentItem(tree->topLevelItem(11));
    // Past the child, page indexes run one ahead of top-level positions: node 11 shows page 12.
    EXPECT_EQ(form->Pages()->currentIndex(), 12);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("設定"));
}

// Associate.ini with only [iss]: the .iss kind offers removal, .isl association; each button
// sets the states again from the files (on folders of the test's own).
TEST_F(SettingFormTest, AssociationButtonsFollowAssociateIni)
{
    QTemporaryDir xdg;
    // The XDG variables point into a temporary folder, so the user's own association files stay
    // untouched.
    qputenv("XDG_DATA_HOME", (xdg.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (xdg.path() + "/config").toUtf8());
    // Only [iss] is present, so .iss counts as associated and .isl as not.
    WriteAll(m_folder / "Associate.ini", "[iss]\nExtDesc1=\nExtDesc2=\ncommand=\n");
    auto form = Open();
    auto *issOn = Find<QPushButton>(*form, "Associate_iss");
    auto *issOff = Find<QPushButton>(*form, "Unassociate_iss");
    auto *islOn = Find<QPushButton>(*form, "Associate_isl");
    auto *islOff = Find<QPushButton>(*form, "Unassociate_isl");
    // Each kind has only one of its two buttons enabled.
    EXPECT_FALSE(issOn->isEnabled());
    EXPECT_TRUE(issOff->isEnabled());
    EXPECT_TRUE(islOn->isEnabled());
    EXPECT_FALSE(islOff->isEnabled());

    // Associating writes mimeapps.list under XDG_CONFIG_HOME and flips the .isl buttons.
    islOn->click();
    EXPECT_FALSE(islOn->isEnabled());
    EXPECT_TRUE(islOff->isEnabled());
    EXPECT_TRUE(QFile::exists(xdg.path() + "/config/mimeapps.list"));
    issOff->click();
    EXPECT_TRUE(issOn->isEnabled());
    EXPECT_FALSE(issOff->isEnabled());
    // Removed again so later tests use the default locations.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}

// Gesture editor: the buttons append, "BS" takes one symbol off (nothing on an empty field),
// and every change goes into the selected row and on OK into [Ges].
TEST_F(SettingFormTest, GestureEditorWritesTheSelectedRow)
{
    auto form = Open();
    auto *list = form->findChild<QTreeWidget *>("GestureList");
    auto *field = form->findChild<QLineEdit *>("GestureField");
    ASSERT_TRUE(list && field);
    // Commands only: the user tool has no gesture row.
    EXPECT_EQ(list->topLevelItemCount(), 3);
    const auto rows = list->findItems(QStringLiteral("検索(検索)"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    list->setCurrentItem(rows[0]);
    // Finds a button by its caption, or null if none has it.
    auto button = [&](const char *caption) {
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->text() == QString::fromUtf8(caption))
                return b;
        return static_cast<QPushButton *>(nullptr);
    };
    button("↑")->click();
    button("→")->click();
    // "BS" removes the last symbol, leaving "↑".
    button("BS")->click();
    EXPECT_EQ(field->text(), QStringLiteral("↑"));
    button("ホイール上")->click();
    button("ホイール下")->click();
    // The wheel buttons append "△" and "▽", and the row's column shows the field at once.
    EXPECT_EQ(rows[0]->text(1), QStringLiteral("↑△▽"));
    // "CL" empties the field, and the following "BS" on the empty field does nothing.
    button("CL")->click();
    button("BS")->click();
    EXPECT_EQ(field->text(), QString());
    button("←")->click();
    button("↓")->click();
    ASSERT_TRUE(form->Save().Ok);
    // [Ges] is keyed by the row's command caption.
    EXPECT_EQ(WrittenIni().ReadString("Ges", "検索(検索)", ""), "←↓");
}

// The shortcut field sets the selected row, keeps one key chord, and names another row that
// holds the same shortcut.
TEST_F(SettingFormTest, ShortcutFieldSetsTheRowAndNamesAConflict)
{
    auto form = Open();
    form->show();
    auto *list = form->findChild<QTreeWidget *>("ShortcutList");
    auto *field = form->findChild<QKeySequenceEdit *>("ShortcutField");
    auto *conflict = form->findChild<QLabel *>("ShortcutConflict");
    ASSERT_TRUE(list && field && conflict);
    // All four rows, the user tool included.
    EXPECT_EQ(list->topLevelItemCount(), 4);
    const auto tool = list->findItems(QStringLiteral("メモ帳(ユーザーツール)"), Qt::MatchExactly);
    ASSERT_EQ(tool.size(), 1);
    list->setCurrentItem(tool[0]);
    EXPECT_TRUE(field->keySequence().isEmpty());
    // A two-chord sequence; only the first chord is kept.
    field->setKeySequence(QKeySequence(QStringLiteral("Ctrl+F, Ctrl+G")));
    EXPECT_EQ(tool[0]->text(1), QStringLiteral("Ctrl+F"));
    // The conflict label names the row that already holds Ctrl+F.
    EXPECT_TRUE(conflict->text().contains(QStringLiteral("検索(検索)"))) << conflict->text().toStdString();

    const auto save = list->findItems(QStringLiteral("上書き保存(ファイル)"), Qt::MatchExactly);
    list->setCurrentItem(save[0]);
    // Selecting another row loads its shortcut into the field and clears the conflict label.
    EXPECT_EQ(field->keySequence(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(conflict->text().isEmpty());
    // Clearing the field leaves the key in [HotKey] with an empty value.
    field->clear();
    ASSERT_TRUE(form->Save().Ok);
    const TIniFile ini = WrittenIni();
    EXPECT_EQ(ini.ReadString("HotKey", "メモ帳(ユーザーツール)", ""), "Ctrl+F");
    EXPECT_TRUE(ini.ValueExists("HotKey", "上書き保存(ファイル)"));
    // The fallback "x" shows the value is written empty, not missing.
    EXPECT_EQ(ini.ReadString("HotKey", "上書き保存(ファイル)", "x"), "");
}

// A rule added with red text on yellow is written as pattern, tab, 255, tab, 65535, tab;
// "編集" and "削除" need a selected row.
TEST_F(SettingFormTest, RuleListAddsEditsAndDeletes)
{
    // One rule to start, so the list holds a single row.
    WriteAll(m_folder / "LineHigh.ini", "old\t0\t0\t\n");
    auto form = Open();
    form->show();
    auto *list = Find<QListWidget>(*form, "RuleList");
    auto *edit = Find<QPushButton>(*form, "RuleEdit");
    auto *remove = Find<QPushButton>(*form, "RuleDelete");
    ASSERT_EQ(list->count(), 1);
    // Edit and delete stay disabled until a row is selected.
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    // The zero-delay timer fires once the add dialog's modal loop runs: it fills the pattern and
    // both colour boxes, then accepts.
    QTimer::singleShot(0, [] {
        QWidget *editor = QApplication::activeModalWidget();
        ASSERT_NE(editor, nullptr);
        editor->findChild<QLineEdit *>()->setText(QStringLiteral("^\\[Files\\]"));
        const auto combos = editor->findChildren<TColorBox *>();
        ASSERT_EQ(combos.size(), 2);
        combos[0]->SetValue(clRed);
        combos[1]->SetValue(0x00FFFF);
        qobject_cast<QDialog *>(editor)->accept();
    });
    // The click returns only after the rule dialog closes.
    Find<QPushButton>(*form, "RuleAdd")->click();
    ASSERT_EQ(list->count(), 2);
    // The new rule is appended after the old one.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("^\\[Files\\]"));

    list->setCurrentRow(0);
    EXPECT_TRUE(remove->isEnabled());
    // Deleting the old rule leaves only the new one to save.
    remove->click();
    ASSERT_TRUE(form->Save().Ok);
    // clRed is written as 255 and 0x00FFFF as 65535.
    EXPECT_EQ(ReadAll(m_folder / "LineHigh.ini"), "^\\[Files\\]\t255\t65535\t\n");
}

// The highlighter pages edit the working copies, written to the colour files on OK.
TEST_F(SettingFormTest, HighlightKindsEditTheColourFiles)
{
    auto form = Open();
    auto *kinds = Find<QListWidget>(*form, "CodeKinds");
    // The first kind is selected at start.
    EXPECT_EQ(kinds->currentRow(), 0);
    EXPECT_EQ(kinds->item(1)->text(), QStringLiteral("Comment"));
    kinds->setCurrentRow(1);
    // Comment's defaults: foreground 0x008000 and italic.
    EXPECT_EQ(Find<TColorBox>(*form, "CodeForeground")->Value(), 0x008000);
    EXPECT_TRUE(Find<QCheckBox>(*form, "CodeStyle2")->isChecked()); // italic
    Find<TColorBox>(*form, "CodeBackground")->SetValue(clSilver);
    // Bold is bit 1 and italic bit 2, so adding bold to italic gives style 3.
    Find<QCheckBox>(*form, "CodeStyle1")->click(); // bold
    ASSERT_TRUE(form->Save().Ok);
    TSynAttributes code = TSynISXCodeSyn::DefaultAttributes();
    ASSERT_TRUE(LoadSynFile((m_folder / "InnoPasSyn.syn").string(), code).Ok());
    EXPECT_EQ(code[1].Background, clSilver);
    EXPECT_EQ(code[1].Style, 3);
    // Kind 0 keeps its defaults.
    EXPECT_EQ(code[0], TSynISXCodeSyn::DefaultAttributes()[0]);
}

TEST_F(SettingFormTest, ThemeButtonAppliesTheSelectedThemeAtOnce)
{
    // The stored theme is unknown, so the box shows the style in use, compared without regard to
    // case.
    WriteAll(m_folder / "Setting.ini", "[ToolBars]\nTBXThemes=NoSuchTheme\n");
    auto form = Open();
    auto *theme = Find<QComboBox>(*form, "TBXThemes");
    EXPECT_EQ(theme->currentText().compare(QApplication::style()->name(), Qt::CaseInsensitive), 0);
    theme->setCurrentText(QStringLiteral("Windows"));
    // The button applies the chosen theme through the context's callback at once, without Save.
    Find<QPushButton>(*form, "ThemeApply")->click();
    EXPECT_EQ(m_appliedTheme, QStringLiteral("Windows"));
}

// An association that cannot be written is told with its reason.
TEST_F(SettingFormTest, AFailedAssociationIsToldWithItsReason)
{
    QTemporaryDir xdg;
    // A file named "blocked" stands where the XDG folders' parent must be, so creating them fails.
    WriteAll(fs::path(xdg.path().toStdString()) / "blocked", "a file where a folder should be");
    qputenv("XDG_DATA_HOME", (xdg.path() + "/blocked/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (xdg.path() + "/blocked/config").toUtf8());
    auto form = Open();
    form->show();
    QString shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    answer.start(5);
    Find<QPushButton>(*form, "Associate_iss")->click();
    // The message is a fixed first line followed by the reason, and the size check makes sure a
    // reason follows.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("関連付けできませんでした。\n"))) << shown.toStdString();
    EXPECT_GT(shown.size(), QStringLiteral("関連付けできませんでした。\n").size());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}
