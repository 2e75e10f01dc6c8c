/*
 * Tests the table of Setting.ini keys returned by SettingKeys, in which each row names a section,
 * a key, a type and a field of TAppSettings, and the loading and saving built on that table.
 * Listing flattens settings into "[Section] Key" entries, which are compared with
 * expected::Defaults. The tests check that every key reads back what was written, that malformed
 * values give defaults, that shortcut and gesture commands match without regard to case, that a
 * save keeps keys it does not know, and that an unreadable file is not overwritten.
 */
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "appsettings.h"
#include "expecteddefaults.h"
#include "fontgroup.h"
#include "inifile.h"
#include "loadsettings.h"
#include "settingkeys.h"
#include "settingstestutil.h"
#include "testfolder.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingKeys, EveryDocumentedKeyIsDeclaredWithItsDefault)
{
    EXPECT_EQ(Listing(TAppSettings()), expected::Defaults());

    TTestFolder folder;
    TAppSettings loaded;
    // A value other than the default, so the next check shows that loading from a folder without
    // Setting.ini resets it.
    loaded.eTab = 99;
    // The folder does not exist yet; loading creates it and gives no warning.
    EXPECT_TRUE(LoadSettings(loaded, folder / "Setting").empty());
    EXPECT_EQ(Listing(loaded), expected::Defaults());
    EXPECT_TRUE(fs::is_directory(folder / "Setting")) << "loading creates the settings folder";
    EXPECT_EQ(loaded.Masks, (std::vector<std::string>{"*.iss;*.isl;*.isi;", "*.*"}));
    EXPECT_FALSE(loaded.Synonyms.has_value());
    EXPECT_TRUE(loaded.LineHighRules.empty());
}

TEST(SettingKeys, EveryRowHasItsOwnField)
{
    std::set<std::string> names;
    const auto rows = SettingKeys();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Section and key are folded with FoldIniName first, so two rows that differ only in case
        // also count as duplicates.
        EXPECT_TRUE(names.insert(FoldIniName(rows[i].Section) + "/" + FoldIniName(rows[i].Key)).second)
            << rows[i].Section << ' ' << rows[i].Key;
        // Each pair of rows is compared once, which checks that no two rows point at the same
        // field.
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_FALSE(rows[i].Field == rows[j].Field) << rows[i].Key << " and " << rows[j].Key;
        // SettingKeyOf must find the row from its field and return that same row, not a copy.
        EXPECT_EQ(&SettingKeyOf(rows[i].Field), &rows[i]);
    }
}

// A Setting.ini in which every declared key holds a value other than its default.
std::string EveryKeyChanged()
{
    TIniFile ini;
    for (const auto &row : SettingKeys()) {
        // A row can give several keys, such as the keys of a font group. Bool values are flipped
        // between "0" and "1", strings that have a value get a new text with Japanese characters,
        // the font name key gets a named font, and every other value gets 7 added. A value that is
        // absent is treated as 100 and written as "107".
        for (const auto &[key, value] : SettingValues(row, TAppSettings())) {
            std::string changed;
            if (row.Type == TSettingType::Bool)
                changed = *value == "1" ? "0" : "1";
            else if (row.Type == TSettingType::String && value)
                changed = "text of " + std::string(key) + " テキスト";
            else if (key == TFontGroupKeys::Name)
                changed = "Noto Sans Mono CJK JP";
            else
                changed = std::to_string(std::stoi(value.value_or("100")) + 7);
            ini.WriteString(row.Section, key, changed);
        }
    }
    return ini.Text();
}

TEST(SettingKeys, EveryKeyIsReadWrittenAndReadAgain)
{
    TTestFolder folder;
    const std::string first = folder / "first";
    fs::create_directory(first);
    WriteBytes(first + "/Setting.ini", EveryKeyChanged());
    TAppSettings loaded;
    ASSERT_TRUE(LoadSettings(loaded, first).empty());

    const auto listing = Listing(loaded);
    // Parsing the same changed file again gives the text that each loaded value is compared with.
    const TIniFile written(EveryKeyChanged());
    for (const auto &row : SettingKeys()) {
        for (const auto &[key, value] : SettingValues(row, loaded)) {
            EXPECT_EQ(value, written.ReadValue(row.Section, key)) << row.Section << ' ' << key;
            // Every value must also differ from its default, so a field that loading left
            // untouched would be caught.
            EXPECT_NE(value, expected::Defaults().at("[" + std::string(row.Section) + "] " + std::string(key)));
        }
    }

    const std::string second = folder / "fresh/Setting";
    // Saving into a folder that does not exist creates it and its parents.
    ASSERT_TRUE(SaveSettings(loaded, second)) << "the folder and its parents are created";
    TAppSettings reloaded;
    ASSERT_TRUE(LoadSettings(reloaded, second).empty());
    auto expected = listing;
    expected["[Folder] Folder"] = ""; // written only by the file panel at exit
    EXPECT_EQ(Listing(reloaded), expected);
    // The save writes all four setting files, even where a list holds only defaults.
    for (const char *name : {"Setting.ini", "LineHigh.ini", "Masks.ini", "Douitu.ini"})
        EXPECT_TRUE(fs::is_regular_file(second + "/" + name)) << name;
}

