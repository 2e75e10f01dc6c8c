// tessarin-cli print as a real process, its PDF read back with poppler's pdftotext and
// pdftoppm.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QString>
#include <gtest/gtest.h>

#include "printsettings.h"
#include "runprocess.h"
#include "testhome.h"
#include "testpaths.h"

namespace fs = std::filesystem;

namespace {

// The fixed epoch pins $DATE$ and $TIME$, so footers can be compared as literal text. Every Cli
// call passes it unless another environment is given.
const std::vector<std::string> Epoch = {"SOURCE_DATE_EPOCH=1700000000"}; // 2023/11/14 22:13:20 UTC

// Fixture for running "tessarin-cli print" as a process. Each test works in a "work" folder under
// TestHome, writes scripts and Print.ini files there, and reads the PDFs back with the poppler
// tools.
class PrintCli : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::path(TestHome()) / "work";
        fs::create_directories(m_dir);
    }

    std::string Path(const std::string &name) const { return (m_dir / name).string(); }

    static void Write(const std::string &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // args is taken by value so the program path and the "print" subcommand can be put in front;
    // env goes to RunProcess unchanged.
    TProcessResult Cli(std::vector<std::string> args, const std::vector<std::string> &env = Epoch) const
    {
        args.insert(args.begin(), {TestPath("TESSARIN_CLI_PATH"), "print"});
        return RunProcess(args, env);
    }

    // Page n's text (from 1), or the whole text.
    static std::string PdfText(const std::string &pdf, int page = 0)
    {
        // -layout keeps the physical layout, so the header, the body lines and the footer come out
        // as separate lines; "-" sends the text to standard output.
        std::vector<std::string> args = {"pdftotext", "-layout"};
        if (page > 0)
            args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
        args.insert(args.end(), {pdf, "-"});
        const auto result = RunProcess(args);
        // A failing pdftotext is reported, but its possibly empty output is still returned.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }

    // Qt names a glyph that several characters share by the lowest of them (日 and the
    // radical ⽇ of Noto CJK), so the extracted text is compared in compatibility form.
    static std::string Compatible(const std::string &text)
    {
        return QString::fromStdString(text).normalized(QString::NormalizationForm_KC).toStdString();
    }

    static int PdfPages(const std::string &pdf)
    {
        const auto info = RunProcess({"pdfinfo", pdf});
        const size_t at = info.out.find("Pages:");
        // std::stoi skips the spaces after "Pages:"; -1 means pdfinfo printed no page count.
        return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
    }

    static std::vector<std::string> Lines(const std::string &text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // pdftotext separates pages with a form feed, so spaces, form feeds and CRs are
            // trimmed off. For a line of only spaces, find_last_not_of gives npos, and npos + 1
            // wraps to 0, which empties the line.
            line.erase(line.find_last_not_of(" \f\r") + 1);
            // find_first_not_of is npos only for an already emptied line, and then erasing its
            // whole size does nothing. Empty lines are dropped so blank layout lines don't count.
            line.erase(0, line.find_first_not_of(" \f") == std::string::npos ? line.size() : line.find_first_not_of(" \f"));
            if (!line.empty())
                lines.push_back(line);
        }
        return lines;
    }

    // A Print.ini with the header and footer given (plain lines of one font each).
    std::string Settings(const std::string &header, const std::string &footer,
                         const std::function<void(TPrintSettings &)> &change = {}, const std::string &name = "Print.ini")
    {
        TRtfFormat font;
        font.FontName = "Noto Sans Mono CJK JP";
        // 20 half-points is a 10-point font.
        font.HalfPoints = 20;
        TPrintSettings s;
        s.Title = "題名";
        // With wrapping off, each script line stays one printed line, so the body can be compared
        // line by line with the source.
        s.Wrap = false;
        if (!header.empty())
            s.Blocks[pbHeaderCenter] = SplitRtfLines(WriteRtf({{{{header, font}}}}));
        if (!footer.empty())
            s.Blocks[pbFooterRight] = SplitRtfLines(WriteRtf({{{{footer, font}}}}));
        const std::string path = Path(name);
        // change runs after the defaults, header and footer are set, so it can override any of
        // them. name lets one test keep several settings files.
        if (change)
            change(s);
        EXPECT_TRUE(SavePrintSettingsFile(path, s));
        return path;
    }

    fs::path m_dir;
};

