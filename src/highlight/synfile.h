#pragma once

#include <string>
#include <string_view>

#include "synattributes.h"

// The colour files of the two highlighters, in the settings folder.
inline constexpr std::string_view InnoSynFileName = "InnoSyn.syn";
inline constexpr std::string_view InnoPasSynFileName = "InnoPasSyn.syn";

// Colour file: an INI file with one section per attribute, named by its stored name, with
// the keys Background, Foreground (colours, signed decimal) and Style (bit set). It is read
// and written like the other settings files, but always with CR LF line ends.
enum class TSynFileStatus { Done, Missing, Failed };

struct TSynFileResult
{
    TSynFileStatus Status = TSynFileStatus::Done;
    std::string Reason; // for Failed: what went wrong, a sentence for the user (Japanese)

    bool Ok() const { return Status == TSynFileStatus::Done; }
};

// Sets the attributes from colour-file text. A missing section or key, or a value that is
// not a number, leaves that property as it is.
void ApplySynText(std::string_view text, TSynAttributes &attributes);
// The colour-file text for attributes: all three keys of every attribute, in creation
// order. Sections, keys and other lines of existing that are not the attributes' own are
// kept.
std::string SynText(const TSynAttributes &attributes, std::string_view existing = {});

// Reads a colour file into attributes. A missing file gives Missing and changes nothing;
// text that is not UTF-8 is read as Shift_JIS; only a regular file of sensible size is read.
TSynFileResult LoadSynFile(const std::string &path, TSynAttributes &attributes);
// Writes attributes to a colour file in one piece (through a temporary file and a rename),
// keeping what else the old file held.
TSynFileResult SaveSynFile(const std::string &path, const TSynAttributes &attributes);
