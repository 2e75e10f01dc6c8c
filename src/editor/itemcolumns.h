#pragma once

#include <span>
#include <string_view>

#include "innosetupitem.h"

// The columns of the table or tree page of a section kind, in order: each caption is the
// parameter name whose value the column shows. Kinds without such a page have none.
std::span<const std::string_view> ItemColumns(int kind);

// The two columns of the key/value page of [Messages] and [CustomMessages].
std::span<const std::string_view> MessageColumns();

// What a column shows for an entry: the value of its first parameter named as the caption
// (in any letter case), as written, quotes kept; empty when there is none.
std::string_view CellText(const TInnoSetupItem &item, std::string_view caption);
