/*
 * Converts RTF text into lines of formatted runs (TRtfLine, TRtfRun) and writes such lines back as
 * RTF. ReadRtf skips leading whitespace and passes text that starts with "{\rtf" to TRtfReader;
 * any other text goes to PlainLines, which makes one default-format run per line. TRtfReader reads
 * the input in a single pass. It keeps a stack of group states and builds the font and colour
 * tables as it goes. It buffers the current run as undecoded bytes plus decoded text, and turns
 * that buffer into a run whenever the format may change, a group opens or closes, or a line ends.
 * WriteRtf builds the body first, collecting fonts and colours in order of first use, and then
 * puts the tables in front of it; AppendEscaped uses NextCharacter to walk the UTF-8 text.
 */
#include "rtftext.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "codepage.h"
#include "textdecode.h"
#include "utf8.h"

namespace {

// One shared default-constructed format, returned by reference; empty lines, \plain and plain text
// all take their values from it.
const TRtfFormat &DefaultFormat()
{
    static const TRtfFormat format;
    return format;
}

// Groups nested deeper than this are read as if their braces were not there: enough for any
// real document, and the state stack stays small whatever the input.
constexpr size_t MaxDepth = 200;
// Numbers are clamped to this many digits' worth; RTF parameters are 16- or 32-bit.
constexpr long long MaxParameter = 1'000'000'000;

// The Windows code page of a font's character set; 0 when the set names none.
int CodePageOfCharset(int charset)
{
    // Maps an RTF \fcharset number to a Windows code page; for example, 128 gives 932. Any set not
    // listed gives 0, and the callers then fall back to the document's \ansicpg.
    switch (charset) {
    case 0: return 1252;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

std::string DecodeBytes(std::string_view bytes, int codePage)
{
    // Bytes that are all below 0x80 are returned without calling the decoder. Otherwise a code
    // page of 0 or less falls back to 1252; for example, 932 decodes as "CP932".
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    const std::string charset = "CP" + std::to_string(codePage > 0 ? codePage : 1252);
    return DecodeCodePage(bytes, charset.c_str());
}

// Destinations whose text is not part of the document.
bool IsSkippedDestination(std::string_view word)
{
    // The array size must equal the number of names listed. std::find compares whole words, so a
    // word such as "headerx" is not skipped.
    static constexpr std::array<std::string_view, 22> skipped = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "fldinst", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl",
        "themedata", "latentstyles", "datastore", "pntext"};
    return std::find(skipped.begin(), skipped.end(), word) != skipped.end();
}

// Text collects document text, FontTable and ColourTable fill the tables, and Skip drops
// everything until its group closes.
enum class TDestination { Text, FontTable, ColourTable, Skip };

struct TFontEntry
{
    // Despite its name, this holds the font name after FlushFontName has decoded it and Trimmed
    // has cleaned it.
    std::string NameBytes;
    // Stays -1 when the entry has no \fcharset; CurrentFormat then keeps the format's own Charset.
    int Charset = -1;
};

// One entry per open group. OpenGroup copies the parent's state, so a group inherits it, and
// popping on "}" restores the parent.
struct TGroupState
{
    TDestination Destination = TDestination::Text;
    int Font = -1; // \f index in effect; -1: the default font
    TRtfFormat Format;
    int Colour = 0; // \cf index; 0: automatic
    int SkipCount = 1; // \uc
};

// A single-use reader: Read moves the collected lines out, so it must be called only once per
// reader.
class TRtfReader
{
public:
    explicit TRtfReader(std::string_view rtf) : m_rtf(rtf) {}

    std::vector<TRtfLine> Read()
    {
        // A base state and a first line, so that State() and m_lines.back() always have an element
        // to refer to.
        m_stack.push_back({});
        m_lines.push_back({});
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos++];
            if (c == '{') {
                // Flushing before a brace gives the text read so far the format of the group it
                // was read in.
                Flush();
                OpenGroup();
            } else if (c == '}') {
                Flush();
                CloseGroup();
            } else if (c == '\\') {
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                // Line ends in the source carry no meaning.
            } else {
                // Any text byte ends the "just after {" window, so a later \* no longer marks the
                // group as ignorable.
                m_groupStart = false;
                TextByte(c);
            }
        }
        Flush();
        // A paragraph mark ends its line; what follows the last one is a line only when it
        // holds text.
        if (!m_lines.empty() && m_lines.back().Runs.empty())
            m_lines.pop_back();
        return std::move(m_lines);
    }

private:
    TGroupState &State() { return m_stack.back(); }

