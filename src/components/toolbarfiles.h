#pragma once

#include <optional>
#include <string>
#include <vector>

// ToolBars.ini holds one section per toolbar (Caption, Name, Commands, Visible);
// ToolBarCommand.ini holds each toolbar's items in order under the keys 0, 1, 2 ...
inline constexpr const char *ToolBarsFileName = "ToolBars.ini";
inline constexpr const char *ToolBarCommandFileName = "ToolBarCommand.ini";
inline constexpr const char *SeparatorItemName = "Separator";

// One toolbar as the files store it.
struct TToolbarRecord
{
    std::string Caption;
    std::string Name;
    bool Visible = true;
    // Made in the dialog and not yet built: its section is named by its caption alone.
    bool Made = false;
    std::vector<std::string> Items; // item names and "Separator", in button order
};

// One section of ToolBars.ini as read.
struct TStoredToolbar
{
    std::string Section;
    std::string Caption;
    std::string Name;
    std::optional<bool> Visible;   // missing: the bar keeps its state
    std::vector<std::string> Items; // up to the first missing key; empty values left out
};

struct TStoredToolbars
{
    bool Exists = false; // ToolBars.ini is there (and readable)
    std::vector<TStoredToolbar> Bars;
    std::vector<std::string> Problems; // a file that could not be read, for the log
};

// Reads both files of folder; a missing file reads as empty.
TStoredToolbars ReadToolbarFiles(const std::string &folder);

struct TToolbarSaveResult
{
    bool Ok = true;
    std::string Path;   // the file that failed
    std::string Reason;
};

// The section names of the records in order, each unique among them (without regard to
// ASCII case, as the files are read): caption + name (a made bar: the caption alone); one
// that is taken gets the bar's name appended, then a number.
std::vector<std::string> ToolbarSectionNames(const std::vector<TToolbarRecord> &records);

// Rewrites ToolBars.ini with the records and their sections of ToolBarCommand.ini (the other
// sections there stay). Each file is replaced whole or not at all.
TToolbarSaveResult SaveToolbarFiles(const std::string &folder, const std::vector<TToolbarRecord> &records);
