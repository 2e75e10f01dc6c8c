#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of one or more hexadecimal digits (either case, leading zeros allowed) when it
// fits in 32 bits. Nothing for an empty text, any other character or a larger value.
std::optional<std::uint32_t> ParseHexDigits(std::string_view digits);