std::string NumberedScript(int lines)
{
    // Three fixed lines, then numbered comments 4 to lines, so NumberedScript(n) has exactly n
    // CRLF-ended lines for n >= 3.
    std::string text = "; 日本語の見出し\r\n[Setup]\r\nAppName=テスト\r\n";
    for (int i = 4; i <= lines; ++i)
        text += "; 行 " + std::to_string(i) + " です\r\n";
    return text;
}

} // namespace

TEST_F(PrintCli, ExitCodesAndNoPartialOutput)
{
    Write(Path("a.iss"), NumberedScript(10));
    const std::string out = Path("out.pdf");
    // Top and bottom margins so large that no room is left for text, which the CLI has to refuse.
    const std::string noRoom = Settings({}, {}, [](TPrintSettings &s) { s.Margins[pmTop] = s.Margins[pmBottom] = "400"; }, "noroom.ini");
    struct TCase
    {
        const char *Name;
        std::vector<std::string> Args;
        int Exit;
    };
    // Usage errors exit with 2 and failures while running exit with 1. Every case must write to
    // stderr and nothing to stdout.
    const std::vector<TCase> cases = {
        {"no --pdf", {Path("a.iss")}, 2},
        {"no FILE", {"--pdf", out}, 2},
        {"unknown option", {Path("a.iss"), "--pdf", out, "--colour"}, 2},
        {"unknown page size", {Path("a.iss"), "--pdf", out, "--page-size", "A3"}, 2},
        {"option without value", {Path("a.iss"), "--pdf"}, 2},
        {"missing FILE", {Path("none.iss"), "--pdf", out}, 1},
        {"missing settings", {Path("a.iss"), "--pdf", out, "--settings", Path("none.ini")}, 1},
        {"margins leave no room", {Path("a.iss"), "--pdf", out, "--settings", noRoom}, 1},
        {"negative margin", {Path("a.iss"), "--pdf", out, "--settings", Settings({}, {}, [](TPrintSettings &s) { s.Margins[pmLeft] = "-5"; }, "negative.ini")}, 1},
        {"OUT in a missing folder", {Path("a.iss"), "--pdf", Path("no/out.pdf")}, 1},
    };
    for (const auto &c : cases) {
        const auto result = Cli(c.Args);
        EXPECT_EQ(result.exitCode, c.Exit) << c.Name << ": " << result.err;
        EXPECT_FALSE(result.err.empty()) << c.Name;
        EXPECT_TRUE(result.out.empty()) << c.Name;
        // No PDF may be left in the work folder after a failure, and no temporary file with
        // ".pdf." in its name either.
        EXPECT_FALSE(fs::exists(out)) << c.Name;
        for (const auto &entry : fs::directory_iterator(m_dir))
            EXPECT_EQ(entry.path().extension() == ".pdf" || entry.path().filename().string().find(".pdf.") != std::string::npos,
                      false)
                << c.Name << ": " << entry.path() << " was left behind";
    }
    const auto margins = Cli({Path("a.iss"), "--pdf", out, "--settings", noRoom});
    EXPECT_NE(margins.err.find("余白が大きすぎて印刷できません。"), std::string::npos) << margins.err;

    // Page size names match regardless of case. A 10-line script fits on one page, and the CLI
    // writes the page count as "1\n".
    const auto ok = Cli({Path("a.iss"), "--pdf", out, "--page-size", "lEtTeR"});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(ok.out, "1\n");
    EXPECT_TRUE(fs::exists(out));
}

