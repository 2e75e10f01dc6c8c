#pragma once

#include <string_view>

// True when a and b differ at most in the case of ASCII letters; other bytes, UTF-8
// sequences included, must match exactly.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);
