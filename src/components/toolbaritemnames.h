#pragma once

#include <span>

// The items of the three built-in toolbars under the names the toolbar files store, in the
// order the bars show them, each with the command it shows ("-" for a separator).
struct TBuiltInToolbarItem
{
    const char *Bar;     // "MainToolBar"
    const char *Item;    // "TBXItem21"
    const char *Command; // "aaNewFile"; "-" for a separator
};

std::span<const TBuiltInToolbarItem> BuiltInToolbarItems();