    void OpenGroup()
    {
        // Past MaxDepth a brace is only counted; the matching "}" uncounts it. The stack therefore
        // never grows beyond MaxDepth entries.
        if (m_stack.size() >= MaxDepth) {
            ++m_flatDepth;
            return;
        }
        TGroupState next = State();
        m_stack.push_back(next);
        m_groupStart = true;
    }

    void CloseGroup()
    {
        m_groupStart = false;
        if (m_flatDepth > 0) {
            --m_flatDepth;
            return;
        }
        if (m_stack.size() <= 1)
            return; // an unbalanced brace: ignored
        const TGroupState closing = State();
        m_stack.pop_back();
        // Only leaving the whole font table ends the last entry. Closing an entry group such as
        // {\f0 ...;} returns to a FontTable parent, so that case relies on ";" or the next \f
        // instead.
        if (closing.Destination == TDestination::FontTable && State().Destination != TDestination::FontTable)
            EndFontEntry();
        m_pendingSkip = 0;
    }

    // Reads a control word or symbol after its backslash.
    void ControlWord()
    {
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf[m_pos];
        // The flag is read before it is cleared, because only a control symbol directly after "{"
        // may turn the group into Skip through \*.
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        if (!IsLetter(c)) {
            ++m_pos;
            ControlSymbol(c, groupStart);
            return;
        }
        const size_t start = m_pos;
        // Only the first 32 letters form the word that is compared; the loop after this drops the
        // rest.
        while (m_pos < m_rtf.size() && IsLetter(m_rtf[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const std::string_view word = m_rtf.substr(start, m_pos - start);
        while (m_pos < m_rtf.size() && IsLetter(m_rtf[m_pos]))
            ++m_pos; // an overlong word: the rest is dropped
        std::optional<long long> parameter;
        bool negative = false;
        // A "-" counts as a sign only when a digit follows it; otherwise it stays in the input as
        // text.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-' && m_pos + 1 < m_rtf.size() && IsDigit(m_rtf[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        if (m_pos < m_rtf.size() && IsDigit(m_rtf[m_pos])) {
            long long value = 0;
            while (m_pos < m_rtf.size() && IsDigit(m_rtf[m_pos])) {
                // Clamping at every digit keeps the value from overflowing; for example,
                // "\fs99999999999" stops at 1,000,000,000.
                value = std::min(MaxParameter, value * 10 + (m_rtf[m_pos] - '0'));
                ++m_pos;
            }
            parameter = negative ? -value : value;
        }
        // One space after a control word delimits it and is consumed rather than read as text.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
            ++m_pos;
        Word(word, parameter);
    }

    void ControlSymbol(char c, bool groupStart)
    {
        switch (c) {
        // \'hh yields one raw byte, which FlushBytes later decodes with the run's code page. An
        // escape with fewer than two hex digits yields nothing.
        case '\'': {
            int value = 0;
            for (int i = 0; i < 2; ++i) {
                if (m_pos >= m_rtf.size() || !IsHex(m_rtf[m_pos]))
                    return; // a truncated escape gives nothing
                value = value * 16 + HexValue(m_rtf[m_pos++]);
            }
            TextByte(static_cast<char>(value));
            return;
        }
        // \* marks the group as skipped only directly after its "{" or inside a group already
        // skipped, so {\*\anything ...} drops its text.
        case '*':
            if (groupStart || State().Destination == TDestination::Skip)
                State().Destination = TDestination::Skip;
            return;
        case '\\':
        case '{':
        case '}':
            TextByte(c);
            return;
        case '~':
            Character(0xA0);
            return;
        case '_':
            Character(0x2011);
            return;
        // A backslash before a source line end is read as \par, and a backslash before a tab as
        // \tab.
        case '\r':
        case '\n':
            Word("par", std::nullopt);
            return;
        case '\t':
            Word("tab", std::nullopt);
            return;
        default:
            return; // \- (optional hyphen), \: (index entry) and others: nothing printed
        }
    }

    void Word(std::string_view word, std::optional<long long> parameter)
    {
        TGroupState &state = State();
        // A word with no parameter, or with a nonzero one, switches a property on; "\b0" switches
        // bold off.
        const auto on = [&parameter] { return !parameter || *parameter != 0; };
        const auto param = [&parameter](int fallback) {
            return parameter ? static_cast<int>(std::clamp<long long>(*parameter, -MaxParameter, MaxParameter)) : fallback;
        };
        if (state.Destination == TDestination::Skip)
            return;
        if (word == "fonttbl") {
            Flush();
            state.Destination = TDestination::FontTable;
            return;
        }
        if (word == "colortbl") {
            Flush();
            state.Destination = TDestination::ColourTable;
            // A new colour table replaces any earlier one; -1 marks a component that has not been
            // given.
            m_colours.clear();
            m_colour = {-1, -1, -1};
            return;
        }
        if (IsSkippedDestination(word)) {
            Flush();
            state.Destination = TDestination::Skip;
            return;
        }
        if (word == "u") {
            int code = param(0);
            if (code < 0)
                code += 65536;
            UnicodeUnit(static_cast<std::uint32_t>(std::clamp(code, 0, 0xFFFF)));
            m_pendingSkip = std::max(0, state.SkipCount);
            return;
        }
        if (word == "uc") {
            state.SkipCount = std::clamp(param(1), 0, 16);
            return;
        }
        // \ansicpg and \deff apply to the whole document whichever group they appear in.
        if (word == "ansicpg") {
            m_codePage = param(1252);
            return;
        }
        if (word == "deff") {
            m_defaultFont = param(0);
            return;
        }
        // Inside the font table only \f and \fcharset count; words such as \fnil are ignored.
        if (state.Destination == TDestination::FontTable) {
            if (word == "f") {
                // A new \f ends the previous entry, so entries that lack a ";" are still stored.
                EndFontEntry();
                m_fontIndex = param(0);
            } else if (word == "fcharset") {
                m_fontCharset = param(-1);
            }
            return;
        }
        if (state.Destination == TDestination::ColourTable) {
            // Each component is clamped to 0..255. Words other than red, green and blue are
            // ignored.
            const int value = std::clamp(param(0), 0, 255);
            if (word == "red")
                m_colour[0] = value;
            else if (word == "green")
                m_colour[1] = value;
            else if (word == "blue")
                m_colour[2] = value;
            return;
        }
        // Character formatting changes the run: what was read so far keeps the old one.
        Flush();
        m_pendingSkip = 0;
        if (word == "par" || word == "line") {
            // \par and \line both end a line.
            EndLine();
        } else if (word == "tab") {
            Character('\t');
        } else if (word == "plain") {
            state.Font = -1;
            state.Format = DefaultFormat();
            state.Colour = 0;
        } else if (word == "f") {
            state.Font = param(0);
        } else if (word == "fs") {
            // A bare \fs gives 24 half-points, which is 12 pt; any value is kept within 1..3276.
            state.Format.HalfPoints = std::clamp(param(24), 1, 3276);
        } else if (word == "cf") {
            // A negative \cf is treated as 0, the automatic colour.
            state.Colour = std::max(0, param(0));
        } else if (word == "b") {
            state.Format.Bold = on();
        } else if (word == "i") {
            state.Format.Italic = on();
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
                   word == "ulwave" || word == "ulth") {
            // Every underline style is read as plain underline.
            state.Format.Underline = on();
        } else if (word == "ulnone") {
            state.Format.Underline = false;
        } else if (word == "strike" || word == "striked") {
            state.Format.StrikeOut = on();
        } else if (word == "emdash") {
            Character(0x2014);
        } else if (word == "endash") {
            Character(0x2013);
        } else if (word == "bullet") {
            Character(0x2022);
        } else if (word == "lquote") {
            Character(0x2018);
        } else if (word == "rquote") {
            Character(0x2019);
        } else if (word == "ldblquote") {
            Character(0x201C);
        } else if (word == "rdblquote") {
            Character(0x201D);
        }
    }

    void TextByte(char c)
    {
        TGroupState &state = State();
        // The fallback skip consumes bytes before the destination is checked, so it applies in the
        // font table too.
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        switch (state.Destination) {
        case TDestination::Skip:
            return;
        case TDestination::FontTable:
            // In the font table ";" ends the entry; every other byte is kept undecoded until the
            // name is flushed.
            if (c == ';')
                EndFontEntry();
            else
                m_fontName += c;
            return;
        case TDestination::ColourTable:
            if (c == ';') {
                // An entry without values is the automatic colour; a partial one is black in the
                // components it leaves out.
                if (m_colour[0] >= 0 || m_colour[1] >= 0 || m_colour[2] >= 0)
                    for (int &component : m_colour)
                        component = std::max(component, 0);
                // m_colours holds the entries in table order, so \cfN indexes it directly; the
                // leading ";" entry (all -1) is index 0.
                m_colours.push_back(m_colour);
                m_colour = {-1, -1, -1};
            }
            return;
        case TDestination::Text:
            // Raw control bytes are dropped, except tab.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return;
            // A high surrogate still waiting when a byte arrives is unpaired and becomes U+FFFD.
            // UnicodeUnit already flushed the earlier bytes, so the order of the text is kept.
            if (m_highSurrogate) {
                utf8::Append(m_text, 0xFFFD);
                m_highSurrogate = 0;
            }
            m_bytes += c;
            return;
        }
    }

    void Character(std::uint32_t code)
    {
        if (State().Destination != TDestination::Text)
            return;
        // Pending bytes are decoded first so that they come before this character.
        FlushBytes();
        utf8::Append(m_text, code);
    }

    // A UTF-16 unit of \uN: a high surrogate waits for its partner.
    void UnicodeUnit(std::uint32_t unit)
    {
        if (State().Destination == TDestination::FontTable) {
            FlushFontName();
            utf8::Append(m_fontNameText, unit);
            return;
        }
        if (State().Destination != TDestination::Text)
            return;
        FlushBytes();
        // A high surrogate is held until the next unit; a second high surrogate turns the first
        // into U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (m_highSurrogate)
                utf8::Append(m_text, 0xFFFD);
            m_highSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF && m_highSurrogate) {
            utf8::Append(m_text, 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
            m_highSurrogate = 0;
            return;
        }
        // A lone low surrogate stays as itself, but a high surrogate followed by a unit that does
        // not pair with it becomes U+FFFD.
        if (m_highSurrogate)
            utf8::Append(m_text, 0xFFFD);
        m_highSurrogate = 0;
        if (unit >= 0x20 || unit == '\t') // control characters are dropped, as raw ones are
            utf8::Append(m_text, unit);
    }

    void FlushBytes()
    {
        if (m_bytes.empty())
            return;
        // A code page may map bytes to control characters (\ansicpg37 is EBCDIC); the text
        // holds none.
        std::string decoded = DecodeBytes(m_bytes, CodePageOfFont(State().Font));
        std::erase_if(decoded, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
        m_text += decoded;
        m_bytes.clear();
    }

    int CodePageOfFont(int font) const
    {
        // Font -1 means the \deff font. A font without a known charset falls back to \ansicpg.
        const auto it = m_fonts.find(font < 0 ? m_defaultFont : font);
        if (it != m_fonts.end()) {
            if (const int codePage = CodePageOfCharset(it->second.Charset); codePage != 0)
                return codePage;
        }
        return m_codePage;
    }

    // The format of a run combines the group's flags and size with the name and charset from the
    // font table and the RGB value from the colour table.
    TRtfFormat CurrentFormat() const
    {
        const TGroupState &state = m_stack.back();
        TRtfFormat format = state.Format;
        const auto it = m_fonts.find(state.Font < 0 ? m_defaultFont : state.Font);
        if (it != m_fonts.end()) {
            format.FontName = it->second.NameBytes;
            if (it->second.Charset >= 0)
                format.Charset = it->second.Charset;
        }
        // Index 0, an index beyond the table and the automatic entry (red -1) all leave the colour
        // unset.
        if (state.Colour > 0 && static_cast<size_t>(state.Colour) < m_colours.size()) {
            const auto &rgb = m_colours[static_cast<size_t>(state.Colour)];
            if (rgb[0] >= 0)
                format.Colour = static_cast<std::uint32_t>((rgb[0] << 16) | (rgb[1] << 8) | rgb[2]);
        }
        return format;
    }

    // Ends the run read so far; the text is added in the format now in effect.
    void Flush()
    {
        FlushBytes();
        // A high surrogate left unpaired at the end of a run becomes U+FFFD.
        if (m_highSurrogate) {
            utf8::Append(m_text, 0xFFFD);
            m_highSurrogate = 0;
        }
        if (m_text.empty())
            return;
        // The run takes the format in effect at flush time, which is why each caller flushes
        // before changing state.
        AddRun(std::move(m_text), CurrentFormat());
        m_text.clear();
    }

    void AddRun(std::string text, const TRtfFormat &format)
    {
        auto &runs = m_lines.back().Runs;
        // Adjacent runs with equal formats merge; for example, {\b x}{\b y} gives a single run
        // "xy".
        if (!runs.empty() && runs.back().Format == format)
            runs.back().Text += text;
        else if (!runs.empty() && runs.back().Text.empty())
            runs.back() = {std::move(text), format};
        else
            runs.push_back({std::move(text), format});
    }

    void EndLine()
    {
        // An empty line gets one empty run in the current format, so Read's final pop keeps it and
        // it keeps its font size.
        if (m_lines.back().Runs.empty())
            m_lines.back().Runs.push_back({{}, CurrentFormat()});
        m_lines.push_back({});
    }

    void EndFontEntry()
    {
        // Only names that follow an \f are stored. A repeated index replaces the earlier entry.
        if (m_fontIndex >= 0) {
            TFontEntry entry;
            FlushFontName();
            entry.NameBytes = Trimmed(m_fontNameText);
            entry.Charset = m_fontCharset;
            m_fonts[m_fontIndex] = std::move(entry);
        }
        m_fontIndex = -1;
        m_fontCharset = -1;
        m_fontName.clear();
        m_fontNameText.clear();
    }

    // Decodes the bytes of the font name read so far in the font's own character set.
    void FlushFontName()
    {
        const int codePage = CodePageOfCharset(m_fontCharset);
        m_fontNameText += DecodeBytes(m_fontName, codePage ? codePage : m_codePage);
        m_fontName.clear();
    }

    // A font name ends at ";" and holds no control characters, whatever escapes gave it.
    static std::string Trimmed(std::string text)
    {
        // ";" and control characters are removed anywhere in the name, then leading and trailing
        // spaces are trimmed; a name of only spaces becomes empty.
        std::erase_if(text, [](char c) { return c == ';' || (static_cast<unsigned char>(c) < 0x20); });
        const size_t begin = text.find_first_not_of(' ');
        if (begin == std::string::npos)
            return {};
        return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    // (c | 0x20) lowercases a letter; for example, 'B' gives 11.
    static int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

    std::string_view m_rtf;
    size_t m_pos = 0;
    std::vector<TGroupState> m_stack;
    // The number of braces opened past MaxDepth that are still open.
    size_t m_flatDepth = 0;
    // True only directly after "{", until the next control word, symbol, text byte or "}".
    bool m_groupStart = false;
    int m_pendingSkip = 0;
    int m_codePage = 1252;
    // The font table index used when a group has font -1.
    int m_defaultFont = 0;

    std::map<int, TFontEntry> m_fonts;
    int m_fontIndex = -1;
    int m_fontCharset = -1;
    std::string m_fontName;     // undecoded bytes
    std::string m_fontNameText; // decoded so far

    std::vector<std::array<int, 3>> m_colours;
    std::array<int, 3> m_colour{-1, -1, -1};

    std::string m_bytes; // undecoded bytes of the current run
    std::string m_text;  // decoded text of the current run
    // A high surrogate waiting for its low partner; 0 when none is waiting.
    std::uint32_t m_highSurrogate = 0;
    std::vector<TRtfLine> m_lines;
};

std::vector<TRtfLine> PlainLines(std::string_view text)
{
    std::vector<TRtfLine> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Plain text is kept as the rich-text control would hold it: characters, no controls.
        std::string decoded = DecodeUtf8OrShiftJis(line);
        std::erase_if(decoded, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
        lines.push_back({{{std::move(decoded), DefaultFormat()}}});
        start = end + 1;
    }
    if (!lines.empty() && lines.back().PlainText().empty())
        lines.pop_back();
    return lines;
}

// One UTF-8 character at text[i]; i moves past it. Broken sequences give U+FFFD.
std::uint32_t NextCharacter(std::string_view text, size_t &i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The length comes from the lead byte; for example, 0xE3 >> 4 == 14 gives 3. Continuation
    // bytes and 0xF8 upward give 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte; for a length of 3 it is 0x3F >> 2 = 0x0F.
    std::uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
        if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is read again as
            // the start of the next one.
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(length);
    return code;
}

// Writes UTF-8 text as RTF-safe ASCII. For a font name, tab and ";" are dropped, since ";" would
// end the entry.
void AppendEscaped(std::string &out, std::string_view text, bool fontName)
{
    for (size_t i = 0; i < text.size();) {
        const std::uint32_t code = NextCharacter(text, i);
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code == '\t' && !fontName) {
            out += "\\tab ";
        } else if (code < 0x20 || (fontName && code == ';')) {
            // Nothing a line or a font name can hold.
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            const auto unit = [&out](std::uint32_t value) {
                out += "\\u" + std::to_string(value > 0x7FFF ? static_cast<int>(value) - 0x10000 : static_cast<int>(value)) + '?';
            };
            if (code >= 0x10000) {
                unit(0xD800 + ((code - 0x10000) >> 10));
                unit(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                unit(code);
            }
        }
    }
}

} // namespace

std::string TRtfLine::PlainText() const
{
    std::string text;
    for (const auto &run : Runs)
        text += run.Text;
    return text;
}

const TRtfFormat &TRtfLine::Format() const
{
    // A line without runs reports the default format.
    return Runs.empty() ? DefaultFormat() : Runs.front().Format;
}

std::vector<TRtfLine> ReadRtf(std::string_view rtf)
{
    size_t start = 0;
    // Leading whitespace only matters for the check; the reader gets the text from "{\rtf" onward.
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\r' || rtf[start] == '\n' || rtf[start] == '\t'))
        ++start;
    if (rtf.substr(start, 5) != "{\\rtf")
        return PlainLines(rtf);
    return TRtfReader(rtf.substr(start)).Read();
}

std::string WriteRtf(const std::vector<TRtfLine> &lines)
{
    // The tables list each font and colour once, in order of first use.
    std::vector<std::pair<std::string, int>> fonts;
    std::vector<std::uint32_t> colours;
    // Fonts are compared by both name and charset, and the index is the position in first-use
    // order.
    const auto fontIndex = [&fonts](const TRtfFormat &format) {
        const std::pair<std::string, int> font{format.FontName, format.Charset};
        auto it = std::find(fonts.begin(), fonts.end(), font);
        if (it == fonts.end())
            it = fonts.insert(fonts.end(), font);
        return static_cast<int>(it - fonts.begin());
    };
    const auto colourIndex = [&colours](const TRtfFormat &format) {
        // No colour gives 0, so no \cf is written. The others are 1-based because the table starts
        // with the empty automatic entry ";".
        if (!format.Colour)
            return 0;
        auto it = std::find(colours.begin(), colours.end(), *format.Colour);
        if (it == colours.end())
            it = colours.insert(colours.end(), *format.Colour);
        return static_cast<int>(it - colours.begin()) + 1;
    };

    std::string body;
    for (const auto &line : lines) {
        // An empty line is written as one empty run in the default format, so \par still follows a
        // full set of font settings.
        const std::vector<TRtfRun> runs = line.Runs.empty() ? std::vector<TRtfRun>{{{}, DefaultFormat()}} : line.Runs;
        for (const auto &run : runs) {
            const TRtfFormat &f = run.Format;
            // Every run restates all of its formatting after \plain, so runs do not depend on the
            // runs before them.
            body += "\\plain\\f" + std::to_string(fontIndex(f)) + "\\fs" + std::to_string(f.HalfPoints);
            if (const int colour = colourIndex(f); colour > 0)
                body += "\\cf" + std::to_string(colour);
            if (f.Bold)
                body += "\\b";
            if (f.Italic)
                body += "\\i";
            if (f.Underline)
                body += "\\ul";
            if (f.StrikeOut)
                body += "\\strike";
            // The space ends the last control word, so text starting with a letter or digit is not
            // read as part of it.
            body += ' ';
            AppendEscaped(body, run.Text, false);
        }
        body += "\\par\n";
    }
    // With no lines the body used no font, so one default entry is added so that \deff0 refers to
    // a table entry.
    if (fonts.empty())
        fontIndex(DefaultFormat());

    std::string rtf = "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        rtf += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(fonts[i].second) + ' ';
        AppendEscaped(rtf, fonts[i].first, true);
        rtf += ";}";
    }
    rtf += "}\n";
    if (!colours.empty()) {
        rtf += "{\\colortbl ;";
        for (const std::uint32_t colour : colours)
            rtf += "\\red" + std::to_string((colour >> 16) & 0xFF) + "\\green" + std::to_string((colour >> 8) & 0xFF) +
                   "\\blue" + std::to_string(colour & 0xFF) + ';';
        rtf += "}\n";
    }
    rtf += "\\viewkind4\\uc1\\pard ";
    rtf += body;
    rtf += "}\n";
    return rtf;
}
