/*
 * Exercises the binding between a page model and a script's lines. LoadPage reads a section's
 * directives into field values, the Edit methods change values and mark fields, and CommitPage
 * writes only the marked fields back and reports whether any line changed. Fixture ties one line
 * list to one page and loads in its constructor, so each test starts from the read state. The
 * tests cover defaults, the reading rule of each field kind, byte-exact output when nothing is
 * edited, writing per kind, creating and removing sections, and the language-options and private
 * pages.
 */
#include <gtest/gtest.h>

#include <string>

#include "colornames.h"
#include "linelist.h"
#include "setupbinding.h"

namespace {

// Lines joined with LF, so that expectations read like the fixtures.
std::string Joined(const TStringLineList &lines)
{
    std::string text;
    // Every line gets a trailing LF, the last one too, so an empty list yields an empty string.
    for (const auto &line : lines.Lines())
        text += line + "\n";
    return text;
}

struct Fixture
{
    // LoadPage runs in the body and names this->page because the parameter of the same name has
    // already been moved from by then.
    explicit Fixture(std::string_view text, TSetupPage page = MakeSetupPage())
        : lines(text), page(std::move(page))
    {
        LoadPage(this->page, lines);
    }

    int Field(std::string_view name) const
    {
        // IndexOf's result is returned unchanged. A name that is not found records a failed
        // expectation but still yields the negative index.
        const int index = page.IndexOf(name);
        EXPECT_GE(index, 0) << name;
        return index;
    }
    const TFieldValue &operator[](std::string_view name) const { return page.Value(Field(name)); }
    // The words argument chooses the yes/no spelling. By the tests below, newSecCode places a
    // newly created section at the end of the file instead of before [Code].
    bool Commit(const TBoolWords &words = {}, bool newSecCode = false)
    {
        return CommitPage(page, lines, words, newSecCode);
    }
    std::string Text() const { return Joined(lines); }