TEST(SettingKeys, MalformedValuesGiveTheKeysDefault)
{
    struct Case
    {
        const char *section;
        const char *key;
        const char *stored;
    };
    // Each value is unreadable for its key's type or is out of range: "True" and "1.0" are not
    // accepted as booleans, and 99999999999 does not fit an int.
    const Case cases[] = {
        {"Editor", "eScrollSize", "abc"},    {"Tessarin", "NoSecList", "yes"}, {"Tessarin", "CmpSave", "True"},
        {"Ges", "eGesNinsiki", ""},          {"Editor", "GColor", "clRed"},    {"ScriptEdit", "Bool", "1.0"},
        {"Editor", "eCa", "$"},              {"BackUp", "eInverval", "99999999999"},
        {"TreeColor", "Color", "none"},      {"Editor", "FSize", "big"},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh folder, so no value from an earlier case is loaded.
        TTestFolder folder;
        WriteBytes(folder / "Setting.ini", "[" + std::string(c.section) + "]\n" + c.key + "=" + c.stored + "\n");
        TAppSettings loaded;
        EXPECT_TRUE(LoadSettings(loaded, folder.Path().string()).empty());
        // A malformed value gives no warning; the key simply keeps its default.
        EXPECT_EQ(Listing(loaded), expected::Defaults()) << c.section << ' ' << c.key << '=' << c.stored;
    }
}

TEST(SettingKeys, BoolOptionGivesTheWordsOfBooleanDirectives)
{
    struct Case
    {
        const char *stored;
        const char *trueWord;
        const char *falseWord;
    };
    // A stored 1 gives True/False and 2 gives 1/0; 0 and every other value, whether out of range
    // or not a number, give Yes/No.
    const Case cases[] = {{"0", "Yes", "No"}, {"1", "True", "False"}, {"2", "1", "0"},
                          {"7", "Yes", "No"}, {"-1", "Yes", "No"},    {"two", "Yes", "No"}};
    for (const auto &c : cases) {
        TTestFolder folder;
        // The section and key are written in lower case to show that names match without regard to
        // case.
        WriteBytes(folder / "Setting.ini", std::string("[scriptedit]\nbool=") + c.stored + "\n");
        TAppSettings loaded;
        LoadSettings(loaded, folder.Path().string());
        EXPECT_EQ(loaded.BoolTrueWord, c.trueWord) << c.stored;
        EXPECT_EQ(loaded.BoolFalseWord, c.falseWord) << c.stored;
    }
    EXPECT_EQ(TAppSettings().BoolTrueWord, "Yes");
}

TEST(SettingKeys, CommandKeysOfShortcutsAndGestures)
{
    TTestFolder folder;
    // The two Open(File) lines differ only in case and count as one command, of which the first
    // value, Ctrl+O, is kept.
    WriteBytes(folder / "Setting.ini", "[HotKey]\n"
                                       "上書き保存(ファイル)=\n"
                                       "Open(File)=Ctrl+O\n"
                                       "open(file)=Ctrl+P\n"
                                       "[Ges]\n"
                                       "EGES=0\n"
                                       "eGesNinsiki=10\n"
                                       "Open(File)=↑→\n");
    TAppSettings loaded;
    LoadSettings(loaded, folder.Path().string());
    EXPECT_EQ(loaded.HotKeys.Entries().size(), 2u);
    EXPECT_EQ(loaded.HotKeys.Find("上書き保存(ファイル)"), std::optional<std::string>(""))
        << "an empty value is kept: it removes the built-in shortcut";
    EXPECT_EQ(loaded.HotKeys.Find("OPEN(FILE)"), std::optional<std::string>("Ctrl+O"));
    EXPECT_EQ(loaded.HotKeys.Find("Close(File)"), std::nullopt);
    // EGES matches the declared key eGes despite its case, so it sets that field instead of
    // becoming a gesture.
    EXPECT_FALSE(loaded.eGes);
    EXPECT_EQ(loaded.eGesNinsiki, 10);
    ASSERT_EQ(loaded.Gestures.Entries().size(), 1u) << "declared keys of [Ges] are no commands";
    EXPECT_EQ(loaded.Gestures.Find("open(file)"), std::optional<std::string>("↑→"));

    // A shortcut set in memory must come back after a save and reload, with the loaded shortcuts
    // unchanged.
    loaded.HotKeys.Set("Close(File)", "Ctrl+W");
    ASSERT_TRUE(SaveSettings(loaded, folder.Path().string()));
    TAppSettings reloaded;
    LoadSettings(reloaded, folder.Path().string());
    EXPECT_EQ(reloaded.HotKeys, loaded.HotKeys);
    EXPECT_EQ(reloaded.Gestures, loaded.Gestures);
}

