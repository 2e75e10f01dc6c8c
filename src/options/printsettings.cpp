/*
 * Reads and writes print settings kept in an INI file and turns them into a TPrintJob. A static
 * table of TPrintKey entries pairs each section and key with an accessor that returns a pointer to
 * a bool, int or string field, so ReadPrintSettings and WritePrintSettings share one loop that
 * dispatches on the field's type. The header and footer text blocks, stored as lines in sections
 * of their own, are handled apart from the table. ApplyPrintSettings seeds a TPrintSettings with
 * the job's values, reads the file over it, then copies back, parsing margin text into numbers and
 * RTF blocks into header and footer items.
 */
#include "printsettings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <variant>

#include "inifile.h"

namespace {

using TFieldRef = std::variant<bool *, int *, std::string *>;

// One key of Print.ini: where it lives in the settings, and the range of an integer.
struct TPrintKey
{
    std::string Section;
    std::string Key;
    // Returns a pointer into the settings object passed in, so one table serves any settings
    // object.
    std::function<TFieldRef(TPrintSettings &)> Field;
    // Clamping bounds for integer keys; the defaults leave an int unclamped, and bool and string
    // keys ignore them.
    int Min = INT_MIN;
    int Max = INT_MAX;
};

void AddFrameKeys(std::vector<TPrintKey> &keys, const std::string &section, const std::string &prefix,
                  TPrintFrame TPrintSettings::*frame)
{
    // Each accessor goes through two member pointers: the frame within the settings, then the
    // field within the frame.
    const auto ref = [frame](auto member) {
        return [frame, member](TPrintSettings &s) -> TFieldRef { return &(s.*frame.*member); };
    };
    keys.push_back({section, prefix + "LineFrame", ref(&TPrintFrame::LineFrame)});
    keys.push_back({section, prefix + "BoxFrame", ref(&TPrintFrame::BoxFrame)});
    keys.push_back({section, prefix + "ShadowFrame", ref(&TPrintFrame::ShadowFrame)});
    keys.push_back({section, prefix + "Mirror", ref(&TPrintFrame::Mirror)});
    keys.push_back({section, prefix + "Roman", ref(&TPrintFrame::Roman)});
    keys.push_back({section, prefix + "LineColor", ref(&TPrintFrame::LineColor)});
    keys.push_back({section, prefix + "ShadowColor", ref(&TPrintFrame::ShadowColor)});
}

// Every key but the blocks, in the order they are written.
const std::vector<TPrintKey> &PrintKeys()
{
    // Built once, on first use; C++ makes this static initialisation thread-safe.
    static const std::vector<TPrintKey> keys = [] {
        std::vector<TPrintKey> k;
        const auto field = [](auto member) { return [member](TPrintSettings &s) -> TFieldRef { return &(s.*member); }; };
        k.push_back({"Option", "High", field(&TPrintSettings::High)});
        k.push_back({"Option", "ColorPrint", field(&TPrintSettings::ColorPrint)});
        k.push_back({"Option", "LinePrint", field(&TPrintSettings::LinePrint)});
        k.push_back({"Option", "LineNumbersM", field(&TPrintSettings::LineNumbersM)});
        k.push_back({"Option", "Wrap", field(&TPrintSettings::Wrap)});
        k.push_back({"Option", "Copy", field(&TPrintSettings::Copy), 1, 9999});
        k.push_back({"Option", "TabWidth", field(&TPrintSettings::TabWidth), 1, 100});
        k.push_back({"Option", "OffPage", field(&TPrintSettings::OffPage), 0, 1000});
        k.push_back({"Option", "LineOff", field(&TPrintSettings::LineOff), 0, 1000});
        k.push_back({"Option", "Title", field(&TPrintSettings::Title)});
        k.push_back({"Option", "DocTitle", field(&TPrintSettings::DocTitle)});
        // One key per margin, named by PrintMarginKey; margins are kept as text here and parsed
        // only in ApplyPrintSettings.
        for (int m = 0; m < PrintMarginCount; ++m)
            k.push_back({"MG", std::string(PrintMarginKey(m)),
                         [m](TPrintSettings &s) -> TFieldRef { return &s.Margins[static_cast<size_t>(m)]; }});
        // MGType picks the unit, clamped to 0..3, and ApplyPrintSettings casts it to TPrintUnit.
        k.push_back({"MG", "MGType", field(&TPrintSettings::MGType), 0, 3});
        k.push_back({"MG", "MGMirror", field(&TPrintSettings::MGMirror)});
        AddFrameKeys(k, "Header", "H", &TPrintSettings::Header);
        AddFrameKeys(k, "Footer", "F", &TPrintSettings::Footer);
        // Each colour has a True key beside its Color key that switches it on.
        k.push_back({"Color", "True", field(&TPrintSettings::BackColorOn)});
        k.push_back({"Color", "Color", field(&TPrintSettings::BackColor)});
        k.push_back({"ColorF", "True", field(&TPrintSettings::TextColorOn)});
        k.push_back({"ColorF", "Color", field(&TPrintSettings::TextColor)});
        return k;
    }();
    return keys;
}

} // namespace

