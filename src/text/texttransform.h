#pragma once

#include <string>
#include <string_view>

// The width, case and kana transforms of the editing commands, over UTF-8 text. Each
// touches only the characters it names and copies everything else, malformed bytes too.
// Our own tables: the result does not depend on the locale.

// 0-9, A-Z, a-z and their full-width forms to lower case / upper case.
std::string ConvKomoji(std::string_view text);
std::string ConvOOmoji(std::string_view text);
// Full-width digits and Latin letters to ASCII, and back.
std::string ConvZenEiToHanEi(std::string_view text);
std::string ConvHanEiToZenEi(std::string_view text);
// Hiragana U+3041-U+3093 to katakana; katakana U+30A1-U+30F6 to hiragana.
std::string ConvHiraToZenKana(std::string_view text);
std::string ConvZenKanaToHira(std::string_view text);
// Half-width katakana U+FF67-U+FF9D to full width, joining a following voiced or semi-voiced
// mark into one character where such a character exists.
std::string ConvHanKanaToZen(std::string_view text);
// Katakana U+30A1-U+30F6 to half width; a voiced character becomes the kana and its mark.
// Katakana without a half-width form are left as they are.
std::string ConvZenKanaToHan(std::string_view text);
