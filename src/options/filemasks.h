#pragma once

#include <string>
#include <string_view>
#include <vector>

// The mask list of the file panel (Masks.ini): one entry a line, each a list of wildcard
// masks separated by ";".
std::vector<std::string> DefaultFileMasks();
std::vector<std::string> ParseFileMasks(std::string_view text);
std::string FormatFileMasks(const std::vector<std::string> &masks);
