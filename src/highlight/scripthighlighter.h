#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "innosyn.h"
#include "isxcodesyn.h"
#include "syntoken.h"

// What a line leaves for the next one: whether the [Code] part is open, and the Pascal
// state inside it. Packs into a small integer for an editor's per-line state.
struct THighlightState
{
    bool InCode = false;
    uint8_t Pascal = 0;

    bool operator==(const THighlightState &) const = default;

    int ToInt() const { return (InCode ? 1 : 0) | (Pascal << 1); }
    static THighlightState FromInt(int value)
    {
        return {(value & 1) != 0, static_cast<uint8_t>((value >> 1) & 0xFF)};
    }
};

// Highlights a script line by line with the section switch: from a [Code] header to the
// next other header the [Code] highlighter, elsewhere the script highlighter. Each header's
// own text is a marker token. Given the state after the previous line, a line's tokens and
// its end state depend on nothing else, so an editor rescans only from an edited line until
// the end states agree again.
class TScriptHighlighter
{
public:
    // Appends the tokens of line (offsets are byte offsets in it) and returns the state
    // after it.
    THighlightState ScanLine(std::string_view line, THighlightState before, std::vector<TSynToken> &tokens);
    // The state after line, without producing tokens where that can be avoided.
    THighlightState NextState(std::string_view line, THighlightState before);

    TSynInnoSyn &Script() { return m_script; }
    TSynISXCodeSyn &Code() { return m_code; }
    const TSynInnoSyn &Script() const { return m_script; }
    const TSynISXCodeSyn &Code() const { return m_code; }

    // The look of the header text that switches highlighters: none of its own, so header
    // lines keep the editor's normal background.
    static TSynAttribute MarkerAttribute() { return {"Marker", clSynNone, clSynNone, 0}; }

    // Name of a token's kind as the command line prints it.
    static std::string_view KindName(const TSynToken &token);

private:
    uint8_t CodeRange(std::string_view line, uint8_t range);

    TSynInnoSyn m_script;
    TSynISXCodeSyn m_code;
};
