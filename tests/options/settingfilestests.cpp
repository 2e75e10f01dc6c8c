/*
 * Tests the parsers and formatters of the extra setting files (line-highlight rules, file masks
 * and synonym groups), and LoadSettings and SaveSettings, which read and write those files beside
 * Setting.ini. The parsers accept CRLF or LF line ends, and the formatters write LF. LoadSettings
 * returns a list of warnings that is empty when nothing failed.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appsettings.h"
#include "filemasks.h"
#include "linehighrules.h"
#include "loadsettings.h"
#include "synonyms.h"
#include "testfolder.h"

namespace {

TEST(LineHighRules, EachLineGivesPatternAndTwoColours)
{
    // Fields are split at tabs into a pattern and two colours. A missing field or one that is not
    // a number gives clNone, "$FF" is read as hexadecimal 255, spaces around " 12 " are ignored,
    // and fields after the third are dropped.
    const auto rules = ParseLineHighRules("abc\r\n"
                                          "^;.*\t255\t65535\t\r\n"
                                          "\r\n"
                                          "TODO\tred\t-2147483643\textra\tfields\n"
                                          "\t255\t0\t\n"
                                          "x\t\t$FF\n"
                                          "y\t 12 \t");
    const std::vector<TLineHigiItem> expected{
        {"abc", clNone, clNone},
        {"^;.*", 255, 65535},
        {"TODO", clNone, clWindow},
        {"x", clNone, 255},
        {"y", 12, clNone},
    };
    EXPECT_EQ(rules, expected) << "empty patterns are skipped: they would match every line";

    // A tab inside a pattern is written as a space so the line keeps three fields, clNone and
    // system colours are written as their numbers, and every line ends with a tab.
    EXPECT_EQ(FormatLineHighRules({{"^#", 255, 65535}, {"a\tb", clNone, clBtnFace}}),
              "^#\t255\t65535\t\na b\t536870911\t-2147483633\t\n");
    EXPECT_EQ(ParseLineHighRules(FormatLineHighRules(expected)), expected);
}

TEST(FileMasks, LinesInFileOrder)
{
    // Each line is one entry, kept as written with its semicolons.
    EXPECT_EQ(ParseFileMasks("*.iss;*.isi;\r\n*.txt\r\n"), (std::vector<std::string>{"*.iss;*.isi;", "*.txt"}));
    EXPECT_EQ(FormatFileMasks(DefaultFileMasks()), "*.iss;*.isl;*.isi;\n*.*\n");
    EXPECT_TRUE(ParseFileMasks("").empty());
}

TEST(Synonyms, LinesSplitAtEveryComma)
{
    // Empty items between commas are dropped, a line left with no items is skipped, and spaces
    // around items are kept.
    const TSynonymGroups groups = ParseSynonyms("設定,セッティング,options\r\n"
                                                "a,,b,\n"
                                                ",\n"
                                                "\n"
                                                "single\n"
                                                " x , y\n");
    const TSynonymGroups expected{{"設定", "セッティング", "options"}, {"a", "b"}, {"single"}, {" x ", " y"}};
    EXPECT_EQ(groups, expected);
    EXPECT_EQ(FormatSynonyms(expected), "設定,セッティング,options\na,b\nsingle\n x , y\n");
}

TEST(SettingFiles, LoadedWithTheSettingsInEitherEncoding)
{
    TTestFolder folder;
    WriteBytes(folder / "LineHigh.ini", "^\\[\t255\t-2147483624\t\n");
    WriteBytes(folder / "Masks.ini", "*.iss\n*.isl\n");
    // Shift_JIS: 設定,セッティング
    WriteBytes(folder / "Douitu.ini", "\x90\xDD\x92\xE8,\x83Z\x83" "b\x83" "e\x83" "B\x83\x93\x83O\r\n");
    TAppSettings settings;
    // An empty warning list means every file was read; the Shift_JIS file is expected to arrive as
    // UTF-8 text.
    EXPECT_TRUE(LoadSettings(settings, folder.Path().string()).empty());
    EXPECT_EQ(settings.LineHighRules, (std::vector<TLineHigiItem>{{"^\\[", 255, clInfoBk}}));
    EXPECT_EQ(settings.Masks, (std::vector<std::string>{"*.iss", "*.isl"}));
    EXPECT_EQ(settings.Synonyms, std::optional(TSynonymGroups{{"設定", "セッティング"}}));

    // A reload reads the files afresh: rules do not pile up, a missing list gives the defaults.
    std::filesystem::remove(folder / "Masks.ini");
    std::filesystem::remove(folder / "Douitu.ini");
    LoadSettings(settings, folder.Path().string());
    EXPECT_EQ(settings.LineHighRules.size(), 1u);
    EXPECT_EQ(settings.Masks, DefaultFileMasks());
    EXPECT_FALSE(settings.Synonyms.has_value());

    settings.Synonyms = TSynonymGroups{{"a", "b"}};
    settings.LineHighRules.push_back({"TODO", clRed, 0x00FFFF});
    ASSERT_TRUE(SaveSettings(settings, folder.Path().string()));
    // The added rule is written after the loaded one, with clRed as 255; the masks, which are
    // defaults after the reload, are written in their default form.
    EXPECT_EQ(ReadBytes(folder / "LineHigh.ini"), "^\\[\t255\t-2147483624\t\nTODO\t255\t65535\t\n");
    EXPECT_EQ(ReadBytes(folder / "Masks.ini"), "*.iss;*.isl;*.isi;\n*.*\n");
    EXPECT_EQ(ReadBytes(folder / "Douitu.ini"), "a,b\n");
}

TEST(SettingFiles, UnreadableExtraFileWarnsAndKeepsDefaults)
{
    TTestFolder folder;
    // A folder with the file's name cannot be read as a file, so loading gives one warning naming
    // it and leaves the default masks.
    std::filesystem::create_directory(folder / "Masks.ini");
    TAppSettings settings;
    const auto warnings = LoadSettings(settings, folder.Path().string());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Masks.ini"), std::string::npos);
    EXPECT_EQ(settings.Masks, DefaultFileMasks());
}

} // namespace
