#pragma once

#include <cstdint>

// Style bits of a font as the settings and colour files store them.
enum TFontStyleBits : std::int32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
inline constexpr std::int32_t fsAllStyles = fsBold | fsItalic | fsUnderline | fsStrikeOut;
