#pragma once

#include <span>

#include "commandregistry.h"

// The commands of the File, Edit, View, Build and Window menus, and where menus and toolbars show
// them.

std::span<const TCommandInfo> FileCommandList();
std::span<const TCommandInfo> EditCommandList();
// The Edit menu's commands on the text page alone (deletions, inserts, conversions, sorts ...).
std::span<const TCommandInfo> TextEditCommandList();
// Setting, going to and clearing bookmarks (the Search menu's end).
std::span<const TCommandInfo> BookmarkCommandList();
// The Tools menu's imports into [Files] and the [Code] section command.
std::span<const TCommandInfo> ImportCommandList();
std::span<const TCommandInfo> ViewCommandList();
std::span<const TCommandInfo> WindowCommandList();
// Find, find next and replace (the Search menu's other commands come with their features).
std::span<const TCommandInfo> SearchCommandList();
// Incremental search and the jump to a position.
std::span<const TCommandInfo> NavigationCommandList();
std::span<const TCommandInfo> BuildCommandList();

// The page commands in the order of the document window's pages (kind 0 to 18).
std::span<const char *const> PageCommandNames();

// A menu or toolbar as data: command names in order, "-" for a separator and "#name" for a
// submenu that the main window fills (#recent, #pages, #bars, #UserToolMenu, #UserHelpMenu,
// #LayoutMenu). Names that are not registered, and submenus nobody fills, are left out.
struct TBarLayout
{
    const char *Name;    // object name: "FileMenu", "MainToolBar"
    const char *Caption; // "ファイル(&F)", "ファイルバー"
    std::span<const char *const> Entries;
    const char *Toggle = nullptr; // toolbars: the View command that shows or hides it
};

std::span<const TBarLayout> MenuLayouts();
std::span<const TBarLayout> ToolBarLayouts();
// The submenus that menu layouts name with "#" and that are built from the registry alone.
std::span<const TBarLayout> SubmenuLayouts();
// The context menu of the list pages of every document window.
const TBarLayout &ListTreePopupLayout();
