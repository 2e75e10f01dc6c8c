/*
 * Tests reading and writing the colour files, a bracketed-section text with one section per
 * attribute name holding Background, Foreground and Style lines. A fixture gives each test an
 * empty folder under the test home and restores its write permission before removing it. Tests
 * cover the default text, save-then-load round trips, lenient parsing where bad or unknown entries
 * leave values as they were, a byte order mark and Shift_JIS input, keeping other content on save,
 * and the status and reason returned when loading or saving fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "innosyn.h"
#include "isxcodesyn.h"
#include "synfile.h"
#include "testhome.h"

namespace {

namespace fs = std::filesystem;

class ColourFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::path(TestHome()) / "colours";
        // Clearing first means leftovers from an earlier failed run cannot change a test's result.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // One test makes the folder read-only; write permission is restored before removal, and
        // the error_code overloads keep cleanup from throwing.
        fs::permissions(m_dir, fs::perms::owner_all, ignored);
        fs::remove_all(m_dir, ignored);
    }

    std::string PathOf(std::string_view name) const { return (m_dir / name).string(); }

    static void Write(const std::string &path, std::string_view bytes)
    {
        // Binary mode writes the exact bytes, so CR, LF and encoding cases reach the file
        // unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file byte for byte, with no line-end translation.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_dir;
};

TEST_F(ColourFileTest, DefaultsAsWritten)
{
    // Colours go out as signed decimal with red in the low byte; no colour is 536870911.
    const std::string script = SynText(TSynInnoSyn::DefaultAttributes());
    // Comment and Identifier must be the first two sections, written exactly with CR LF line ends
    // and a blank line after each section.
    EXPECT_EQ(script.substr(0, script.find("[Illegal Char]")),
              "[Comment]\r\nBackground=536870911\r\nForeground=32768\r\nStyle=0\r\n\r\n"
              "[Identifier]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=0\r\n\r\n");
    for (std::string_view section : {
             "[Reserved Word]\r\nBackground=536870911\r\nForeground=9125192\r\nStyle=1\r\n",
             "[Number]\r\nBackground=536870911\r\nForeground=128\r\nStyle=0\r\n",
             "[String]\r\nBackground=536870911\r\nForeground=128\r\nStyle=1\r\n",
             "[Preprocessor]\r\nBackground=536870911\r\nForeground=32896\r\nStyle=1\r\n",
             "[Section]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=1\r\n",
             "[Directive]\r\nBackground=536870911\r\nForeground=255\r\nStyle=0\r\n",
         })
        EXPECT_NE(script.find(section), std::string::npos) << section;

    const std::string code = SynText(TSynISXCodeSyn::DefaultAttributes());
    for (std::string_view section : {
             "[Comment]\r\nBackground=536870911\r\nForeground=32768\r\nStyle=2\r\n",
             "[Preprocessor]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=2\r\n",
             "[Hexadecimal]\r\nBackground=536870911\r\nForeground=16711680\r\nStyle=1\r\n",
             "[Character]\r\nBackground=536870911\r\nForeground=16711680\r\nStyle=0\r\n",
             "[Event function]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=1\r\n",
         })
        EXPECT_NE(code.find(section), std::string::npos) << section;

    // Every attribute is written, in creation order.
    std::vector<std::string> names;
    // Collects each bracketed section name in file order; values are plain numbers, so every '['
    // starts a section header.
    for (size_t pos = code.find('['); pos != std::string::npos; pos = code.find('[', pos + 1))
        names.push_back(code.substr(pos + 1, code.find(']', pos) - pos - 1));
    // Fifteen sections for the code highlighter, in the order its table creates them.
    const std::vector<std::string> expected = {"Assembler", "Comment",   "Preprocessor", "Identifier", "Reserved Word",
                                               "Number",    "Float",     "Hexadecimal",  "Space",      "String",
                                               "Character", "Symbol",    "Constant",     "Directive",  "Event function"};
    EXPECT_EQ(names, expected);
}

TEST_F(ColourFileTest, SaveAndLoadRoundTrip)
{
    // The same checks run for both highlighters' tables.
    for (auto defaults : {TSynInnoSyn::DefaultAttributes(), TSynISXCodeSyn::DefaultAttributes()}) {
        TSynAttributes changed = defaults;
        for (int i = 0; i < changed.Count(); ++i) {
            changed[i].Foreground = SynRgb(i, 2 * i, 255 - i);
            // Even indexes get the negative system colour value and odd ones the no-colour value,
            // so both kinds of special value must survive the round trip.
            changed[i].Background = i % 2 ? clSynNone : -2147483633; // a system colour
            // Covers every four-bit style combination across the indexes.
            changed[i].Style = i % 16;
        }
        const std::string path = PathOf(InnoSynFileName);
        ASSERT_TRUE(SaveSynFile(path, changed).Ok());
        // Starts from the defaults, so equality proves every changed field was read back from the
        // file.
        TSynAttributes loaded = defaults;
        ASSERT_TRUE(LoadSynFile(path, loaded).Ok());
        EXPECT_EQ(loaded, changed);
    }
}

TEST_F(ColourFileTest, WhatTheFileDoesNotSayStaysAsItWas)
{
    const TSynAttributes defaults = TSynInnoSyn::DefaultAttributes();
    TSynAttributes attributes = defaults;
    // Entries that leave values as they were: a key before any section, "Style=abc", a Foreground
    // past the 32-bit range, an empty Background, the unknown section and the second [Number]
    // section.
    ApplySynText("; comment\r\n"
                 "Foreground=1\r\n" // before any section: ignored
                 "[reserved word]\r\n"
                 "  foreground =  255  \r\n"
                 "Style=abc\r\n"
                 "[Number]\r\n"
                 "Background=$FF00\r\n"
                 "Foreground=0x10\r\n"
                 "Style=-1\r\n"
                 "[String]\r\n"
                 "Foreground=4294967296\r\n"
                 "Background=\r\n"
                 "[Comment]\n"
                 "Foreground=-2147483648\r"
                 "[Unknown]\r\n"
                 "Foreground=5\r\n"
                 "[Number]\r\n"
                 "Foreground=77\r\n",
                 attributes);
    // Everything not set below must still equal the defaults.
    TSynAttributes expected = defaults;
    expected[TSynInnoSyn::atKey].Foreground = 255;                 // names in any case, values stripped
    expected[TSynInnoSyn::atNumber].Background = 0xFF00;           // $ hex
    expected[TSynInnoSyn::atNumber].Foreground = 0x10;             // 0x hex; a repeated section adds nothing new
    expected[TSynInnoSyn::atNumber].Style = fsAllStyles;           // only the four style bits
    expected[TSynInnoSyn::atComment].Foreground = INT32_MIN;       // lone CR and LF line ends
    EXPECT_EQ(attributes, expected);
}

TEST_F(ColourFileTest, MissingFileChangesNothing)
{
    TSynAttributes attributes = TSynISXCodeSyn::DefaultAttributes();
    attributes[0].Style = fsUnderline;
    const TSynAttributes before = attributes;
    // Missing is its own status, distinct from a failure.
    EXPECT_EQ(LoadSynFile(PathOf(InnoPasSynFileName), attributes).Status, TSynFileStatus::Missing);
    // Index 0 was changed before the call, so equality also shows the load did not reset values to
    // the defaults.
    EXPECT_EQ(attributes, before);
}

TEST_F(ColourFileTest, ReadsByteOrderMarkAndShiftJis)
{
    const std::string bom = PathOf("bom.syn");
    // The byte order mark must be skipped so the first section header is still recognised.
    Write(bom, "\xEF\xBB\xBF[Comment]\r\nForeground=7\r\n");
    TSynAttributes attributes = TSynInnoSyn::DefaultAttributes();
    ASSERT_TRUE(LoadSynFile(bom, attributes).Ok());
    EXPECT_EQ(attributes[TSynInnoSyn::atComment].Foreground, 7);

    // "; 色" in Shift_JIS: not UTF-8, read as Shift_JIS, and the values still count.
    const std::string sjis = PathOf("sjis.syn");
    // Bytes that are not valid UTF-8 only in a comment line; the Style value after it must still
    // be read.
    Write(sjis, "; \x90\x46\r\n[Symbol]\r\nStyle=4\r\n");
    ASSERT_TRUE(LoadSynFile(sjis, attributes).Ok());
    EXPECT_EQ(attributes[TSynInnoSyn::atSymbol].Style, fsUnderline);
}

TEST_F(ColourFileTest, SavingKeepsWhatElseTheFileHolds)
{
    const std::string path = PathOf(InnoSynFileName);
    // The file holds a comment line, a foreign section with its own key, and the Comment section
    // under a lower-case name with an extra key.
    Write(path, "; dropped\r\n[Mine]\r\nKey=Value\r\n[comment]\r\nForeground=1\r\nExtra=x\r\n");
    ASSERT_TRUE(SaveSynFile(path, TSynInnoSyn::DefaultAttributes()).Ok());
    const std::string text = Read(path);
    // After saving, the comment line is gone, the foreign section is kept, and the existing
    // lower-case section keeps its name and its extra key, with Foreground rewritten in place and
    // the missing keys appended, instead of a second Comment section being added.
    EXPECT_EQ(text.substr(0, text.find("[Identifier]")),
              "[Mine]\r\nKey=Value\r\n\r\n"
              "[comment]\r\nForeground=32768\r\nExtra=x\r\nBackground=536870911\r\nStyle=0\r\n\r\n");
}

TEST_F(ColourFileTest, FailuresAreReported)
{
    TSynAttributes attributes = TSynInnoSyn::DefaultAttributes();
    const TSynAttributes before = attributes;
    // A folder in place of the file.
    fs::create_directories(m_dir / "folder.syn");
    const TSynFileResult loaded = LoadSynFile(PathOf("folder.syn"), attributes);
    EXPECT_EQ(loaded.Status, TSynFileStatus::Failed);
    EXPECT_FALSE(loaded.Reason.empty());
    // A failed load must leave the attributes untouched.
    EXPECT_EQ(attributes, before);
    EXPECT_EQ(SaveSynFile(PathOf("folder.syn"), attributes).Status, TSynFileStatus::Failed);

    const std::string nowhere = PathOf("missing/InnoSyn.syn");
    // The parent folder does not exist and is not created, so the save fails and its reason names
    // the path.
    const TSynFileResult saved = SaveSynFile(nowhere, attributes);
    EXPECT_EQ(saved.Status, TSynFileStatus::Failed);
    EXPECT_NE(saved.Reason.find(nowhere), std::string::npos);
}

TEST_F(ColourFileTest, FailedSaveLeavesTheOldFile)
{
    const TSynAttributes attributes = TSynInnoSyn::DefaultAttributes();
    const std::string path = PathOf(InnoSynFileName);
    Write(path, "[Comment]\r\nForeground=1\r\n");
    // Read-only folder with the file already present.
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    // A user whose rights ignore folder permissions could still write here, which would make the
    // checks below meaningless.
    if (::access(m_dir.c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    const TSynFileResult saved = SaveSynFile(path, attributes);
    EXPECT_EQ(saved.Status, TSynFileStatus::Failed);
    EXPECT_NE(saved.Reason.find(path), std::string::npos);
    // The old content must be intact after the failed save.
    EXPECT_EQ(Read(path), "[Comment]\r\nForeground=1\r\n");
}

} // namespace
