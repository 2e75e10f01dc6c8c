/*
 * Checks the snippet store. ParseSnippet turns raw .sni bytes, in UTF-8 or Shift_JIS and with any
 * line ends, into a description and text lines, and WriteSnippet and ReadSnippet carry a snippet
 * to disk and back. The category and list loaders scan a folder tree, and ExpandSnippet fills the
 * | placeholder with the selection. RenameSnippetFile and RemoveSnippetCategory must leave other
 * files alone. Every test that touches the disk works inside its own TTestFolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "snippetstore.h"
#include "testfolder.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// One parse case: Bytes is the raw file content, Description and Text are what ParseSnippet must
// return, and Label names the case in failure output.
struct TReadCase
{
    const char *Label;
    std::string Bytes;
    std::string Description;
    Lines Text;
};

} // namespace

TEST(SnippetStore, ReadsEncodingsLineEndsAndSections)
{
    // "説明" and "値" in Shift_JIS.
    const std::string sjisDescription = "\x90\xe0\x96\xbe";
    const std::string sjisValue = "\x92\x6c";
    // A final line break adds no empty line ("b\r\n" ends the text at "b"), while a lone CR does
    // end a line, so "x\r\ry" gives an empty middle line. CR LF counts as one break even among
    // other ends. Section and key names match in any case, but "[Value]" must be the whole line:
    // with a leading blank no text is read.
    const std::vector<TReadCase> cases = {
        {"utf8 crlf", "[Description]\r\nDescription=説明\r\n[Value]\r\na\r\n  |\r\nb\r\n", "説明", {"a", "  |", "b"}},
        {"utf8 mark lf", "\xEF\xBB\xBF[Description]\nDescription=d\n[Value]\nx\ny", "d", {"x", "y"}},
        {"cr only", "[Description]\rDescription=d\r[Value]\rx\r\ry\r", "d", {"x", "", "y"}},
        {"mixed ends", "[Description]\r\nDescription=d\n[Value]\rx\r\ny\n", "d", {"x", "y"}},
        {"shift_jis", "[Description]\r\nDescription=" + sjisDescription + "\r\n[Value]\r\n" + sjisValue + "\r\n", "説明", {"値"}},
        {"case of names", "[DESCRIPTION]\r\ndescription=d\r\n[VALUE]\r\nx\r\n", "d", {"x"}},
        {"no value line", "[Description]\r\nDescription=d\r\nx\r\n", "d", {}},
        {"value line not exact", "[Description]\r\nDescription=d\r\n [Value]\r\nx\r\n", "d", {}},
        // Only the first [Value] line starts the text; later ones belong to it.
        {"second value", "[Value]\r\n[Value]\r\nx\r\n", "", {"[Value]", "x"}},
        {"empty text with blank line", "[Description]\r\nDescription=\r\n[Value]\r\n\r\n", "", {""}},
        {"no description", "[Value]\r\nx", "", {"x"}},
    };
    // SCOPED_TRACE tags every failure inside the loop with the case label, so one test reports
    // each failing case by name.
    for (const TReadCase &c : cases) {
        SCOPED_TRACE(c.Label);
        const TSnippet snippet = ParseSnippet(c.Bytes);
        EXPECT_EQ(snippet.Description, c.Description);
        EXPECT_EQ(snippet.Lines, c.Text);
    }
}

TEST(SnippetStore, WritesUtf8CrLfAndReadsItBack)
{
    TTestFolder folder;
    // The description holds a line break and the text holds a blank line and a quoted placeholder,
    // so the write and read-back cover all three.
    TSnippet snippet{"二行\nの説明", {"[Files]", "", "Source: \"|\""}};
    // WriteSnippet returns 0 on success.
    ASSERT_EQ(WriteSnippet(folder / "a.sni", snippet), 0);
    // The file is UTF-8 with CR LF after every line, the last included, and the description's line
    // break becomes a blank. That is why the read-back description is "二行 の説明" while the lines
    // match exactly.
    EXPECT_EQ(ReadBytes(folder / "a.sni"),
              "[Description]\r\nDescription=二行 の説明\r\n[Value]\r\n[Files]\r\n\r\nSource: \"|\"\r\n");
    TSnippet back;
    ASSERT_TRUE(ReadSnippet(folder / "a.sni", back));
    EXPECT_EQ(back.Description, "二行 の説明");
    EXPECT_EQ(back.Lines, snippet.Lines);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(SnippetStore, ListsFoldersAndSniFilesByName)
{
    TTestFolder folder;
    // The Snippet folder does not exist yet, and listing it gives an empty result rather than an
    // error.
    const std::string root = folder / "Snippet";
    EXPECT_TRUE(LoadSnippetCategories(root).empty()); // no Snippet folder
    // Created out of order, and with a blank in one name, so the listing must come back sorted by
    // name.
    for (const char *name : {"b", "a", "c c"})
        fs::create_directories(root + "/" + name);
    WriteBytes(root + "/file.sni", "[Value]\r\n");                       // not a category
    WriteBytes(root + "/a/z.sni", "[Description]\r\nDescription=last\r\n");
    WriteBytes(root + "/a/M.SNI", "[Description]\r\nDescription=upper\r\n"); // from Windows
    WriteBytes(root + "/a/k.txt", "");
    WriteBytes(root + "/a/.sni", "");      // no name before the extension
    fs::create_directories(root + "/a/d.sni"); // a folder is no snippet
    // Only folders are categories: file.sni at the root is left out.
    EXPECT_EQ(LoadSnippetCategories(root), (Lines{"a", "b", "c c"}));

    // Of category a's entries only z.sni and M.SNI count. The extension matches in any case, while
    // k.txt, the nameless .sni and the d.sni folder are skipped. Items are sorted by name, so M
    // comes before z.
    const std::vector<TSnipettItem> items = LoadSnippetList(root, "a");
    ASSERT_EQ(items.size(), 2u);
    // Name() drops the extension whatever its case, and Path keeps the file name as found on disk.
    EXPECT_EQ(items[0].Name(), "M");
    EXPECT_EQ(items[0].Description, "upper");
    EXPECT_EQ(items[0].Path, root + "/a/M.SNI");
    EXPECT_EQ(items[1].Name(), "z");
    // An empty folder and an empty category name both give no items.
    EXPECT_TRUE(LoadSnippetList(root, "b").empty());
    EXPECT_TRUE(LoadSnippetList(root, "").empty());
}

TEST(SnippetStore, ExpandsThePlaceholderOnce)
{
    struct TCase
    {
        const char *Label;
        Lines Text;
        std::string Selection;
        std::string LineEnd;
        std::string Expected;
    };
    // The results show lines joined by the buffer's LineEnd with no break after the last one:
    // {"a", ""} ends in a single CR LF. The placeholder line keeps its indent ("  |" gives "
    // Foo;"). Every | in the text is replaced, but a | inside the selection is not expanded again,
    // and a selection's own trailing break survives.
    const std::vector<TCase> cases = {
        {"three lines", {"begin", "  |", "end"}, "Foo;", "\r\n", "begin\r\n  Foo;\r\nend"},
        {"lf buffer", {"begin", "  |", "end"}, "Foo;", "\n", "begin\n  Foo;\nend"},
        {"no placeholder", {"x"}, "selected", "\r\n", "x"},
        {"placeholder in selection kept", {"<|>"}, "a|b", "\n", "<a|b>"},
        {"two placeholders", {"|+|"}, "s", "\n", "s+s"},
        {"empty selection", {"(|)"}, "", "\n", "()"},
        {"only one final break removed", {"a", ""}, "", "\r\n", "a\r\n"},
        {"selection ending the text", {"|"}, "x\n", "\n", "x\n"},
        {"no text", {}, "sel", "\r\n", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Label);
        EXPECT_EQ(ExpandSnippet(c.Text, c.Selection, c.LineEnd), c.Expected);
    }
}

TEST(SnippetStore, TypedNamesBecomeOneName)
{
    // Separators are dropped rather than kept, so "a\\b" and "a/b" both give "ab", and "../x"
    // keeps its dots but loses the slash, leaving a name with no folder part.
    EXPECT_EQ(SnippetEntryName("a\\b"), "ab");
    EXPECT_EQ(SnippetEntryName("a/b"), "ab");
    EXPECT_EQ(SnippetEntryName("../x"), "..x");
    // A name made only of dots and separators gives an empty name.
    for (const char *nothing : {"", "\\", "/", ".", "..", "./", "\\..", "/../"})
        EXPECT_EQ(SnippetEntryName(nothing), "") << nothing;
}

TEST(SnippetStore, RenameNeverReplacesAnotherSnippet)
{
    TTestFolder folder;
    WriteBytes(folder / "a.sni", "A");
    WriteBytes(folder / "b.sni", "B");
    // A rename onto an existing file fails with EEXIST, and neither file's bytes change.
    EXPECT_EQ(RenameSnippetFile(folder / "a.sni", folder / "b.sni"), EEXIST);
    EXPECT_EQ(ReadBytes(folder / "a.sni"), "A");
    EXPECT_EQ(ReadBytes(folder / "b.sni"), "B");
    // Renaming a file to its own name returns 0.
    EXPECT_EQ(RenameSnippetFile(folder / "a.sni", folder / "a.sni"), 0);
    // With a free target name the content moves and the old name is gone.
    EXPECT_EQ(RenameSnippetFile(folder / "a.sni", folder / "c.sni"), 0);
    EXPECT_FALSE(fs::exists(folder / "a.sni"));
    EXPECT_EQ(ReadBytes(folder / "c.sni"), "A");
}

TEST(SnippetStore, RemovingACategoryLeavesLinkedFoldersAlone)
{
    TTestFolder folder;
    fs::create_directories(folder / "outside");
    WriteBytes(folder / "outside/keep.sni", "K");
    fs::create_directories(folder / "Snippet/cat");
    WriteBytes(folder / "Snippet/cat/a.sni", "A");
    // A directory symlink inside the category points at a folder outside the Snippet tree.
    fs::create_directory_symlink(folder / "outside", folder / "Snippet/cat/link");
    // Removing the category deletes the link but not what it points to, so keep.sni outside
    // survives.
    EXPECT_EQ(RemoveSnippetCategory(folder / "Snippet/cat"), 0);
    EXPECT_FALSE(fs::exists(folder / "Snippet/cat"));
    EXPECT_EQ(ReadBytes(folder / "outside/keep.sni"), "K");
}