// Shift_JIS text, Japanese header and footer with every macro, on every page; the body lines
// in the document's order.
TEST_F(PrintCli, TextHeaderAndFooterOfEveryPage)
{
    const int lineCount = 150;
    const std::string utf8 = NumberedScript(lineCount);
    Write(Path("utf8.iss"), utf8);
    // The document as an older Windows editor saved it.
    const auto iconv = RunProcess({"iconv", "-f", "UTF-8", "-t", "CP932", "-o", Path("sjis.iss"), Path("utf8.iss")});
    ASSERT_EQ(iconv.exitCode, 0) << iconv.err;
    const std::string ini = Settings("$TITLE$ ページ $PAGENUM$/$PAGECOUNT$", "$DATE$ $TIME$");
    const std::string pdf = Path("out.pdf");
    const auto result = Cli({Path("sjis.iss"), "--pdf", pdf, "--settings", ini});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Standard output holds only the page count.
    const int pages = std::stoi(result.out);
    ASSERT_GE(pages, 2);

    std::vector<std::string> body;
    for (int page = 1; page <= pages; ++page) {
        auto lines = Lines(Compatible(PdfText(pdf, page)));
        ASSERT_GE(lines.size(), 3u) << page;
        // The first non-empty line is the header, with $TITLE$ replaced by the Title set in
        // Settings; the last line is the footer.
        EXPECT_EQ(lines.front(), "題名 ページ " + std::to_string(page) + "/" + std::to_string(pages));
        EXPECT_EQ(lines.back(), "2023/11/14 22:13:20");
        // Everything between header and footer is body. Joined over all pages, it must equal the
        // script's lines in order.
        body.insert(body.end(), lines.begin() + 1, lines.end() - 1);
    }
    // The source goes through the same normalisation and trimming, so both sides compare alike.
    std::vector<std::string> expected = Lines(Compatible(utf8));
    EXPECT_EQ(body, expected);
}

TEST_F(PrintCli, PageCountsFollowLinesAndPaper)
{
    Write(Path("a.iss"), NumberedScript(300));
    const std::string ini = Settings({}, {});
    std::map<std::string, int> pages;
    for (const char *size : {"A4", "A5", "Legal"}) {
        const std::string pdf = Path(std::string(size) + ".pdf");
        const auto result = Cli({Path("a.iss"), "--pdf", pdf, "--settings", ini, "--page-size", size});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        pages[size] = std::stoi(result.out);
        // Every page but the last is full, and the count is what the lines need.
        const size_t perPage = Lines(PdfText(pdf, 1)).size();
        ASSERT_GT(perPage, 0u);
        // Ceiling division: at 60 lines a page, 300 lines need (300 + 59) / 60 = 5 pages.
        EXPECT_EQ(static_cast<size_t>(pages[size]), (300 + perPage - 1) / perPage) << size;
        EXPECT_EQ(PdfPages(pdf), pages[size]) << size;
    }
    // A5 holds fewer lines than A4, and Legal holds more.
    EXPECT_GT(pages["A5"], pages["A4"]);
    EXPECT_LT(pages["Legal"], pages["A4"]);

    // Copies repeat the pages; the count printed is of one copy.
    const auto copies = Cli({Path("a.iss"), "--pdf", Path("c.pdf"), "--settings", Settings({}, {}, [](TPrintSettings &s) { s.Copy = 2; })});
    ASSERT_EQ(copies.exitCode, 0) << copies.err;
    EXPECT_EQ(std::stoi(copies.out), pages["A4"]);
    EXPECT_EQ(PdfPages(Path("c.pdf")), 2 * pages["A4"]);
}

