#pragma once

#include <optional>
#include <string>

// Reads a whole file. Nothing when it cannot be opened or read; error then holds the
// errno value.
std::optional<std::string> ReadFileBytes(const std::string &path, int *error = nullptr);
