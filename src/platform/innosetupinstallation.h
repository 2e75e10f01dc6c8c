#pragma once

#include <QString>

#include "defaultmessages.h"
#include "programstart.h"

struct TAppSettings;

// The outside Inno Setup installation named in the options ([InnoSetup] ISCC, Compile32,
// CompileCompile32, ISCCCMD, Wine): its programs, its folder and its files. Every part that
// starts a compiler, a built setup program or the compiler's help asks this class, so that
// the choice of Wine and the form of the arguments live in one place.
//
// It reads the settings it is given whenever asked, so that it follows a reload of the
// options. A path ending in ".exe" (any case) is a Windows program: on other systems it is
// started through [InnoSetup] Wine, and the paths handed to it are in the Windows form
// Wine understands (Z:\...).
class TInnoSetupInstallation
{
public:
    explicit TInnoSetupInstallation(const TAppSettings &settings);

    QString Iscc() const;
    QString Compile32() const;
    bool CompileCompile32() const;
    QString IsccCommandLine() const; // [InnoSetup] ISCCCMD as written
    // The program that starts Windows programs: [InnoSetup] Wine ("wine" when empty),
    // a bare name looked up in PATH; the name itself when it is not found there.
    QString Wine() const;

    // The folder of ISCC.exe, where its help file and Default.isl lie; empty when ISCC is not set.
    QString CompilerFolder() const;
    // The compiler builds use: Compile32 with CompileCompile32, else ISCC.
    QString SelectedCompiler() const;
    bool SelectedCompilerExists() const;
    bool Compile32Exists() const;

    // ISetup.chm in the compiler folder, else ISetup.hlp; empty when neither exists.
    QString HelpFile() const;
    // Opens the help file with the desktop's viewer (no keyword); false when there is none
    // or the desktop refused it.
    bool OpenHelp() const;

    QString DefaultIslPath() const; // empty when ISCC is not set
    // The identifiers of Default.isl; empty lists when the file is missing.
    TDefaultMessages DefaultMessages() const;

    // ISCC.exe with the script, then ISCCCMD split as a Windows program splits it.
    TProgramStart IsccCompile(const QString &scriptPath) const;
    // Compil32.exe "/cc" with the script: compiles and ends.
    TProgramStart Compil32Compile(const QString &scriptPath) const;
    // Compil32.exe with the script: opens it in the IDE.
    TProgramStart Compil32Open(const QString &scriptPath) const;
    // Compil32.exe "/wizard" "InnoSetupWizerd" with the file the wizard writes.
    TProgramStart Compil32Wizard(const QString &targetPath) const;
    // A built setup program with the switches the user typed, split as Windows does.
    TProgramStart SetupProgram(const QString &setupPath, const QString &parameters = QString()) const;

    // Whether a program path is started through Wine on this system.
    static bool NeedsWine(const QString &program);

private:
    // program with the arguments; paths are native paths that become Windows paths when
    // the program goes through Wine.
    TProgramStart Start(const QString &program, const QStringList &leading, const QStringList &paths,
                        const QStringList &trailing) const;

    const TAppSettings &m_settings;
};