// The total of $PAGECOUNT$ comes from a pass that only counts: the pages must break exactly as
// those printed without it, wrapped rows straddling a page break, mirrored margins and line
// numbers included, and the total must be the number of pages printed.
TEST_F(PrintCli, PageCountKeepsThePageBreaks)
{
    // Every fifth Source line gets 24 extra words, so it wraps into several rows when wrapping is
    // on, and some wrapped rows fall across page breaks.
    std::string script = NumberedScript(20);
    for (int i = 0; i < 170; ++i) {
        script += "Source: \"file" + std::to_string(i) + ".dat\"; DestDir: \"{app}\"";
        if (i % 5 == 0)
            for (int word = 0; word < 24; ++word)
                script += "; 語句 word" + std::to_string(word);
        script += "\r\n";
    }
    Write(Path("a.iss"), script);
    struct TCase
    {
        const char *Name;
        std::function<void(TPrintSettings &)> Change;
    };
    const std::vector<TCase> cases = {
        {"unwrapped", {}},
        {"wrapped", [](TPrintSettings &s) { s.Wrap = true; }},
        {"wrapped, mirrored with a gutter",
         [](TPrintSettings &s) {
             s.Wrap = true;
             s.MGMirror = true;
             s.Margins[pmLeft] = "31";
             s.Margins[pmGutter] = "7";
         }},
        {"wrapped, line numbers from 100", [](TPrintSettings &s) {
             s.Wrap = true;
             s.LinePrint = true;
             s.LineOff = 99;
         }},
        {"unwrapped, line numbers in the margin", [](TPrintSettings &s) {
             s.LinePrint = true;
             s.LineNumbersM = true;
         }},
    };
    for (const auto &c : cases) {
        const std::string counted = Path("counted.pdf"), numbered = Path("numbered.pdf");
        // The two runs differ only in whether the footer needs the total. Equal body text on every
        // page shows that the counting pass breaks pages as printing does.
        const auto withCount = Cli({Path("a.iss"), "--pdf", counted, "--settings", Settings({}, "p$PAGENUM$ / $PAGECOUNT$", c.Change)});
        const auto withNumber = Cli({Path("a.iss"), "--pdf", numbered, "--settings", Settings({}, "p$PAGENUM$", c.Change)});
        ASSERT_EQ(withCount.exitCode, 0) << c.Name << withCount.err;
        ASSERT_EQ(withNumber.exitCode, 0) << c.Name << withNumber.err;
        const int pages = PdfPages(numbered);
        ASSERT_GE(pages, 3) << c.Name;
        EXPECT_EQ(PdfPages(counted), pages) << c.Name;
        EXPECT_EQ(withCount.out, std::to_string(pages) + "\n") << c.Name;
        EXPECT_EQ(withNumber.out, withCount.out) << c.Name;
        for (int page = 1; page <= pages; ++page) {
            auto body = Lines(PdfText(counted, page));
            auto expected = Lines(PdfText(numbered, page));
            ASSERT_FALSE(body.empty() || expected.empty()) << c.Name << " page " << page;
            EXPECT_EQ(body.back(), "p" + std::to_string(page) + " / " + std::to_string(pages)) << c.Name;
            EXPECT_EQ(expected.back(), "p" + std::to_string(page)) << c.Name;
            body.pop_back();
            expected.pop_back();
            EXPECT_EQ(body, expected) << c.Name << " page " << page;
        }
    }

    // Lines that exactly fill the last page, with and without a line end after the last.
    const std::string ini = Settings({}, "p$PAGENUM$ / $PAGECOUNT$");
    ASSERT_EQ(Cli({Path("a.iss"), "--pdf", Path("full.pdf"), "--settings", ini}).exitCode, 0);
    // The first page of the long script is full; leaving out its footer line gives the body lines
    // per page.
    const int perPage = static_cast<int>(Lines(PdfText(Path("full.pdf"), 1)).size()) - 1;
    ASSERT_GT(perPage, 3);
    struct TFill
    {
        std::string Text;
        int Pages;
    };
    const std::string full = NumberedScript(3 * perPage);
    const std::vector<TFill> fills = {
        {full, 3}, {full.substr(0, full.size() - 2), 3}, {full + "; one more\r\n", 4}, {NumberedScript(3 * perPage - 1), 3}};
    for (const auto &fill : fills) {
        Write(Path("fill.iss"), fill.Text);
        const auto result = Cli({Path("fill.iss"), "--pdf", Path("fill.pdf"), "--settings", ini});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, std::to_string(fill.Pages) + "\n") << fill.Text.size();
        EXPECT_EQ(PdfPages(Path("fill.pdf")), fill.Pages) << fill.Text.size();
        // The last page's footer shows its own number as the total.
        EXPECT_EQ(Lines(PdfText(Path("fill.pdf"), fill.Pages)).back(), "p" + std::to_string(fill.Pages) + " / " + std::to_string(fill.Pages));
    }
}