    TStringLineList lines;
    TSetupPage page;
};

TEST(SetupPageReset, FieldsTakeTheirDefaults)
{
    Fixture f("[Setup]\nAppName=X\nEncryption=yes\nCompression=zip\nBackColor=clRed\n");
    // Reset ignores the loaded lines and leaves nothing marked: yes/no fields take their default
    // check, choices their default word, and version pairs and colours become empty.
    ResetSetupPage(f.page);
    EXPECT_EQ(f["AppName"].Text, "");
    EXPECT_TRUE(f["UsePreviousAppDir"].Checked);
    EXPECT_FALSE(f["Encryption"].Checked);
    EXPECT_EQ(f["Compression"].Text, "lzma");
    EXPECT_EQ(f["InternalCompressLevel"].Text, "normal");
    EXPECT_EQ(f["DiskClusterSize"].Text, "0");
    EXPECT_EQ(f["TimeStampRounding"].Text, "0");
    EXPECT_EQ(f["PrivilegesRequired"].Text, "none");
    EXPECT_EQ(f["MinVersion"].Text, "");
    EXPECT_EQ(f["MinVersion"].Text2, "");
    EXPECT_FALSE(f["BackColor"].Colour.has_value());
    EXPECT_FALSE(f.page.AnyChanged());
}

TEST(SetupPageRead, EachKindByItsRule)
{
    Fixture f("[Setup]\n"
              "AppName = My App \n"
              "Encryption= Yes \n"
              "Uninstallable=not IsTaskSelected('portable')\n"
              "DisableDirPage=auto\n"
              "SolidCompression=1\n"
              "AllowNoIcons=TRUE\n"
              "CreateAppDir=no\n"
              "Compression=lzma2/max\n"
              "MinVersion=4.0,5.0\n"
              "OnlyBelowVersion=6.1\n"
              "BackColor=clNavy\n"
              "BackColor2=$00123456\n"
              "WizardImageBackColor=teal\n"
              "; AppVersion=commented\n"
              "appversion=1.0\n"
              "AppVersion=2.0\n"
              "UnknownKey=kept\n");
    // Text keeps everything after '=', spaces included, while spaces around the key are ignored.
    EXPECT_EQ(f["AppName"].Text, " My App ");
    EXPECT_TRUE(f["Encryption"].Checked);
    // An expression or the word auto is not a yes word, so these read as unchecked; Yes with
    // spaces, 1 and TRUE all read as checked.
    EXPECT_FALSE(f["Uninstallable"].Checked);
    EXPECT_FALSE(f["DisableDirPage"].Checked);
    EXPECT_TRUE(f["SolidCompression"].Checked);
    EXPECT_TRUE(f["AllowNoIcons"].Checked);
    EXPECT_FALSE(f["CreateAppDir"].Checked);
    EXPECT_EQ(f["Compression"].Text, "lzma2/max");
    // The pair splits at the comma into Text and Text2. The one-part value 6.1 below leaves both
    // halves empty.
    EXPECT_EQ(f["MinVersion"].Text, "4.0");
    EXPECT_EQ(f["MinVersion"].Text2, "5.0");
    EXPECT_EQ(f["OnlyBelowVersion"].Text, "");
    EXPECT_EQ(f["OnlyBelowVersion"].Text2, "");
    EXPECT_EQ(f["BackColor"].Colour, 0x800000u);
    EXPECT_EQ(f["BackColor2"].Colour, 0x123456u);
    // teal is not a colour spelling, so the picker stays empty.
    EXPECT_FALSE(f["WizardImageBackColor"].Colour.has_value());
    // The commented line is skipped, and of the lines naming the key the last one is shown.
    EXPECT_EQ(f["AppVersion"].Text, "2.0");
    EXPECT_FALSE(f.page.AnyChanged());
}

TEST(SetupPageRead, ConditionalBlocksAndOtherSectionsAreNotRead)
{
    // A line before any header, one inside a conditional block and one under another section
    // header all leave their fields empty.
    Fixture f("AppName=before any section\n"
              "[Setup]\n"
              "#ifdef PORTABLE\n"
              "AppName=Portable\n"
              "#endif\n"
              "AppPublisher=Me\n"
              "[Files]\n"
              "AppVersion=9\n");
    EXPECT_EQ(f["AppName"].Text, "");
    EXPECT_EQ(f["AppPublisher"].Text, "Me");
    EXPECT_EQ(f["AppVersion"].Text, "");
}

TEST(SetupPageRead, ClNoneLeavesThePickerEmpty)
{
    Fixture f("[Setup]\nWizardImageBackColor=clNone\n");
    EXPECT_FALSE(f["WizardImageBackColor"].Colour.has_value());
}

// What used to be lost merely by visiting the page and leaving it.
TEST(SetupPageCommit, LeavingWithoutEditsKeepsEveryByte)
{
    // Each of these lines would be shown differently from how it is spelled: a spaced key, an
    // expression, auto, an invalid colour, a one-part version and clNone. Rewriting any of them
    // would alter bytes.
    const std::string script = "; header comment\n"
                               "[Setup]   ; trailing comment\n"
                               "AppName = Spaced \n"
                               "Uninstallable=not IsTaskSelected('portable')\n"
                               "DisableDirPage=auto\n"
                               "Compression=lzma\n"
                               "UsePreviousAppDir=yes\n"
                               "BackColor=garbage\n"
                               "OnlyBelowVersion=6.1\n"
                               "WizardImageBackColor=clNone\n"
                               "PrivilegesRequired=lowest\n"
                               "\n"
                               "[Tessarin]\n"
                               "[Code]\n";
    // All three pages commit without edits over the same text. Each must report no change and keep
    // every byte, including the section the private page owns.
    for (auto page : {MakeSetupPage(), MakeLangOptionsPage(), MakePrivatePage()}) {
        Fixture f(script, std::move(page));
        EXPECT_FALSE(f.Commit());
        EXPECT_EQ(f.Text(), script) << f.page.Header();
    }
}

TEST(SetupPageCommit, EditingBackToTheShownValueMarksNothing)
{
    Fixture f("[Setup]\nAppName=A\nEncryption=yes\nBackColor=clRed\nMinVersion=4.0,5.0\n");
    // Each edit sets the value already shown. 0x0000FF is clRed, and ColourNone on an empty picker
    // counts as empty, so no field is marked.
    f.page.EditText(f.Field("AppName"), "A");
    f.page.EditChecked(f.Field("Encryption"), true);
    f.page.EditColour(f.Field("BackColor"), 0x0000FFu);
    f.page.EditVersion(f.Field("MinVersion"), "4.0", "5.0");
    f.page.EditColour(f.Field("WizardImageBackColor"), ColourNone);
    EXPECT_FALSE(f.page.AnyChanged());
}

// Only the edited directive moves; explicit defaults and expressions around it stay.
TEST(SetupPageCommit, OnlyTheEditedDirectiveIsWritten)
{
    Fixture f("[Setup]\n"
              "AppName=Old\n"
              "Uninstallable=not IsTaskSelected('portable')\n"
              "DisableDirPage=auto\n"
              "Compression=lzma\n");
    f.page.EditText(f.Field("AppName"), "New");
    // Commit returns true and clears the marks afterwards.
    EXPECT_TRUE(f.Commit());
    EXPECT_EQ(f.Text(), "[Setup]\n"
                        "AppName=New\n"
                        "Uninstallable=not IsTaskSelected('portable')\n"
                        "DisableDirPage=auto\n"
                        "Compression=lzma\n");
    EXPECT_FALSE(f.page.AnyChanged());
}

TEST(SetupPageCommit, ChangeOfEqualLengthStillCountsAsModified)
{
    Fixture f("[Setup]\nAppName=abc\n");
    // Change is detected by content, so a replacement of the same length is still written.
    f.page.EditText(f.Field("AppName"), "xyz");
    EXPECT_TRUE(f.Commit());
    EXPECT_EQ(f.Text(), "[Setup]\nAppName=xyz\n");
}

// before and after are the section body between the [Setup] header and a trailing "; end" line,
// which shows where inserts and removals land. boolOption is passed to TBoolWords::FromOption to
// pick the yes/no spelling.
struct WriteCase
{
    const char *name;
    const char *before; // section content under "[Setup]"
    void (*edit)(Fixture &);
    const char *after; // section content under "[Setup]"
    int boolOption = 0;
};

// gtest prints a parameter through PrintTo, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.name;
}

