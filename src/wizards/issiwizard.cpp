/*
 * Turns one run of the ISSI wizard into #define lines under the script's [ISSI] header.
 * IssiFeatureLines picks the feature by page number and builds its lines from the input's Texts,
 * Numbers and Checked entries through small formatting helpers. RunIssiWizard puts the include
 * lines in front when [ISSI] does not exist yet and inserts the whole block with one
 * InsertBelowHeader call. IssiIncludePathOf reads back the folder an existing section names,
 * splitting each line's first two words with NextWord.
 */
#include "issiwizard.h"

#include "issifeatures.h"
#include "linelist.h"
#include "scriptstrings.h"
#include "sectionrange.h"
#include "wizardframe.h"

namespace {

// A comment line added after the features that need the multi-language feature run separately:
// pages 4, 11, 12 and 13.
constexpr std::string_view kNeedsLanguages = ";このままではこのコードは動きません。別途多言語対応を実行してください";
// Added only on page 19, whose images depend on page 18's background image feature.
constexpr std::string_view kNeedsImage =
    ";このままではこのコードは動きません。別途インストーラーの背景に画像を表示を実行してください";

// A missing symbol gives an empty value; a present one passes through OneLine before it is
// written.
std::string TextOf(const TIssiInput &input, std::string_view symbol)
{
    const auto found = input.Texts.find(symbol);
    return found == input.Texts.end() ? std::string() : OneLine(found->second);
}

// Falls back first to the field's Start and then to 0, so page 15 without a typed width writes 55.
int NumberOf(const TIssiInput &input, const TIssiFeature &feature, std::string_view symbol)
{
    const auto found = input.Numbers.find(symbol);
    if (found != input.Numbers.end())
        return found->second;
    const TIssiField *field = IssiFieldOf(feature, symbol);
    return field ? field->Start : 0;
}

bool IsChecked(const TIssiInput &input, std::string_view symbol)
{
    return input.Checked.contains(symbol);
}

// Example: Define("ISSI_NetDetect") gives "#define ISSI_NetDetect"; the overloads below add a
// number or a quoted value after one space.
std::string Define(std::string_view symbol)
{
    return "#define " + std::string(symbol);
}

std::string Define(std::string_view symbol, int number)
{
    return Define(symbol) + ' ' + std::to_string(number);
}

std::string DefineQuoted(std::string_view symbol, std::string_view value)
{
    return Define(symbol) + " \"" + std::string(value) + '"';
}

// Example: "a\r\nb" becomes "ab", not "a b"; only the About text takes this path.
std::string WithoutLineBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c != '\r' && c != '\n')
            result += c;
    }
    return result;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The next word of rest (blanks and tabs separate words); rest moves past it.
std::string_view NextWord(std::string_view &rest)
{
    // Example: rest "  #define  X" returns "#define" and leaves "  X"; an empty or all-blank rest
    // returns an empty word and leaves rest empty.
    size_t start = 0;
    while (start < rest.size() && IsBlank(rest[start]))
        ++start;
    size_t end = start;
    while (end < rest.size() && !IsBlank(rest[end]))
        ++end;
    const std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

} // namespace

