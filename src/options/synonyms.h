#pragma once

#include <string>
#include <string_view>
#include <vector>

// The synonym dictionary (Douitu.ini): one group a line, its words separated by ",".
using TSynonymGroups = std::vector<std::vector<std::string>>;

// Empty words are dropped (a search for an empty synonym would match everywhere), and so are
// groups left without words.
TSynonymGroups ParseSynonyms(std::string_view text);
std::string FormatSynonyms(const TSynonymGroups &groups);
