#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winicons.h"

// Whether bytes start as a DOS/PE program ("MZ").
bool LooksLikeProgram(std::string_view bytes);
// The RT_GROUP_ICON resources of a PE32 or PE32+ program in the order its resource directory
// stores them, the first language of each, with their images from RT_ICON. Nothing, with the
// reason, when the headers or the resource directory are damaged.
std::optional<std::vector<TIconGroup>> ReadProgramIcons(std::string_view bytes, std::string &error);