std::vector<std::string> IssiFeatureLines(const TIssiInput &input)
{
    // Pages outside 3..21 give no lines, so the block holds only the include lines, if any.
    const TIssiFeature *feature = IssiFeatureOfPage(input.Page);
    if (!feature)
        return {};
    const auto text = [&](std::string_view symbol) { return TextOf(input, symbol); };
    const auto quoted = [&](std::string_view symbol) { return DefineQuoted(symbol, text(symbol)); };
    const auto number = [&](std::string_view symbol) { return Define(symbol, NumberOf(input, *feature, symbol)); };

    std::vector<std::string> lines;
    switch (input.Page) {
    case 3:
        lines = {quoted("ISSI_URL"), quoted("ISSI_UrlText")};
        break;
    case 4: {
        // Looked up directly rather than through text(), so the memo's breaks are dropped by
        // WithoutLineBreaks instead of going through OneLine.
        const auto about = input.Texts.find(std::string_view("ISSI_About"));
        lines = {DefineQuoted("ISSI_About", about == input.Texts.end() ? "" : WithoutLineBreaks(about->second)),
                 std::string(kNeedsLanguages)};
        break;
    }
    case 5:
        // Checked languages come out in IssiLanguages order, not in the order they were picked.
        for (const auto &language : IssiLanguages()) {
            if (IsChecked(input, language.Symbol))
                lines.push_back(Define(language.Text));
        }
        break;
    case 6:
        // Rows are numbered from 1, each giving a zip line and then its destination line; row 0
        // gives ISSI_UnZip1 and ISSI_UnZipDir1.
        for (size_t i = 0; i < input.ZipRows.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            lines.push_back(DefineQuoted(std::string(kIssiUnZipSymbol) + n, OneLine(input.ZipRows[i].Zip)));
            lines.push_back(
                DefineQuoted(std::string(kIssiUnZipDirSymbol) + n, OneLine(input.ZipRows[i].Destination)));
        }
        break;
    case 7:
        lines = {quoted("ISSI_CreateDir")};
        break;
    case 8:
        for (size_t i = 0; i < input.BatchScripts.size(); ++i)
            lines.push_back(DefineQuoted(std::string(kIssiBatchCompileSymbol) + std::to_string(i + 1),
                                         OneLine(input.BatchScripts[i])));
        lines.push_back(quoted(kIssiBatchSymbol));
        break;
    case 9:
        lines = {quoted("ISSI_ScreenSaver")};
        break;
    case 10:
        // The page lists string, file, serial, password; the lines come in this order.
        for (std::string_view symbol :
             {"ISSI_GetMD5OfSerial", "ISSI_GetMD5OfString", "ISSI_GetMD5OfFile", "ISSI_GetMD5OfPassword"}) {
            // A blank value gives no line, so an empty page 10 writes nothing.
            if (!text(symbol).empty())
                lines.push_back(quoted(symbol));
        }
        break;
    case 11:
        lines = {Define("ISSI_LicensePrint"), std::string(kNeedsLanguages)};
        break;
    case 12:
        lines = {quoted("ISSI_Download_Title"), quoted("ISSI_Download_URL"), quoted("ISSI_Download_DLL"),
                 std::string(kNeedsLanguages)};
        break;
    case 13:
        lines = {Define("ISSI_NetDetect"), std::string(kNeedsLanguages)};
        break;
    case 14:
        lines = {quoted("ISSI_Splash"), number("ISSI_Splash_T"), number("ISSI_Splash_X"), number("ISSI_Splash_Y")};
        break;
    case 15:
        lines = {Define("ISSI_WizardSmallBitmapImage_Align"), quoted("ISSI_WizardSmallBitmapImage"),
                 number("ISSI_WizardSmallBitmapImage_x")};
        break;
    case 16:
    case 19:
        // Keys follow table order; only keys with a non-empty path are written.
        for (const auto &key : feature->Fields) {
            if (!text(key.Symbol).empty())
                lines.push_back(quoted(key.Symbol));
        }
        if (input.Page == 19)
            lines.emplace_back(kNeedsImage);
        break;
    case 17:
        // The end-image lines are written only when their path is non-empty, and they go ahead of
        // the start-image lines, which are always written.
        if (!text("ISSI_WizardBitmapImage2").empty())
            lines = {Define("ISSI_WizardBitmapImage2_Align"), quoted("ISSI_WizardBitmapImage2"),
                     number("ISSI_WizardBitmapImage2_x")};
        lines.push_back(Define("ISSI_WizardBitmapImage_Align"));
        lines.push_back(quoted("ISSI_WizardBitmapImage"));
        lines.push_back(number("ISSI_WizardBitmapImage_x"));
        break;
    case 18:
        lines = {quoted("ISSI_Image")};
        break;
    case 20:
        if (IsChecked(input, "ISSI_PlayWavLoop"))
            lines.push_back(Define("ISSI_PlayWavLoop"));
        if (IsChecked(input, "ISSI_PlayWavExternal"))
            lines.push_back(Define("ISSI_PlayWavExternal"));
        lines.push_back(quoted("ISSI_PlayWav"));
        break;
    case 21:
        if (IsChecked(input, "ISSI_PlayMidiExternal"))
            lines.push_back(Define("ISSI_PlayMidiExternal"));
        lines.push_back(quoted("ISSI_PlayMidi"));
        break;
    default:
        break;
    }
    return lines;
}

std::vector<std::string> IssiIncludeLines(std::string_view includePath)
{
    // The #include line uses ISSI_IncludePath, which the second line defines; the empty string
    // becomes an empty line.
    return {
        R"(#include ISSI_IncludePath+"\_issi.isi")",
        DefineQuoted("ISSI_IncludePath", OneLine(includePath)),
        ";Inno Setup Script Includeの位置\"",
        "",
    };
}

std::string IssiIncludePathOf(const TLineList &lines)
{
    // Only the [ISSI] section's own lines are scanned; without the section the result is empty.
    const TSectionRange range = FindSection(lines, kIssiHeader);
    if (!range.Exists())
        return {};
    for (int i = range.startLine; i <= range.endLine; ++i) {
        const std::string line = lines.Get(i);
        if (IsCommentLine(line))
            continue;
        std::string_view rest = line;
        // Both words are compared with SameName; a line whose first two words differ, such as
        // "#define ISSI_URL ...", is skipped.
        if (!SameName(NextWord(rest), "#define") || !SameName(NextWord(rest), "ISSI_IncludePath"))
            continue;
        // Example: "#define ISSI_IncludePath \"lib\"" leaves " \"lib\"", which is trimmed and
        // unquoted to lib.
        return Unquote(TrimBlanksView(rest));
    }
    return {};
}

void RunIssiWizard(TLineList &lines, const TIssiInput &input, bool newSecCode)
{
    std::vector<std::string> block;
    // The include lines go in first, each below the header: they end up last in the section.
    if (!FindSection(lines, kIssiHeader).Exists())
        block = IssiIncludeLines(input.IncludePath);
    // The feature lines follow the include lines in the same block, so a single insertion makes
    // the whole edit.
    const auto feature = IssiFeatureLines(input);
    block.insert(block.end(), feature.begin(), feature.end());
    InsertBelowHeader(lines, kIssiHeader, block, newSecCode);
}
