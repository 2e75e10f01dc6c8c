/*
 * Answers questions about the configured Inno Setup installation by reading the stored settings on
 * each call, and builds TProgramStart values for the compiler, the IDE, the wizard and built
 * setups. Each builder hands the program, its leading switches, its path arguments and its
 * trailing switches to Start. Start asks NeedsWine whether to go through Wine and, in that case,
 * turns the program and the path arguments into Windows form. The help file and Default.isl are
 * looked up in the ISCC folder.
 */
#include "innosetupinstallation.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "appsettings.h"
#include "scriptpath.h"
#include "windowsarguments.h"

namespace {

QString FromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// ISCCCMD and setup switches are split by the rules a Windows program applies to its command line,
// so each piece reaches the program as one argument.
QStringList SplitArguments(const QString &commandLine)
{
    QStringList arguments;
    for (const std::string &argument : SplitWindowsArguments(commandLine.toStdString()))
        arguments.append(QString::fromStdString(argument));
    return arguments;
}

QString WindowsPath(const QString &nativePath)
{
    return QString::fromStdString(NativeToWindowsPath(nativePath.toStdString()));
}

bool IsFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

TInnoSetupInstallation::TInnoSetupInstallation(const TAppSettings &settings) : m_settings(settings) {}

QString TInnoSetupInstallation::Iscc() const
{
    return FromUtf8(m_settings.ISCC);
}

QString TInnoSetupInstallation::Compile32() const
{
    return FromUtf8(m_settings.Compile32);
}

bool TInnoSetupInstallation::CompileCompile32() const
{
    return m_settings.CompileCompile32;
}

QString TInnoSetupInstallation::IsccCommandLine() const
{
    return FromUtf8(m_settings.ISCCCMD);
}

QString TInnoSetupInstallation::Wine() const
{
    QString wine = FromUtf8(m_settings.Wine).trimmed();
    if (wine.isEmpty())
        wine = QStringLiteral("wine");
    // A value with a slash is taken as a path and returned as written; a bare name is searched in
    // PATH and falls back to itself, so a later start fails under the name the user gave.
    if (wine.contains(QLatin1Char('/')))
        return wine;
    const QString found = QStandardPaths::findExecutable(wine);
    return found.isEmpty() ? wine : found;
}

QString TInnoSetupInstallation::CompilerFolder() const
{
    const QString iscc = Iscc();
    return iscc.isEmpty() ? QString() : QFileInfo(iscc).absolutePath();
}

QString TInnoSetupInstallation::SelectedCompiler() const
{
    return CompileCompile32() ? Compile32() : Iscc();
}

bool TInnoSetupInstallation::SelectedCompilerExists() const
{
    return IsFile(SelectedCompiler());
}

bool TInnoSetupInstallation::Compile32Exists() const
{
    return IsFile(Compile32());
}

QString TInnoSetupInstallation::HelpFile() const
{
    const QString folder = CompilerFolder();
    if (folder.isEmpty())
        return QString();
    // The .chm is tried first, so when both exist the .hlp is never returned.
    for (const char *name : {"ISetup.chm", "ISetup.hlp"}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        if (IsFile(path))
            return path;
    }
    return QString();
}

bool TInnoSetupInstallation::OpenHelp() const
{
    const QString help = HelpFile();
    return !help.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

QString TInnoSetupInstallation::DefaultIslPath() const
{
    const QString folder = CompilerFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Default.isl"));
}

TDefaultMessages TInnoSetupInstallation::DefaultMessages() const
{
    const QString path = DefaultIslPath();
    // With ISCC unset, ReadDefaultMessages is not called and the lists stay empty.
    return path.isEmpty() ? TDefaultMessages() : ReadDefaultMessages(path.toStdString());
}

TProgramStart TInnoSetupInstallation::IsccCompile(const QString &scriptPath) const
{
    return Start(Iscc(), {}, {scriptPath}, SplitArguments(IsccCommandLine()));
}

TProgramStart TInnoSetupInstallation::Compil32Compile(const QString &scriptPath) const
{
    return Start(Compile32(), {QStringLiteral("/cc")}, {scriptPath}, {});
}

TProgramStart TInnoSetupInstallation::Compil32Open(const QString &scriptPath) const
{
    return Start(Compile32(), {}, {scriptPath}, {});
}

TProgramStart TInnoSetupInstallation::Compil32Wizard(const QString &targetPath) const
{
    return Start(Compile32(), {QStringLiteral("/wizard"), QStringLiteral("InnoSetupWizerd")}, {targetPath}, {});
}

TProgramStart TInnoSetupInstallation::SetupProgram(const QString &setupPath, const QString &parameters) const
{
    return Start(setupPath, {}, {}, SplitArguments(parameters));
}

bool TInnoSetupInstallation::NeedsWine(const QString &program)
{
#ifdef Q_OS_WIN
    Q_UNUSED(program);
    return false;
#else
    // On Windows every program starts directly; elsewhere only the ".exe" suffix decides, so
    // "ISCC.EXE" goes through Wine and "iscc" does not.
    return program.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive);
#endif
}

TProgramStart TInnoSetupInstallation::Start(const QString &program, const QStringList &leading,
                                            const QStringList &paths, const QStringList &trailing) const
{
    TProgramStart start;
    // An empty program path returns a default-constructed start with nothing filled in.
    if (program.isEmpty())
        return start;
    start.ThroughWine = NeedsWine(program);
    if (start.ThroughWine) {
        start.Program = Wine();
        // Wine runs the program from any folder, so it gets the full path.
        start.Arguments.append(WindowsPath(QFileInfo(program).absoluteFilePath()));
    } else {
        start.Program = program;
    }
    // The argument order is fixed: under Wine the program's Windows path comes first, then the
    // leading switches, the paths and the trailing switches. Compil32Compile thus gives Wine, the
    // Windows path of Compil32.exe, "/cc", then the script.
    start.Arguments.append(leading);
    for (const QString &path : paths)
        start.Arguments.append(start.ThroughWine ? WindowsPath(QFileInfo(path).absoluteFilePath()) : path);
    start.Arguments.append(trailing);
    return start;
}
