#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "winicons.h"

// Whether bytes start as an .ico file (reserved 0, type 1).
bool LooksLikeIco(std::string_view bytes);
// The one icon of an .ico file: all its images. Nothing, with the reason, when its directory
// does not fit in the file.
std::optional<std::vector<TIconGroup>> ReadIcoIcons(std::string_view bytes, std::string &error);