std::string_view PrintBlockSection(int block)
{
    static constexpr std::array<std::string_view, PrintBlockCount> sections = {
        "HeaderLeft", "HeaderCenter", "HeaderRight", "FooterLeft", "FooterCenter", "FooterLRight"};
    // block must lie in 0..PrintBlockCount-1; the index is not checked.
    return sections[static_cast<size_t>(block)];
}

std::string_view PrintMarginKey(int margin)
{
    static constexpr std::array<std::string_view, PrintMarginCount> keys = {
        "Sita", "Ue", "Migi", "Hidari", "Head", "Footer", "Gator", "RightHF", "LeftHF", "HFIn"};
    // margin must lie in 0..PrintMarginCount-1; the index is not checked.
    return keys[static_cast<size_t>(margin)];
}

void ReadPrintSettings(const TIniFile &ini, TPrintSettings &settings)
{
    for (const auto &key : PrintKeys()) {
        // A missing key leaves its field untouched, which lets ApplyPrintSettings keep the job's
        // values.
        const auto value = ini.ReadValue(key.Section, key.Key);
        if (!value)
            continue;
        std::visit(
            [&](auto *field) {
                using T = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    *field = *value;
                } else if constexpr (std::is_same_v<T, bool>) {
                    // A value that does not parse also leaves the field unchanged.
                    if (const auto parsed = ParseIniBool(*value))
                        *field = *parsed;
                } else {
                    if (const auto parsed = ParseIniInteger(*value))
                        *field = std::clamp<int>(*parsed, key.Min, key.Max);
                }
            },
            key.Field(settings));
    }
    for (int block = 0; block < PrintBlockCount; ++block) {
        // A block section that exists replaces the block's lines wholesale; a missing one keeps
        // them.
        const TIniSection *section = ini.FindSection(PrintBlockSection(block));
        if (!section)
            continue;
        auto &lines = settings.Blocks[static_cast<size_t>(block)];
        lines.clear();
        for (const auto &entry : section->Entries) {
            // Only entries with HasSeparator set count; their keys are ignored, and values keep
            // file order.
            if (entry.HasSeparator)
                lines.push_back(entry.Value);
        }
    }
}

void WritePrintSettings(TIniFile &ini, const TPrintSettings &settings)
{
    TPrintSettings copy = settings; // the table hands out pointers into a settings object
    for (const auto &key : PrintKeys()) {
        std::visit(
            [&](auto *field) {
                using T = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<T, std::string>)
                    ini.WriteString(key.Section, key.Key, *field);
                else if constexpr (std::is_same_v<T, bool>)
                    ini.WriteBool(key.Section, key.Key, *field);
                else
                    ini.WriteInteger(key.Section, key.Key, *field);
            },
            key.Field(copy));
    }
    for (int block = 0; block < PrintBlockCount; ++block) {
        const std::string_view section = PrintBlockSection(block);
        // Erasing first drops lines left over from a longer block written earlier.
        ini.EraseSection(section);
        const auto &lines = settings.Blocks[static_cast<size_t>(block)];
        for (size_t i = 0; i < lines.size(); ++i)
            ini.WriteString(section, std::to_string(i), lines[i]);
    }
}

std::vector<std::string> SplitRtfLines(std::string_view rtf)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A trailing break adds no empty line: "a\n" gives one line, while "a\n\nb" gives a, an empty
    // line, and b.
    while (start < rtf.size()) {
        // CR or LF ends a line, and CR LF counts as one break: "a\r\nb\nc" gives a, b, c.
        size_t end = rtf.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = rtf.size();
        lines.emplace_back(rtf.substr(start, end - start));
        start = end + 1;
        if (end < rtf.size() && rtf[end] == '\r' && start < rtf.size() && rtf[start] == '\n')
            ++start;
    }
    return lines;
}

std::string JoinRtfLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Joined with CR LF; SplitRtfLines gives the lines back, except a trailing empty line,
        // which splitting drops.
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

TFileResult LoadPrintSettingsFile(const std::string &path, TPrintSettings &settings)
{
    TIniFile ini;
    // A failed load returns its result and leaves settings unchanged.
    if (TFileResult result = ini.Load(path); !result)
        return result;
    ReadPrintSettings(ini, settings);
    return {};
}

