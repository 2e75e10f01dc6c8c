#pragma once

#include <optional>
#include <string>
#include <string_view>

// iconv on its own, with no help from the library under test: the reference the tests
// compare the library's decoding and encoding with. Nothing when a byte or character does
// not convert.
std::optional<std::string> IconvConvert(std::string_view text, const char *from, const char *to);

// Decodes bytes of a charset into UTF-8 with iconv, a byte that does not decode being
// written as replace gives it and passed over.
std::string IconvDecodeEach(std::string_view bytes, const char *charset, std::string (*replace)(unsigned char byte));