TEST(SettingKeys, SavingKeepsUnknownKeysAndTheFilerFolder)
{
    TTestFolder folder;
    const std::string path = folder / "Setting.ini";
    WriteBytes(path, "[Folder]\nFolder=/home/user/setup\n[Custom]\nK=1\n[Editor]\nUnknown=2\neTab=8\n");
    TAppSettings settings;
    LoadSettings(settings, folder.Path().string());
    EXPECT_EQ(settings.Folder, "/home/user/setup");
    EXPECT_EQ(settings.eTab, 8);
    settings.eTab = 4;
    settings.Folder = "/elsewhere";
    ASSERT_TRUE(SaveSettings(settings, folder.Path().string()));

    TIniFile saved;
    ASSERT_TRUE(saved.Load(path));
    // SaveSettings keeps the Folder value already in the file, not the one in memory; only
    // SaveFilerFolder writes that key.
    EXPECT_EQ(saved.ReadString("Folder", "Folder", ""), "/home/user/setup");
    EXPECT_EQ(saved.ReadString("Custom", "K", ""), "1");
    EXPECT_EQ(saved.ReadString("Editor", "Unknown", ""), "2");
    EXPECT_EQ(saved.ReadInteger("Editor", "eTab", 0), 4);
    EXPECT_FALSE(saved.ValueExists("ToolBars", "TBXThemes")) << "unset runtime defaults are not written";
    EXPECT_FALSE(saved.ValueExists("Editor", "FName"));

    // SaveFilerFolder rewrites only [Folder] Folder, so putting the old value back must give the
    // saved text again exactly.
    ASSERT_TRUE(SaveFilerFolder("/shown/at/exit", folder.Path().string()));
    TIniFile afterExit;
    ASSERT_TRUE(afterExit.Load(path));
    EXPECT_EQ(afterExit.ReadString("folder", "folder", ""), "/shown/at/exit");
    afterExit.WriteString("Folder", "Folder", "/home/user/setup");
    EXPECT_EQ(afterExit.Text(), saved.Text()) << "nothing else changes";
}

TEST(SettingKeys, UnreadableSettingFileGivesDefaultsAWarningAndIsNotOverwritten)
{
    TTestFolder folder;
    // A folder in place of Setting.ini makes reading fail; the warning must name the file and hold
    // the word 既定, and loading still gives defaults.
    fs::create_directory(folder / "Setting.ini");
    TAppSettings loaded;
    const auto warnings = LoadSettings(loaded, folder.Path().string());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Setting.ini"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("既定"), std::string::npos) << warnings[0];
    EXPECT_EQ(Listing(loaded), expected::Defaults());

    // After a failed read, a save is refused with a reason rather than replacing the file with
    // defaults.
    const TFileResult saved = SaveSettings(loaded, folder.Path().string());
    EXPECT_FALSE(saved.Ok);
    EXPECT_FALSE(saved.Reason.empty());
    EXPECT_FALSE(fs::exists(folder / "LineHigh.ini")) << "nothing is written after a refusal";
    EXPECT_FALSE(SaveFilerFolder("/x", folder.Path().string()).Ok);
}

TEST(SettingKeys, HostileSettingFileLoadsWithoutHarm)
{
    TTestFolder folder;
    std::string bytes = "[Editor]\neTab=6\n";
    // 300000 bytes follow the first eTab; 7919 is odd, so the pattern steps through all 256 byte
    // values, control characters, brackets and equals signs included.
    for (unsigned i = 0; i < 300000; ++i)
        bytes += static_cast<char>(i * 7919u % 256u);
    // The test expects the first value, 6, to stand against the later eTab=9 in a second [Editor].
    // An eIndent of 1 MiB of digits overflows and is expected back as 2.
    bytes += "\n[Editor]\neTab=9\neIndent=" + std::string(1 << 20, '9') + "\n";
    WriteBytes(folder / "Setting.ini", bytes);
    TAppSettings loaded;
    EXPECT_TRUE(LoadSettings(loaded, folder.Path().string()).empty());
    EXPECT_EQ(loaded.eTab, 6);
    EXPECT_EQ(loaded.eIndent, 2);
}

TEST(FontGroup, MissingKeysKeepTheFontsOwnValues)
{
    const TIniFile ini("[Editor]\nFName=Noto Sans Mono CJK JP\nFSize=12\nFStyle=bold\n");
    TFontSpec font{"Monospace", clRed, 128, 10, fsItalic};
    // The section name matches without regard to case. Keys absent from the section keep the
    // font's own values, and FStyle=bold, which is not a number, keeps fsItalic.
    ReadFontGroup(ini, "editor", font);
    EXPECT_EQ(font, (TFontSpec{"Noto Sans Mono CJK JP", clRed, 128, 12, fsItalic}));

    TIniFile written;
    // Keys are written in the order FName, FColor, FCharset, FSize, FStyle; clBlue is written as
    // 16711680, fsBold | fsUnderline as 5, and the section ends with an empty line.
    WriteFontGroup(written, "TreeColor", TFontSpec{"Sans", clBlue, 1, 9, fsBold | fsUnderline});
    EXPECT_EQ(written.Text(), "[TreeColor]\nFName=Sans\nFColor=16711680\nFCharset=1\nFSize=9\nFStyle=5\n\n");
}

} // namespace
