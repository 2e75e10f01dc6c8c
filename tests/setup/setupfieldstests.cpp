/*
 * Checks the directive tables SetupFields, LangOptionsFields and PrivateFields: their sizes, that
 * no name repeats within a table when case is ignored, where the first two begin and end, and the
 * kind, tab and defaults of sampled rows. The parameterized suite finds each sample by name
 * through FindFieldIndex before reading it. The remaining tests cover colour and version-list
 * data, the private keys, and which texts AcceptsChoiceText takes for a Choice field, every Choice
 * default included.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scriptstrings.h"
#include "setupfields.h"

namespace {

TEST(SetupFields, PagesHoldTheirDirectivesOnceEachInWriteOrder)
{
    // The counts pin each table's length exactly, so adding or dropping a directive must change
    // them here too.
    EXPECT_EQ(SetupFields().size(), 107u);
    EXPECT_EQ(LangOptionsFields().size(), 11u);
    EXPECT_EQ(PrivateFields().size(), 3u);
    // fields copies each table in turn and seen is made anew for it, so a name may appear in two
    // tables but only once within one.
    for (const auto fields : {SetupFields(), LangOptionsFields(), PrivateFields()}) {
        std::set<std::string> seen;
        for (const auto &field : fields) {
            std::string key(field.Name);
            // Lower-casing the key makes the check ignore case, so AppName and appname would
            // clash; the unsigned char cast keeps std::tolower defined for bytes above 127.
            for (auto &c : key)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // insert gives false in second for a key already in the set, and the message names the
            // field.
            EXPECT_TRUE(seen.insert(key).second) << field.Name;
        }
    }
    EXPECT_EQ(SetupFields().front().Name, "AppName");
    EXPECT_EQ(SetupFields().back().Name, "ShowTasksTreeLines");
    EXPECT_EQ(LangOptionsFields().front().Name, "LanguageName");
    EXPECT_EQ(LangOptionsFields().back().Name, "CopyrightFontSize");
}

// One expected row: a directive and the Kind, Tab, DefaultChecked and DefaultText its entry in
// SetupFields must have.
struct FieldRow
{
    const char *name;
    TFieldKind kind;
    const char *tab;
    bool defaultChecked;
    const char *defaultText;
};

// Prints a row as its name alone when googletest reports a failed case.
void PrintTo(const FieldRow &row, std::ostream *os)
{
    *os << row.name;
}

class SetupFieldRows : public testing::TestWithParam<FieldRow>
{
};

TEST_P(SetupFieldRows, MatchesTheForm)
{
    const auto &row = GetParam();
    const int index = FindFieldIndex(SetupFields(), row.name);
    // FindFieldIndex gives -1 for an unknown name, as PrivateSectionKeys shows, so this assert
    // ends the case before that index is used.
    ASSERT_GE(index, 0);
    const auto &field = SetupFields()[index];
    EXPECT_EQ(field.Kind, row.kind);
    EXPECT_EQ(field.Tab, row.tab);
    EXPECT_EQ(field.DefaultChecked, row.defaultChecked);
    EXPECT_EQ(field.DefaultText, row.defaultText);
}

// The name generator calls each case after its directive, so a failure reads as, for example,
// Spots/SetupFieldRows.MatchesTheForm/Compression.
INSTANTIATE_TEST_SUITE_P(
    Spots, SetupFieldRows,
    testing::Values(FieldRow{"OutputManifestFile", TFieldKind::Text, "基本情報", false, ""},
                    FieldRow{"UsePreviousUserInfo", TFieldKind::YesNo, "インストーラー", true, ""},
                    FieldRow{"TimeStampsInUTC", TFieldKind::YesNo, "インストーラー", false, ""},
                    FieldRow{"ShowLanguageDialog", TFieldKind::Choice, "インストーラー", false, "yes"},
                    FieldRow{"OnlyBelowVersion", TFieldKind::VersionPair, "インストーラー", false, ""},
                    FieldRow{"TimeStampRounding", TFieldKind::Choice, "インストーラー", false, "0"},
                    FieldRow{"TouchDate", TFieldKind::Choice, "インストーラー", false, "current"},
                    FieldRow{"Uninstallable", TFieldKind::YesNo, "アンインストーラー", true, ""},
                    FieldRow{"UninstallLogMode", TFieldKind::Choice, "アンインストーラー", false, "append"},
                    FieldRow{"AppModifyPath", TFieldKind::Text, "情報", false, ""},
                    FieldRow{"RestartIfNeededByRun", TFieldKind::YesNo, "フラグ", true, ""},
                    FieldRow{"DirExistsWarning", TFieldKind::Choice, "フラグ", false, "auto"},
                    FieldRow{"DisableStartupPrompt", TFieldKind::YesNo, "ダイアログ", true, ""},
                    FieldRow{"Compression", TFieldKind::Choice, "分割、その他", false, "lzma"},
                    FieldRow{"InternalCompressLevel", TFieldKind::Choice, "分割、その他", false, "normal"},
                    FieldRow{"SlicesPerDisk", TFieldKind::Text, "分割、その他", false, ""},
                    FieldRow{"BackColor2", TFieldKind::Colour, "インターフェイス", false, ""},
                    FieldRow{"WindowStartMaximized", TFieldKind::YesNo, "インターフェイス", true, ""},
                    FieldRow{"WizardImageStretch", TFieldKind::YesNo, "インターフェイス", false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SetupFields, ColourRulesAndVersionLists)
{
    const auto fields = SetupFields();
    // Of these three colour fields only WizardImageBackColor has RemoveWhenNone set.
    EXPECT_FALSE(fields[FindFieldIndex(fields, "BackColor")].RemoveWhenNone);
    EXPECT_FALSE(fields[FindFieldIndex(fields, "BackColor2")].RemoveWhenNone);
    EXPECT_TRUE(fields[FindFieldIndex(fields, "WizardImageBackColor")].RemoveWhenNone);
    const auto &minVersion = fields[FindFieldIndex(fields, "MinVersion")];
    // MinVersion keeps two lists: Entries with 9 items starting with an empty one, and Entries2
    // with 7.
    ASSERT_EQ(minVersion.Entries.size(), 9u);
    EXPECT_EQ(minVersion.Entries.front(), "");
    EXPECT_EQ(minVersion.Entries.back(), "4.9.3000");
    ASSERT_EQ(minVersion.Entries2.size(), 7u);
    EXPECT_EQ(minVersion.Entries2.back(), "5.02.3790");
    EXPECT_EQ(fields[FindFieldIndex(fields, "Compression")].Entries.size(), 32u); // with the six lzma2 values
}

TEST(SetupFields, EveryChoiceDefaultIsOneOfItsEntries)
{
    for (const auto &field : SetupFields()) {
        if (field.Kind == TFieldKind::Choice) {
            // A Choice default that AcceptsChoiceText turns down fails with the field's name, so
            // any table edit must keep defaults among the accepted texts.
            EXPECT_TRUE(AcceptsChoiceText(field, field.DefaultText)) << field.Name;
        }
    }
}

TEST(SetupFields, PrivateSectionKeys)
{
    const auto fields = PrivateFields();
    EXPECT_EQ(fields[0].Name, "Deploy");
    EXPECT_EQ(fields[1].Name, "RovIdurEde");
    EXPECT_EQ(fields[1].Kind, TFieldKind::YesNo);
    EXPECT_FALSE(fields[1].DefaultChecked);
    EXPECT_EQ(fields[2].Name, "RovIdurEdeDeploy");
    // Lookup ignores case, so the lower-case name still finds index 2, while a SetupFields name is
    // not found here and gives -1.
    EXPECT_EQ(FindFieldIndex(fields, "rovidurededeploy"), 2);
    EXPECT_EQ(FindFieldIndex(fields, "AppName"), -1);
}

TEST(SetupFields, ChoiceTextAcceptance)
{
    const auto fields = SetupFields();
    const auto &field = [&](const char *name) -> const TFieldDef & { return fields[FindFieldIndex(fields, name)]; };
    struct Case
    {
        const char *field;
        const char *text;
        bool accepted;
    };
    // Compression takes mixed case, a level after a slash and an empty text; TouchTime takes
    // hh:mm, hh:mm:ss or current; TouchDate takes only dashes between the digits;
    // TimeStampRounding takes any text.
    const Case cases[] = {
        {"Compression", "LZMA/Ultra", true},  {"Compression", "zip/9", true},    {"Compression", "lzma3", false},
        {"Compression", "", true},            {"PrivilegesRequired", "admin", true},
        {"PrivilegesRequired", "root", false}, {"TouchTime", "12:30", true},      {"TouchTime", "12:30:05", true},
        {"TouchTime", "1230", false},         {"TouchTime", "ab:cd", false},     {"TouchTime", "current", true},
        {"TouchDate", "2024-01-31", true},    {"TouchDate", "2024/01/31", false}, {"TouchDate", "YYYY-MM-DD", false},
        {"Compression", "lzma2/ultra64", true}, {"PrivilegesRequired", "Lowest", true},
        {"DiskClusterSize", "4096", true},    {"TimeStampRounding", "anything", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AcceptsChoiceText(field(c.field), c.text), c.accepted) << c.field << '=' << c.text;
}

} // namespace
