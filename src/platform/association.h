#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settingsfile.h"

// A kind of file the program can be made the default application for. On freedesktop
// systems a MIME type stands where Windows has a class name.
struct TAssociation
{
    std::string_view Extension;   // without the dot
    std::string_view MimeType;
    std::string_view Description; // the type's comment
};

const std::array<TAssociation, 2> &AssociationTable();
const TAssociation *FindAssociation(std::string_view extension);

// The folders the association lives in.
struct TAssociationFolders
{
    std::string DataHome;      // mime/packages/ and applications/
    std::string ConfigHome;    // mimeapps.list
    std::string SettingFolder; // Associate.ini, the values that were there before
};

// $XDG_DATA_HOME and $XDG_CONFIG_HOME (with their defaults under the home folder when unset
// or relative) and SettingFolder().
TAssociationFolders AssociationFoldersFromEnvironment();

inline constexpr std::string_view DesktopEntryName = "tessarin.desktop";
inline constexpr std::string_view AssociateIniName = "Associate.ini";

// The desktop entry's Exec value that starts programPath with the chosen files, quoted and
// escaped so that no character of the path can change what is run.
std::string DesktopExecValue(const std::string &programPath);

// Makes the program the default for the kind: its MIME type (package file), the desktop
// entry that opens it, and the default in mimeapps.list. The values replaced are saved in
// Associate.ini first (ExtDesc1: the previous default, ExtDesc2: the previous type
// description, command: the previous Exec line). Stops at the first file that cannot be
// read or written and writes nothing after it.
TFileResult Associate(const TAssociation &association, const std::string &programPath,
                      const TAssociationFolders &folders = AssociationFoldersFromEnvironment());

// Puts back what Associate.ini remembers for the kind, where it was read from, and forgets
// it; an empty value means there was nothing, so the program's own entry is removed. Without
// a remembered section nothing changes.
TFileResult Unassociate(const TAssociation &association,
                        const TAssociationFolders &folders = AssociationFoldersFromEnvironment());

// Whether Associate.ini holds the kind's section (the options dialog offers removal then).
bool HasAssociationBackup(const TAssociation &association, const std::string &settingFolder);