TFileResult SavePrintSettingsFile(const std::string &path, const TPrintSettings &settings)
{
    TIniFile ini;
    WritePrintSettings(ini, settings);
    return ini.Save(path);
}

std::optional<double> ParseMargin(std::string_view text)
{
    // Only spaces are trimmed, not tabs.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    // chars_format::fixed takes plain decimals such as 12.5 but no exponent, and the whole text
    // must be consumed, so "12mm" fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // isfinite turns away infinity and NaN spellings, which from_chars can parse.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double TPrintJob::MarginPoints(int margin) const
{
    // margin must be a valid index into Margins.
    const double value = Margins[static_cast<size_t>(margin)];
    switch (Unit) {
    // An inch is 72 points and 25.4 mm: 10 mm gives about 28.35 pt.
    case TPrintUnit::Millimetres: return value * 72.0 / 25.4;
    case TPrintUnit::ThousandthsOfInches: return value * 72.0 / 1000.0;
    case TPrintUnit::Centimetres: return value * 72.0 / 2.54;
    case TPrintUnit::Inches: return value * 72.0;
    }
    // A unit outside the four cases returns the number unconverted.
    return value;
}

void ApplyPrintSettings(const TIniFile &ini, TPrintJob &job)
{
    // The file is read over the job's own values, so that what is missing or unreadable
    // keeps them.
    TPrintSettings s;
    s.High = job.High;
    s.ColorPrint = job.ColorPrint;
    s.LinePrint = job.LinePrint;
    s.LineNumbersM = job.LineNumbersM;
    s.Wrap = job.Wrap;
    s.Copy = job.Copy;
    s.TabWidth = job.TabWidth;
    s.OffPage = job.OffPage;
    s.LineOff = job.LineOff;
    s.Title = job.Title;
    s.DocTitle = job.DocTitle;
    // Margins start as empty strings, which ParseMargin rejects, so a margin the file lacks keeps
    // the job's number.
    s.Margins.fill({});
    // MGType starts at inches, not at the job's current unit, so a file without MGType sets the
    // job to inches.
    s.MGType = static_cast<int>(TPrintUnit::Inches);
    s.MGMirror = job.MirrorMargins;
    s.Header = job.Header;
    s.Footer = job.Footer;
    // Blocks start empty, so a file without block sections yields no header or footer items.
    s.Blocks = {};
    ReadPrintSettings(ini, s);

    job.High = s.High;
    job.ColorPrint = s.ColorPrint;
    job.LinePrint = s.LinePrint;
    job.LineNumbersM = s.LineNumbersM;
    job.Wrap = s.Wrap;
    job.Copy = s.Copy;
    job.TabWidth = s.TabWidth;
    job.OffPage = s.OffPage;
    job.LineOff = s.LineOff;
    job.Title = s.Title;
    job.DocTitle = s.DocTitle;
    for (size_t m = 0; m < job.Margins.size(); ++m) {
        if (const auto value = ParseMargin(s.Margins[m]))
            job.Margins[m] = *value;
    }
    job.Unit = static_cast<TPrintUnit>(s.MGType);
    job.MirrorMargins = s.MGMirror;

    job.HeaderItems.clear();
    job.FooterItems.clear();
    job.Header = s.Header;
    job.Footer = s.Footer;
    // Without a shadow colour in the file, a frame shades with its line colour.
    if (!ini.ValueExists("Header", "HShadowColor"))
        job.Header.ShadowColor = job.Header.LineColor;
    if (!ini.ValueExists("Footer", "FShadowColor"))
        job.Footer.ShadowColor = job.Footer.LineColor;

    for (int block = 0; block < PrintBlockCount; ++block) {
        // block % 3 gives the alignment: blocks 0 and 3 give 0, 1 and 4 give 1, 2 and 5 give 2.
        const auto alignment = static_cast<TPrintAlignment>(block % 3);
        // Blocks before pbFooterLeft belong to the header.
        auto &items = block < pbFooterLeft ? job.HeaderItems : job.FooterItems;
        // The stored lines are joined back into one RTF text and parsed; each resulting line
        // becomes an item on band line i + 1, with its plain text and format.
        const auto lines = ReadRtf(JoinRtfLines(s.Blocks[static_cast<size_t>(block)]));
        for (size_t i = 0; i < lines.size(); ++i)
            items.push_back({lines[i].PlainText(), lines[i].Format(), static_cast<int>(i) + 1, alignment});
    }

    // Each colour is set again only when its True flag reads true; otherwise Run falls back to
    // black on white.
    job.BackColor.reset();
    job.TextColor.reset();
    if (s.BackColorOn)
        job.BackColor = s.BackColor;
    if (s.TextColorOn)
        job.TextColor = s.TextColor;
}
