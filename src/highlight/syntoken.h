#pragma once

#include <cstdint>

// Which highlighter produced a token: the script highlighter, the [Code] highlighter, or the
// section switch itself (the header text that opens or closes [Code]).
enum class TSynScheme : uint8_t { Script, Code, Marker };

// One token of a line: byte offset and length in the line, the kind number of the
// highlighter that produced it, and the index of its attribute in that highlighter's
// attribute list (-1: none, only the marker).
struct TSynToken
{
    uint32_t Start = 0;
    uint32_t Length = 0;
    uint8_t Kind = 0;
    int8_t Attribute = -1;
    TSynScheme Scheme = TSynScheme::Script;

    bool operator==(const TSynToken &) const = default;
};
