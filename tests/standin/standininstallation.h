#pragma once

#include <filesystem>
#include <string>
#include <vector>

// An Inno Setup installation of stand-ins (standin.cpp) laid out in a folder, for tests of
// builds, help and message lists. The folder holds the compilers under their native names
// (started directly) and their Windows names (started through Wine), a stand-in wine, the
// help file and Default.isl, the English language file of the corpus.
struct TStandInInstallation
{
    enum class THelp { Chm, Hlp, Both, None };

    std::filesystem::path Folder; // the compiler folder
    std::filesystem::path Iscc;          // Folder/ISCC, started directly
    std::filesystem::path IsccExe;       // Folder/ISCC.exe, started through Wine
    std::filesystem::path Compil32;      // Folder/Compil32
    std::filesystem::path Compil32Exe;   // Folder/Compil32.exe
    std::filesystem::path Wine;          // Folder/wine
    std::filesystem::path DefaultIsl;    // Folder/Default.isl
    // Where the stand-ins record their calls unless TESSARIN_STANDIN_LOG names another file.
    std::filesystem::path Log;
};

// Lays the installation out in folder (created when missing). The stand-in program comes
// from TESSARIN_STANDIN_PATH, the language file from the corpus (TESSARIN_CORPUS_DIR); a
// test executable names the stand-in with
//   ENVIRONMENT "TESSARIN_STANDIN_PATH=$<TARGET_FILE:tessarin_standin>"
// and depends on the target tessarin_standin. Fails the running test when a part is missing.
TStandInInstallation LayOutStandInInstallation(const std::filesystem::path &folder,
                                               TStandInInstallation::THelp help = TStandInInstallation::THelp::Chm,
                                               bool defaultIsl = true);

// One recorded call: the name the program was started under, then its arguments.
using TStandInCall = std::vector<std::string>;
// The calls recorded in a log, in order; none when it does not exist.
std::vector<TStandInCall> ReadStandInCalls(const std::filesystem::path &log);
