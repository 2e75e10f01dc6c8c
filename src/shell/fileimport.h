#pragma once

#include <string>
#include <string_view>
#include <vector>

class TLineList;

// Where the paths of imported files are made relative to: the script's [Setup] SourceDir
// (as written) and the document's file (native; empty when untitled).
struct TImportBase
{
    std::string SourceDir;
    std::string DocumentFile;
};

// The [Files] line of one file: Source: "<path>"; DestDir: "<destDir>";
std::string FileImportLine(std::string_view scriptPath, std::string_view destDir);

// Inserts the line of one file into the [Files] section start..end at FindInsertLine and
// advances end. False (nothing inserted) when no script line can name the path.
bool ImportFile(TLineList &lines, const TImportBase &base, const std::string &path, int start, int &end);
// The same for every file below folder, with "{app}\<folder name>" as the folder's
// destination, extended by each subfolder's name. Entries are taken in the order Windows
// lists them (names compared without regard to case); folders reached through a symbolic
// link are not entered, folders that cannot be read are skipped, and names that are not
// UTF-8 or hold a line break are left out (no script line can name them). Returns the number of lines added.
int ImportFilesOf(TLineList &lines, const TImportBase &base, const std::string &folder, int start, int &end);
// The [Files] lines of every file below folder in walking order, as ImportFilesOf walks it,
// with destDir as the folder's own destination; paths relative to baseFolder (native; empty:
// full paths), see ScriptBaseFolder.
std::vector<std::string> FolderImportLines(const std::string &baseFolder, const std::string &folder,
                                           const std::string &destDir);
