#pragma once

#include <string_view>

struct TItemDialogData;

// The item dialog of an entry section, by its header ("[Files]"); nullptr for a section
// without one. Each section's dialog is one row of data.
const TItemDialogData *ItemDialogFor(std::string_view header);
