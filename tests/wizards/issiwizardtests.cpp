/*
 * Tests the text edits that RunIssiWizard makes and the feature table behind it, without any
 * dialog. Input and With build a TIssiInput. RunWizard applies it to a TStringLineList and returns
 * the resulting lines. A first run creates the [ISSI] section, with the feature lines above the
 * include lines. Later runs insert only the feature lines, right under the existing header. The
 * corpus test encodes real scripts before and after. It checks that the only difference is one
 * inserted run of lines.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corpusmanifest.h"
#include "documentfile.h"
#include "issifeatures.h"
#include "issiwizard.h"
#include "linelist.h"

namespace {

using Lines = std::vector<std::string>;

// The section's comment line, expected byte for byte as the wizard writes it.
const std::string kComment = ";Inno Setup Script Includeの位置\"";
const std::string kInclude = R"(#include ISSI_IncludePath+"\_issi.isi")";
// Written above the defines of features that depend on multi-language support, as on pages 4, 11
// and 12.
const std::string kNeedsLanguages = ";このままではこのコードは動きません。別途多言語対応を実行してください";

Lines RunWizard(Lines text, const TIssiInput &input, bool newSecCode = false)
{
    // The wizard edits the list in place; Lines() hands back the result.
    TStringLineList lines(std::move(text));
    RunIssiWizard(lines, input, newSecCode);
    return lines.Lines();
}

// IncludePath is fixed at C:\ISSI, and it shows up only when a run creates the section. The
// std::less<> comparator allows lookup with string views.
TIssiInput Input(int page, std::map<std::string, std::string, std::less<>> texts = {})
{
    TIssiInput input;
    input.Page = page;
    input.IncludePath = R"(C:\ISSI)";
    input.Texts = std::move(texts);
    return input;
}

// Three placements are checked. Without [Code] the section goes at the end. With [Code] it goes in
// front of it, with a blank line after. With newSecCode true it goes at the end despite [Code].
// Each time a blank line separates it from the text before.
TEST(IssiWizard, FirstRunCreatesTheSectionWithTheIncludeLinesBelowTheFeature)
{
    // At the end of a script without [Code], in front of [Code], and at the end despite [Code].
    const Lines created = {"[ISSI]", R"(#define ISSI_CreateDir "data")", "", kComment,
                           R"(#define ISSI_IncludePath "C:\ISSI")", kInclude};
    const auto input = Input(7, {{"ISSI_CreateDir", "data"}});

    Lines expected = {"[Setup]", "AppName=x", ""};
    expected.insert(expected.end(), created.begin(), created.end());
    EXPECT_EQ(RunWizard({"[Setup]", "AppName=x"}, input), expected);

    expected = {"[Setup]", "AppName=x", ""};
    expected.insert(expected.end(), created.begin(), created.end());
    expected.insert(expected.end(), {"", "[Code]", "begin end."});
    EXPECT_EQ(RunWizard({"[Setup]", "AppName=x", "[Code]", "begin end."}, input), expected);

    expected = {"[Code]", "begin end.", ""};
    expected.insert(expected.end(), created.begin(), created.end());
    EXPECT_EQ(RunWizard({"[Code]", "begin end."}, input, true), expected);
}

TEST(IssiWizard, LaterRunGoesAboveEverythingAndKeepsTheIncludeLines)
{
    // The lowercase [issi] header is found. The old "C:\Old" include path survives although the
    // input carries "ignored". Only two lines are added at index 3, directly under the header.
    const Lines before = {"[Setup]", "", "[issi]", R"(#define ISSI_CreateDir "data")", "", kComment,
                          R"(#define ISSI_IncludePath "C:\Old")", kInclude, "", "[Files]"};
    auto input = Input(3, {{"ISSI_URL", "http://a"}, {"ISSI_UrlText", "サイト"}});
    input.IncludePath = "ignored";
    Lines expected = before;
    // UrlText ends up above URL, because the generated order stands reversed under the header.
    expected.insert(expected.begin() + 3, {R"(#define ISSI_UrlText "サイト")", R"(#define ISSI_URL "http://a")"});
    EXPECT_EQ(RunWizard(before, input), expected);
}

struct TFeatureCase
{
    const char *Name;
    TIssiInput Input;
    Lines Expected; // as they stand below the header, i.e. reversed
};

// Copies the input, lets change set fields Input cannot (Checked, ZipRows, Numbers), and returns
// the copy. The auto parameter makes this a function template.
TIssiInput With(TIssiInput input, auto &&change)
{
    change(input);
    return input;
}

// Each case lists its lines top-down, as they stand under the header. For example, ISSI_About
// loses its line breaks ("一行目\r\n二行目\nend\r" gives "一行目二行目end"), while other texts turn each break
// into a space ("a\r\nb\nc" gives "a b c"). Unset spin boxes give their start values (0, 55, 164).
// Empty text fields still produce "" values on some pages.
std::vector<TFeatureCase> FeatureCases()
{
    return {
        {"about_loses_line_breaks",
         Input(4, {{"ISSI_About", "一行目\r\n二行目\nend\r"}}),
         {kNeedsLanguages, R"(#define ISSI_About "一行目二行目end")"}},
        {"other_values_keep_their_text_on_one_line",
         Input(7, {{"ISSI_CreateDir", "a\r\nb\nc"}}),
         {R"(#define ISSI_CreateDir "a b c")"}},
        {"languages_none_selected", Input(5), {}},
        {"languages_in_list_order_norwegian_with_its_tabs",
         With(Input(5), [](auto &in) { in.Checked = {"ISSI_Japanese", "ISSI_Norwegian", "ISSI_Bosnian"}; }),
         {"#define ISSI_Japanese", "#define ISSI_Norwegian\t\t", "#define ISSI_Bosnian"}},
        {"zip_rows_numbered_from_one",
         With(Input(6), [](auto &in) { in.ZipRows = {{"a.zip", "{app}"}, {"b.zip", ""}}; }),
         {R"(#define ISSI_UnZipDir2 "")", R"(#define ISSI_UnZip2 "b.zip")", R"(#define ISSI_UnZipDir1 "{app}")",
          R"(#define ISSI_UnZip1 "a.zip")"}},
        {"zip_without_rows", Input(6), {}},
        {"batch_folder_after_the_scripts",
         With(Input(8, {{"ISSI_Batch", R"(Z:\src)"}}), [](auto &in) { in.BatchScripts = {"a.iss", R"(sub\b.iss)"}; }),
         {R"(#define ISSI_Batch "Z:\src")", R"(#define ISSI_BatchCompile2 "sub\b.iss")",
          R"(#define ISSI_BatchCompile1 "a.iss")"}},
        {"batch_empty_still_names_the_folder", Input(8), {R"(#define ISSI_Batch "")"}},
        {"md5_only_string", Input(10, {{"ISSI_GetMD5OfString", "abc"}}), {R"(#define ISSI_GetMD5OfString "abc")"}},
        {"md5_all_serial_first",
         Input(10, {{"ISSI_GetMD5OfString", "s"}, {"ISSI_GetMD5OfFile", "f"}, {"ISSI_GetMD5OfSerial", "n"},
                    {"ISSI_GetMD5OfPassword", "p"}}),
         {R"(#define ISSI_GetMD5OfPassword "p")", R"(#define ISSI_GetMD5OfFile "f")",
          R"(#define ISSI_GetMD5OfString "s")", R"(#define ISSI_GetMD5OfSerial "n")"}},
        {"md5_nothing", Input(10), {}},
        {"license_print_without_fields", Input(11), {kNeedsLanguages, "#define ISSI_LicensePrint"}},
        {"download_empty_fields_give_empty_values", Input(12),
         {kNeedsLanguages, R"(#define ISSI_Download_DLL "")", R"(#define ISSI_Download_URL "")",
          R"(#define ISSI_Download_Title "")"}},
        {"splash_spins_at_their_start_values", Input(14, {{"ISSI_Splash", "s.bmp"}}),
         {"#define ISSI_Splash_Y 0", "#define ISSI_Splash_X 0", "#define ISSI_Splash_T 0",
          R"(#define ISSI_Splash "s.bmp")"}},
        {"splash_spins_set",
         With(Input(14), [](auto &in) { in.Numbers = {{"ISSI_Splash_T", 3}, {"ISSI_Splash_Y", 240}}; }),
         {"#define ISSI_Splash_Y 240", "#define ISSI_Splash_X 0", "#define ISSI_Splash_T 3",
          R"(#define ISSI_Splash "")"}},
        {"small_image_width_starts_at_55", Input(15, {{"ISSI_WizardSmallBitmapImage", "s.bmp"}}),
         {"#define ISSI_WizardSmallBitmapImage_x 55", R"(#define ISSI_WizardSmallBitmapImage "s.bmp")",
          "#define ISSI_WizardSmallBitmapImage_Align"}},
        {"small_images_per_page_only_filled_rows_in_key_order",
         Input(16, {{"ISSI_wpInfoAfter", "z.bmp"}, {"ISSI_wpPassword", "p.bmp"}, {"ISSI_wpReady", ""}}),
         {R"(#define ISSI_wpInfoAfter "z.bmp")", R"(#define ISSI_wpPassword "p.bmp")"}},
        {"large_image_without_end_image", Input(17, {{"ISSI_WizardBitmapImage", "a.bmp"}}),
         {"#define ISSI_WizardBitmapImage_x 164", R"(#define ISSI_WizardBitmapImage "a.bmp")",
          "#define ISSI_WizardBitmapImage_Align"}},
        {"large_image_with_end_image",
         With(Input(17, {{"ISSI_WizardBitmapImage", "a.bmp"}, {"ISSI_WizardBitmapImage2", "b.bmp"}}),
              [](auto &in) { in.Numbers = {{"ISSI_WizardBitmapImage2_x", 200}}; }),
         {"#define ISSI_WizardBitmapImage_x 164", R"(#define ISSI_WizardBitmapImage "a.bmp")",
          "#define ISSI_WizardBitmapImage_Align", "#define ISSI_WizardBitmapImage2_x 200",
          R"(#define ISSI_WizardBitmapImage2 "b.bmp")", "#define ISSI_WizardBitmapImage2_Align"}},
        {"background_per_page_comment_even_without_rows", Input(19),
         {";このままではこのコードは動きません。別途インストーラーの背景に画像を表示を実行してください"}},
        {"wav_loop_and_external",
         With(Input(20, {{"ISSI_PlayWav", "a.wav"}}),
              [](auto &in) { in.Checked = {"ISSI_PlayWavExternal", "ISSI_PlayWavLoop"}; }),
         {R"(#define ISSI_PlayWav "a.wav")", "#define ISSI_PlayWavExternal", "#define ISSI_PlayWavLoop"}},
        {"wav_plain", Input(20), {R"(#define ISSI_PlayWav "")"}},
        {"midi_external",
         With(Input(21, {{"ISSI_PlayMidi", "a.mid"}}), [](auto &in) { in.Checked = {"ISSI_PlayMidiExternal"}; }),
         {R"(#define ISSI_PlayMidi "a.mid")", "#define ISSI_PlayMidiExternal"}},
        // Values go in as typed: the library's own string rules apply to them.
        {"quotes_stay_as_typed", Input(18, {{"ISSI_Image", R"(a"b)"}}), {R"(#define ISSI_Image "a"b")"}},
    };
}

TEST(IssiWizard, FeatureLinesStandReversedBelowTheHeader)
{
    // Each case runs against the same one-line section. The new lines must land between the header
    // and the old "#define ISSI_English".
    const Lines existing = {"[ISSI]", "#define ISSI_English", "", "[Files]"};
    for (const auto &c : FeatureCases()) {
        SCOPED_TRACE(c.Name);
        Lines expected = c.Expected;
        // Expected is header, then the case's lines, then everything after the header in existing.
        expected.insert(expected.begin(), "[ISSI]");
        expected.insert(expected.end(), existing.begin() + 1, existing.end());
        EXPECT_EQ(RunWizard(existing, c.Input), expected);
    }
}

TEST(IssiWizard, FeatureWithoutLinesStillCreatesTheSection)
{
    // Page 5 with no language checked yields no feature lines, yet a section with the include
    // lines is still written. An empty script gets no leading blank line.
    EXPECT_EQ(RunWizard({}, Input(5)), (Lines{"[ISSI]", "", kComment, R"(#define ISSI_IncludePath "C:\ISSI")", kInclude, ""}));
}

TEST(IssiWizard, IncludePathOfAnExistingSection)
{
    // IssiIncludePathOf looks only inside the [ISSI] section, ignoring the case of the header and
    // of the directive. It trims tabs and spaces, skips commented lines, takes the first match,
    // and requires the exact symbol. It removes at most one quote from each end, so ""x"" yields
    // "x" with quotes.
    struct
    {
        const char *Name;
        Lines Text;
        std::string Expected;
    } const cases[] = {
        {"quoted", {"[ISSI]", R"(#define ISSI_IncludePath "C:\ISSI")"}, R"(C:\ISSI)"},
        {"bare_with_tabs_and_case", {"[issi]", "\t#DEFINE\tissi_includepath\t Z:\\lib  "}, R"(Z:\lib)"},
        {"comment_skipped_first_of_two",
         {"[ISSI]", R"(;#define ISSI_IncludePath "no")", R"(#define ISSI_IncludePath "a")",
          R"(#define ISSI_IncludePath "b")"},
         "a"},
        {"longer_symbol_is_another", {"[ISSI]", R"(#define ISSI_IncludePathX "no")"}, ""},
        {"only_inside_the_section", {R"(#define ISSI_IncludePath "no")", "[ISSI]", "", "[Setup]",
                                      R"(#define ISSI_IncludePath "no")"}, ""},
        {"no_section", {"[Setup]"}, ""},
        {"one_quote_each_side_removed", {"[ISSI]", R"(#define ISSI_IncludePath ""x"")"}, R"("x")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IssiIncludePathOf(TStringLineList(c.Text)), c.Expected);
    }
}

TEST(IssiWizard, EveryFeaturePageHasItsEntryAndSymbols)
{
    // The command line takes inputs by these symbols: each must be unique on its page and
    // feed a line that names it.
    for (const auto &feature : IssiFeatures()) {
        SCOPED_TRACE(feature.Page);
        EXPECT_EQ(IssiFeatureOfPage(feature.Page), &feature);
        TIssiInput input = Input(feature.Page);
        for (const auto &field : feature.Fields) {
            EXPECT_EQ(IssiFieldOf(feature, field.Symbol), &field);
            if (field.Kind == TIssiFieldKind::Check)
                input.Checked.insert(std::string(field.Symbol));
            else if (field.Kind == TIssiFieldKind::Number)
                input.Numbers[std::string(field.Symbol)] = 7;
            else
                input.Texts[std::string(field.Symbol)] = "v";
        }
        const auto lines = IssiFeatureLines(input);
        for (const auto &field : feature.Fields) {
            // A number or text field needs a space after its symbol, so ISSI_Splash is not
            // satisfied by ISSI_Splash_X. A check field has no trailing space, and the starts_with
            // test also accepts Norwegian's trailing tabs.
            const std::string want = "#define " + std::string(field.Symbol) + (field.Kind == TIssiFieldKind::Check ? "" : " ");
            EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string &line) {
                return line.starts_with(want) || (field.Kind == TIssiFieldKind::Check && line == want);
            })) << field.Symbol;
        }
    }
    // Pages 2 and 22 fall just outside the feature range 3 to 21.
    EXPECT_EQ(IssiFeatureOfPage(2), nullptr);
    EXPECT_EQ(IssiFeatureOfPage(22), nullptr);
}

std::string ReadBytes(const std::string &path)
{
    // Binary mode keeps line ends and encoded bytes untouched, so the comparison with
    // EncodeDocument's output is exact.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes after differ from before by one run inserted somewhere; returns that run.
std::string InsertedRun(const std::string &before, const std::string &after)
{
    EXPECT_GT(after.size(), before.size());
    // prefix is the offset of the first byte where after departs from before.
    size_t prefix = std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin();
    // Lines go in whole: the run starts at a line start (the match may run into a line that
    // begins like the inserted one).
    if (prefix < before.size()) {
        // If before is "ab\nac\n" and the run "ad\n" goes after "ab\n", the mismatch is at 4. The
        // last '\n' at or before 3 is at 2, so prefix becomes 3 and the run is "ad\n". A mismatch
        // at the very end of before needs no adjustment.
        const size_t lineEnd = before.find_last_of('\n', prefix == 0 ? 0 : prefix - 1);
        prefix = prefix == 0 || lineEnd == std::string::npos ? 0 : lineEnd + 1;
    }
    const std::string tail = before.substr(prefix);
    // The tail check confirms that nothing besides the inserted run changed.
    EXPECT_TRUE(after.ends_with(tail)) << "bytes changed after offset " << prefix;
    return after.substr(prefix, after.size() - before.size());
}

Lines NonEmptyLines(const std::string &bytes, TDocumentEncoding encoding)
{
    Lines lines;
    // Empty lines are dropped, so the blank separators the wizard adds do not affect the
    // comparison.
    for (const auto &line : DecodeDocument(bytes, encoding).Lines)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

TEST(IssiWizard, CorpusScriptsChangeOnlyByTheWizardsLines)
{
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty()) << "corpus not found";
    const TIssiInput second = Input(7, {{"ISSI_CreateDir", "x"}});
    int checked = 0;
    for (const auto &file : files) {
        if (!file.Name.ends_with(".iss"))
            continue;
        auto document = LoadDocument(file.Path);
        ASSERT_TRUE(document) << file.Name;
        // The section's own comment is Japanese: a script in a Western code page cannot take it
        // (its save refuses, as for any character the encoding lacks).
        if (!document->SurvivesRoundTrip() || file.Sections.find("ISSI") != std::string::npos
            || !EncodingHolds(document->Encoding, kComment))
            continue;
        SCOPED_TRACE(file.Name);
        const std::string original = ReadBytes(file.Path);
        // A Japanese name where the file's encoding holds one.
        const std::string zip = EncodingHolds(document->Encoding, "データ.zip") ? "データ.zip" : "data.zip";
        TIssiInput first = Input(6);
        first.ZipRows = {{zip, "{app}"}, {"b.zip", "{tmp}"}};
        // The rows stand reversed under the header, followed by the comment and include lines;
        // blank lines are not compared.
        const Lines firstLines = {"[ISSI]",
                                  R"(#define ISSI_UnZipDir2 "{tmp}")",
                                  R"(#define ISSI_UnZip2 "b.zip")",
                                  R"(#define ISSI_UnZipDir1 "{app}")",
                                  "#define ISSI_UnZip1 \"" + zip + '"',
                                  kComment,
                                  R"(#define ISSI_IncludePath "C:\ISSI")",
                                  kInclude};
        // Both placements start from the same loaded document; each pass edits its own copy.
        for (const bool newSecCode : {false, true}) {
            TDocumentText edited = *document;
            TStringLineList lines(edited.Lines);
            RunIssiWizard(lines, first, newSecCode);
            edited.Lines = lines.Lines();
            const auto once = EncodeDocument(edited);
            ASSERT_TRUE(once);
            const std::string run = InsertedRun(original, *once);
            EXPECT_EQ(NonEmptyLines(run, document->Encoding), firstLines);

            // The second run reuses the already edited lines, so only its single define is
            // inserted into the bytes of the first result.
            RunIssiWizard(lines, second, newSecCode);
            edited.Lines = lines.Lines();
            const auto twice = EncodeDocument(edited);
            ASSERT_TRUE(twice);
            EXPECT_EQ(NonEmptyLines(InsertedRun(*once, *twice), document->Encoding), Lines{R"(#define ISSI_CreateDir "x")"});
        }
        ++checked;
    }
    // More than 100 checked scripts keeps the skips above from quietly emptying the test.
    EXPECT_GT(checked, 100);
}

} // namespace