class SetupPageWrite : public testing::TestWithParam<WriteCase>
{
};

TEST_P(SetupPageWrite, WritesTheEditedFieldByItsKind)
{
    const auto &c = GetParam();
    Fixture f(std::string("[Setup]\n") + c.before + "; end\n");
    c.edit(f);
    // Commit's return value is ignored here; only the resulting text is compared.
    f.Commit(TBoolWords::FromOption(c.boolOption));
    EXPECT_EQ(f.Text(), std::string("[Setup]\n") + c.after + "; end\n");
}

// By these cases, option 0 writes Yes, 1 writes True, and 2 writes the digit form, 0 for false. A
// value at the field's default deletes its line, and a missing key is inserted directly under the
// header. Clearing BackColor keeps its line, while clearing WizardImageBackColor removes it. An
// unedited one-part version line is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SetupPageWrite,
    testing::Values(
        WriteCase{"TextKeepsTheKeySpelling", "App Name  =Old\n",
                  [](Fixture &f) { f.page.EditText(f.Field("AppName"), "New"); }, "App Name  =New\n"},
        WriteCase{"TextClearedIsRemoved", "AppName=Old\nAppId=X\n",
                  [](Fixture &f) { f.page.EditText(f.Field("AppName"), ""); }, "AppId=X\n"},
        WriteCase{"TextMissingGoesUnderTheHeader", "AppId=X\n",
                  [](Fixture &f) { f.page.EditText(f.Field("AppVersion"), "1.4.2"); }, "AppVersion=1.4.2\nAppId=X\n"},
        WriteCase{"YesNoAwayFromDefault", "",
                  [](Fixture &f) { f.page.EditChecked(f.Field("Encryption"), true); }, "Encryption=Yes\n"},
        WriteCase{"YesNoWithBoolOptionOne", "",
                  [](Fixture &f) { f.page.EditChecked(f.Field("Encryption"), true); }, "Encryption=True\n", 1},
        WriteCase{"YesNoWithBoolOptionTwo", "",
                  [](Fixture &f) { f.page.EditChecked(f.Field("CreateAppDir"), false); }, "CreateAppDir=0\n", 2},
        WriteCase{"YesNoBackToDefaultIsRemoved", "Encryption=yes\nAppId=X\n",
                  [](Fixture &f) { f.page.EditChecked(f.Field("Encryption"), false); }, "AppId=X\n"},
        WriteCase{"YesNoExpressionReplacedWhenEdited", "Uninstallable=not IsTaskSelected('p')\n",
                  [](Fixture &f) { f.page.EditChecked(f.Field("Uninstallable"), true); }, ""},
        WriteCase{"ChoiceWritten", "Compression=lzma\n",
                  [](Fixture &f) { f.page.EditText(f.Field("Compression"), "zip/9"); }, "Compression=zip/9\n"},
        WriteCase{"ChoiceAtDefaultInAnyCaseIsRemoved", "Compression=zip\n",
                  [](Fixture &f) { f.page.EditText(f.Field("Compression"), "LZMA"); }, ""},
        WriteCase{"VersionPairJoined", "",
                  [](Fixture &f) { f.page.EditVersion(f.Field("MinVersion"), "4.0", ""); }, "MinVersion=4.0,\n"},
        WriteCase{"VersionPairEmptiedIsRemoved", "MinVersion=4.0,5.0\n",
                  [](Fixture &f) { f.page.EditVersion(f.Field("MinVersion"), "", ""); }, ""},
        WriteCase{"OnePartVersionKeptWhileAnotherFieldIsEdited", "OnlyBelowVersion=6.1\n",
                  [](Fixture &f) { f.page.EditText(f.Field("AppId"), "X"); }, "AppId=X\nOnlyBelowVersion=6.1\n"},
        WriteCase{"ColourByName", "BackColor=$00FF0000\n",
                  [](Fixture &f) { f.page.EditColour(f.Field("BackColor"), 0x808000u); }, "BackColor=clTeal\n"},
        WriteCase{"ColourAsHex", "",
                  [](Fixture &f) { f.page.EditColour(f.Field("WizardImageBackColor"), 0x102030u); },
                  "WizardImageBackColor=$00102030\n"},
        WriteCase{"BackColorNoneLeavesItsLine", "BackColor=clRed\n",
                  [](Fixture &f) { f.page.EditColour(f.Field("BackColor"), std::nullopt); }, "BackColor=clRed\n"},
        WriteCase{"WizardImageBackColorNoneIsRemoved", "WizardImageBackColor=clRed\n",
                  [](Fixture &f) { f.page.EditColour(f.Field("WizardImageBackColor"), std::nullopt); }, ""},
        WriteCase{"MissingFieldsLandInReverseWriteOrder", "",
                  [](Fixture &f) {
                      // Both keys are absent and each goes right under the header, so
                      // ShowTasksTreeLines ending up first means it was written after AppName.
                      f.page.EditText(f.Field("AppName"), "A");
                      f.page.EditChecked(f.Field("ShowTasksTreeLines"), true);
                  },
                  "ShowTasksTreeLines=Yes\nAppName=A\n"},
        WriteCase{"UneditedDefaultsSurviveBesideAnEdit", "Compression=lzma\nCreateAppDir=yes\n",
                  [](Fixture &f) { f.page.EditText(f.Field("AppName"), "A"); },
                  "AppName=A\nCompression=lzma\nCreateAppDir=yes\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SetupPageCommit, KeyInsideConditionalBlockGetsANewLineOutsideIt)
{
    Fixture f("[Setup]\n"
              "#ifdef PORTABLE\n"
              "AppName=Portable\n"
              "#endif\n");
    // The only AppName line sits inside the conditional block, so the field reads empty and counts
    // as absent. The edit inserts a fresh line under the header and leaves the block intact.
    EXPECT_EQ(f["AppName"].Text, "");
    f.page.EditText(f.Field("AppName"), "Mine");
    f.Commit();
    EXPECT_EQ(f.Text(), "[Setup]\n"
                        "AppName=Mine\n"
                        "#ifdef PORTABLE\n"
                        "AppName=Portable\n"
                        "#endif\n");
}

TEST(SetupPageCommit, SectionEmptiedByEditsLosesItsHeader)
{
    // Both directives return to their defaults, so their lines go. The section is then empty, and
    // its header and the blank line after it are removed as well.
    Fixture f("[Setup]\nCompression=zip\nEncryption=yes\n\n[Files]\nSource: a\n");
    f.page.EditText(f.Field("Compression"), "lzma");
    f.page.EditChecked(f.Field("Encryption"), false);
    EXPECT_TRUE(f.Commit());
    EXPECT_EQ(f.Text(), "[Files]\nSource: a\n");
}

TEST(SetupPageCommit, UneditedEmptySectionKeepsItsHeader)
{
    Fixture f("[Setup]\n\n[Files]\nSource: a\n");
    // An empty section that nobody edited keeps its header.
    EXPECT_FALSE(f.Commit());
    EXPECT_EQ(f.Text(), "[Setup]\n\n[Files]\nSource: a\n");
}

TEST(SetupPageCommit, MissingSectionIsCreatedOnlyForAValueToWrite)
{
    {
        Fixture f("[Files]\nSource: a\n[Code]\nbegin end.\n");
        f.page.EditText(f.Field("AppName"), "A");
        EXPECT_TRUE(f.Commit());
        // Without newSecCode the new section is placed before [Code], with a blank line on each
        // side.
        EXPECT_EQ(f.Text(), "[Files]\nSource: a\n\n[Setup]\nAppName=A\n\n[Code]\nbegin end.\n");
    }
    {
        Fixture f("[Files]\nSource: a\n[Code]\nbegin end.\n");
        f.page.EditText(f.Field("AppName"), "A");
        EXPECT_TRUE(f.Commit({}, true));
        // With newSecCode the section is appended after the last line instead.
        EXPECT_EQ(f.Text(), "[Files]\nSource: a\n[Code]\nbegin end.\n\n[Setup]\nAppName=A\n");
    }
    {
        // Edits that only remove have nothing to act on.
        Fixture f("[Files]\nSource: a\n");
        // Each field ends at its default, so nothing is written and no section is created.
        f.page.EditChecked(f.Field("Encryption"), true);
        f.page.EditChecked(f.Field("Encryption"), false);
        f.page.EditColour(f.Field("BackColor"), 0xFFu);
        f.page.EditColour(f.Field("BackColor"), std::nullopt);
        EXPECT_FALSE(f.Commit());
        EXPECT_EQ(f.Text(), "[Files]\nSource: a\n");
    }
}

TEST(LangOptionsPage, ReadsAndWritesItsTextFields)
{
    Fixture f("[LangOptions]\nLanguageName=English\nDialogFontSize= 8\n[Messages]\nX=y\n", MakeLangOptionsPage());
    EXPECT_EQ(f["LanguageName"].Text, "English");
    // The leading space of the unedited DialogFontSize survives. Clearing LanguageName deletes its
    // line, and the new DialogFontName goes under the header.
    EXPECT_EQ(f["DialogFontSize"].Text, " 8");
    f.page.EditText(f.Field("DialogFontName"), "MS UI Gothic");
    f.page.EditText(f.Field("LanguageName"), "");
    f.Commit();
    EXPECT_EQ(f.Text(), "[LangOptions]\nDialogFontName=MS UI Gothic\nDialogFontSize= 8\n[Messages]\nX=y\n");
}

TEST(PrivatePage, BuildStepKeys)
{
    Fixture f("[Setup]\nAppName=A\n\n[Code]\n", MakePrivatePage());
    EXPECT_FALSE(f["RovIdurEde"].Checked);
    f.page.EditText(f.Field("Deploy"), "C:\\Deploy");
    f.page.EditChecked(f.Field("RovIdurEde"), true);
    f.page.EditText(f.Field("RovIdurEdeDeploy"), "out.zip");
    f.Commit();
    // This page's fields live in their own section, which is created before [Code] with blank
    // lines around it, each new key being inserted under its header.
    EXPECT_EQ(f.Text(), "[Setup]\nAppName=A\n\n[Tessarin]\nRovIdurEdeDeploy=out.zip\nRovIdurEde=Yes\nDeploy=C:\\Deploy\n\n"
                        "[Code]\n");

    // A fresh page over the committed text checks that the written lines read back. Clearing all
    // three fields then removes the whole section together with its blank line.
    Fixture again(f.Text(), MakePrivatePage());
    EXPECT_TRUE(again["RovIdurEde"].Checked);
    EXPECT_EQ(again["Deploy"].Text, "C:\\Deploy");
    again.page.EditChecked(again.Field("RovIdurEde"), false);
    again.page.EditText(again.Field("Deploy"), "");
    again.page.EditText(again.Field("RovIdurEdeDeploy"), "");
    again.Commit();
    EXPECT_EQ(again.Text(), "[Setup]\nAppName=A\n\n[Code]\n");
}

} // namespace