namespace {

// Counts the pixels of the first page whose colour is not a grey (r, g and b apart).
int ColouredPixels(const std::string &pdf, const std::string &prefix)
{
    // 50 dpi keeps the image small; -singlefile writes prefix.ppm without a page-number suffix.
    const auto result = RunProcess({"pdftoppm", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf, prefix});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::ifstream in(prefix + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, max = 0;
    in >> magic >> width >> height >> max;
    // Skips the single whitespace byte after the maximum value, where the binary pixels begin.
    in.get();
    EXPECT_EQ(magic, "P6");
    int coloured = 0;
    for (int i = 0; i < width * height; ++i) {
        unsigned char rgb[3];
        in.read(reinterpret_cast<char *>(rgb), 3);
        // A pixel counts only when its channels differ by more than 40, so black, white and grey
        // anti-aliased text are left out.
        if (std::max({rgb[0], rgb[1], rgb[2]}) - std::min({rgb[0], rgb[1], rgb[2]}) > 40)
            ++coloured;
    }
    return coloured;
}

} // namespace

TEST_F(PrintCli, HighlightingAndColourSwitchedOff)
{
    Write(Path("a.iss"), NumberedScript(40) + "[Files]\r\nSource: \"a.exe\"; DestDir: \"{app}\"; Flags: ignoreversion\r\n");
    struct TCase
    {
        const char *Name;
        std::function<void(TPrintSettings &)> Change;
        bool Coloured;
    };
    // Colour highlighting must give more than 50 coloured pixels on the first page. Turning off
    // either highlighting or colour printing must leave none.
    const std::vector<TCase> cases = {
        {"highlighted in colour", {}, true},
        {"highlighting off", [](TPrintSettings &s) { s.High = false; }, false},
        {"colour off", [](TPrintSettings &s) { s.ColorPrint = false; }, false},
    };
    for (const auto &c : cases) {
        const std::string pdf = Path(std::string(c.Name) + ".pdf");
        const auto result = Cli({Path("a.iss"), "--pdf", pdf, "--settings", Settings({}, {}, c.Change)});
        ASSERT_EQ(result.exitCode, 0) << c.Name << result.err;
        const int coloured = ColouredPixels(pdf, Path(c.Name));
        if (c.Coloured)
            EXPECT_GT(coloured, 50) << c.Name;
        else
            EXPECT_EQ(coloured, 0) << c.Name;
    }
}

TEST_F(PrintCli, SameTextTwiceUnderSourceDateEpoch)
{
    Write(Path("a.iss"), NumberedScript(80));
    const std::string ini = Settings("$DATE$ $TIME$", "$PAGENUM$");
    ASSERT_EQ(Cli({Path("a.iss"), "--pdf", Path("1.pdf"), "--settings", ini}).exitCode, 0);
    ASSERT_EQ(Cli({Path("a.iss"), "--pdf", Path("2.pdf"), "--settings", ini}).exitCode, 0);
    const std::string first = PdfText(Path("1.pdf"));
    EXPECT_NE(first.find("2023/11/14 22:13:20"), std::string::npos);
    // Under SOURCE_DATE_EPOCH, two runs give identical text, date and time included.
    EXPECT_EQ(first, PdfText(Path("2.pdf")));
}
