/*
 * Runs the entry parser and writer over every file of a script corpus, found in the "iss" and
 * "isl" folders of the directory that TestPath gives for TESSARIN_CORPUS_DIR. For each list
 * section that yields entries, three round trips must hold. Writing with nothing changed leaves
 * the lines equal. Each entry's one-line text parses back to the same tokens. Marking every entry
 * with tokens as changed and rewriting in both layouts parses back to the same token lists. The
 * file's code routines are then scanned, and each must have a name.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "codescan.h"
#include "itemparser.h"
#include "itemwriter.h"
#include "linelist.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

// Headers of the sections whose entries are "Name: value; ..." lists; each one is parsed
// separately for every corpus file.
const char *const kListSections[] = {"[Types]",  "[Components]",     "[Tasks]",           "[Dirs]",      "[Files]",
                                      "[Icons]",  "[INI]",            "[InstallDelete]",   "[UninstallDelete]",
                                      "[Languages]", "[Registry]",    "[Run]",             "[UninstallRun]"};

std::vector<fs::path> CorpusFiles()
{
    std::vector<fs::path> files;
    // A missing folder is skipped here; the file count checked in the test is what reports a
    // corpus that is absent.
    for (const char *folder : {"iss", "isl"}) {
        const fs::path dir = fs::path(TestPath("TESSARIN_CORPUS_DIR")) / folder;
        if (!fs::is_directory(dir))
            continue;
        for (const auto &entry : fs::directory_iterator(dir))
            files.push_back(entry.path());
    }
    // directory_iterator gives no fixed order, so sorting makes each run visit, and report
    // failures for, the files in the same sequence.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const fs::path &path)
{
    // Binary mode keeps the bytes as stored, so every kind of line break reaches TStringLineList
    // unchanged.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps only the token lists, so two item lists can be compared without their line numbers or
// Changed flags.
std::vector<std::vector<TInnoSetupItemToken>> TokensOf(const TItemList &items)
{
    std::vector<std::vector<TInnoSetupItemToken>> tokens;
    for (const auto &item : items)
        tokens.push_back(item->Tokens);
    return tokens;
}

TEST(Corpus, EveryListSectionSurvivesParseAndWriteBack)
{
    const auto files = CorpusFiles();
    // More than 200 files tells a real corpus apart from an empty or wrong directory.
    ASSERT_GT(files.size(), 200u) << "corpus not found at " << TestPath("TESSARIN_CORPUS_DIR");
    size_t sectionsSeen = 0;
    for (const auto &file : files) {
        const std::string bytes = ReadBytes(file);
        const TStringLineList original(bytes);
        // The parser reads the text rebuilt from the line list, so the line numbers it records
        // index the same lines the writer later edits.
        const std::string text = original.Text();
        for (const char *header : kListSections) {
            SCOPED_TRACE(file.filename().string() + " " + header);
            TItemList items;
            ParseSectionItems(text, header, items);
            if (items.empty())
                continue;
            ++sectionsSeen;

            // Nothing changed: nothing written.
            TStringLineList lines = original;
            // Parsing leaves every Changed flag false, so the writer must not touch a single line.
            WriteChangedItems(items, lines);
            EXPECT_EQ(lines.Lines(), original.Lines());

            // Each entry's one-line text parses back to the same tokens.
            for (const auto &item : items) {
                if (item->Tokens.empty())
                    continue; // e.g. a #define line with a quoted colon: no parameters to write
                auto again = ParseItemLine(ItemToText(*item));
                ASSERT_TRUE(again) << ItemToText(*item);
                EXPECT_EQ(again->Tokens, item->Tokens) << ItemToText(*item);
            }

            // Everything rewritten in both layouts parses back to the same entries.
            for (bool returnNew : {false, true}) {
                TStringLineList rewritten = original;
                for (auto &item : items)
                    item->Changed = !item->Tokens.empty();
                WriteChangedItems(items, rewritten, returnNew);
                TItemList reparsed;
                ParseSectionItems(rewritten.Text(), header, reparsed);
                // Each rewrite goes into a fresh copy of the original lines, so both layouts start
                // from the same text.
                EXPECT_EQ(TokensOf(reparsed), TokensOf(items)) << "returnNew=" << returnNew;
                // The flags are cleared so the second layout, and the no-change expectation, start
                // from the unchanged state.
                for (auto &item : items)
                    item->Changed = false;
            }
        }
        // The scans must cope with every file.
        TCodeItemList routines;
        ScanCodeRoutines(text, routines);
        for (const auto &routine : routines)
            EXPECT_FALSE(routine->Name.empty()) << file;
    }
    // More than 300 non-empty sections over the whole corpus shows the parser really found
    // entries, not just that nothing failed.
    EXPECT_GT(sectionsSeen, 300u);
}

} // namespace
