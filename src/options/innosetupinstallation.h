#pragma once

#include <string>
#include <string_view>

#include "defaultmessages.h"
#include "programcall.h"

struct TAppSettings;

// The outside Inno Setup installation named in the options ([InnoSetup] ISCC, Compile32,
// CompileCompile32, ISCCCMD, Wine): its programs, its folder and its files. Every part that
// starts a compiler or a built setup program, or looks for the compiler's files, asks this
// class, so that the choice of Wine and the form of the arguments live in one place; the
// program and the command line share it. Paths are native and UTF-8.
//
// It reads the settings it is given whenever asked, so that it follows a reload of the
// options. A path ending in ".exe" (any case) is a Windows program: on other systems it is
// started through [InnoSetup] Wine, and the paths handed to it are in the Windows form
// Wine understands (Z:\...).
class TInnoSetupInstallation
{
public:
    explicit TInnoSetupInstallation(const TAppSettings &settings);

    const std::string &Iscc() const;
    const std::string &Compile32() const;
    bool CompileCompile32() const;
    const std::string &IsccCommandLine() const; // [InnoSetup] ISCCCMD as written
    // The program that starts Windows programs: [InnoSetup] Wine ("wine" when empty), a bare
    // name looked up in PATH; the name itself when it is not found there.
    std::string Wine() const;

    // The folder of ISCC.exe, where its help file and Default.isl lie; empty when ISCC is
    // not set.
    std::string CompilerFolder() const;
    // The compiler builds use: Compile32 with CompileCompile32, else ISCC.
    const std::string &SelectedCompiler() const;
    bool SelectedCompilerExists() const;
    bool Compile32Exists() const;

    // ISetup.chm in the compiler folder, else ISetup.hlp; empty when neither exists. The
    // desktop's viewer opens it without a keyword (OpenInnoSetupHelp, innosetuphelp.h).
    std::string HelpFile() const;

    std::string DefaultIslPath() const; // empty when ISCC is not set
    // The identifiers of Default.isl; empty lists when the file is missing.
    TDefaultMessages DefaultMessages() const;

    // ISCC.exe with the script, then ISCCCMD split as a Windows program splits it.
    TProgramCall IsccCompile(const std::string &scriptPath) const;
    // Compil32.exe "/cc" with the script: compiles and ends.
    TProgramCall Compil32Compile(const std::string &scriptPath) const;
    // Compil32.exe with the script: opens it in the IDE.
    TProgramCall Compil32Open(const std::string &scriptPath) const;
    // Compil32.exe "/wizard" "InnoSetupWizerd" with the file the wizard writes.
    TProgramCall Compil32Wizard(const std::string &targetPath) const;
    // A built setup program with the switches the user typed, split as Windows does.
    TProgramCall SetupProgram(const std::string &setupPath, std::string_view parameters = {}) const;

    // Whether a program path is started through Wine on this system.
    static bool NeedsWine(std::string_view program);

private:
    // program with leading arguments, paths (native; Windows paths when the program goes
    // through Wine) and trailing arguments.
    TProgramCall Call(const std::string &program, std::vector<std::string> leading,
                      const std::vector<std::string> &paths, const std::vector<std::string> &trailing) const;

    const TAppSettings &m_settings;
};
