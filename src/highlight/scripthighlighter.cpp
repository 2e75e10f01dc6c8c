/*
 * Picks a highlighter for each line from the state left by the previous one. Outside [Code], the
 * script highlighter takes the line until a header opens [Code]; inside, the [Code] highlighter
 * carries the Pascal range until a header closes it. A nonzero marker is the length of the header
 * text, which becomes one marker token. NextState follows the same switch but only steps the
 * [Code] highlighter to learn its end range.
 */
#include "scripthighlighter.h"

#include "codescheme.h"

THighlightState TScriptHighlighter::ScanLine(std::string_view line, THighlightState before,
                                             std::vector<TSynToken> &tokens)
{
    if (!before.InCode) {
        const size_t marker = CodeStartMarker(line);
        // A line with no opening header is all script and leaves the default state.
        if (marker == 0) {
            m_script.ScanLine(line, tokens);
            return {};
        }
        // The rest of the header line already belongs to [Code], which starts afresh.
        tokens.push_back({0, static_cast<uint32_t>(marker), 0, -1, TSynScheme::Marker});
        // [Code] starts at rsNone after the header, and its token offsets are shifted past the
        // marker.
        const uint8_t range = m_code.ScanLine(line.substr(marker), TPascalScanner::rsNone, tokens,
                                              static_cast<uint32_t>(marker));
        return {true, range};
    }
    const size_t marker = CodeEndMarker(line);
    // With no closing header, the whole line is code and carries the Pascal range on.
    if (marker == 0)
        return {true, m_code.ScanLine(line, before.Pascal, tokens)};
    tokens.push_back({0, static_cast<uint32_t>(marker), 0, -1, TSynScheme::Marker});
    m_script.ScanLine(line.substr(marker), tokens, static_cast<uint32_t>(marker));
    // Returning the default state drops any comment or asm block left open inside [Code].
    return {};
}

// Steps token by token only to reach the final range; the tokens are thrown away.
uint8_t TScriptHighlighter::CodeRange(std::string_view line, uint8_t range)
{
    for (m_code.SetLine(line, range); !m_code.AtEol(); m_code.Next()) {
    }
    return m_code.Range();
}

THighlightState TScriptHighlighter::NextState(std::string_view line, THighlightState before)
{
    if (!before.InCode) {
        const size_t marker = CodeStartMarker(line);
        if (marker == 0)
            return {};
        return {true, CodeRange(line.substr(marker), TPascalScanner::rsNone)};
    }
    // A closing line drops the Pascal range, so its code part need not be scanned.
    if (CodeEndMarker(line) != 0)
        return {};
    return {true, CodeRange(line, before.Pascal)};
}

// Kind numbers of the two highlighters overlap, so the scheme chooses which name table applies.
std::string_view TScriptHighlighter::KindName(const TSynToken &token)
{
    switch (token.Scheme) {
    case TSynScheme::Script:
        return TSynInnoSyn::KindName(token.Kind);
    case TSynScheme::Code:
        return TSynISXCodeSyn::KindName(token.Kind);
    case TSynScheme::Marker:
        break;
    }
    return "marker";
}
