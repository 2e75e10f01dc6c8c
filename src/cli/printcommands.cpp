// The print verb: a script to a PDF file, laid out as the program's print command lays it
// out. It needs Qt, so it is built only with the programs and linked into tessarin-cli there.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QPageSize>
#include <sys/stat.h>
#include <unistd.h>

#include "appsettings.h"
#include "applyeditorsettings.h"
#include "clicommand.h"
#include "clifiles.h"
#include "documentfile.h"
#include "editpane.h"
#include "inifile.h"
#include "innosyn.h"
#include "isxcodesyn.h"
#include "loadsettings.h"
#include "printsettings.h"
#include "scripthighlight.h"
#include "scriptlexer.h"
#include "scriptprinter.h"
#include "settingfolder.h"
#include "synfile.h"

namespace {

// Shown in every usage message. The page-size names are matched without regard to case by
// PageSizeNamed.
const char PrintUsage[] = "FILE --pdf OUT.pdf [--settings INI] [--page-size A4|A5|B5|Letter|Legal] [--home DIR]";

// Takes the name by value so it can lower the case in place; "Letter", "LETTER" and "letter" all
// give Letter, and an unknown name gives nullopt.
std::optional<QPageSize> PageSizeNamed(std::string name)
{
    for (char &c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "a4")
        return QPageSize(QPageSize::A4);
    if (name == "a5")
        return QPageSize(QPageSize::A5);
    if (name == "b5")
        return QPageSize(QPageSize::JisB5); // the B5 of Japanese printers
    if (name == "letter")
        return QPageSize(QPageSize::Letter);
    if (name == "legal")
        return QPageSize(QPageSize::Legal);
    return std::nullopt;
}

// The widgets need an application object; without a display the offscreen platform serves.
void EnsureApplication()
{
    if (QApplication::instance())
        return;
    // A QT_QPA_PLATFORM that is already set is left alone, so a real platform is used when asked
    // for.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // argc and argv are static because QApplication needs them valid for its whole life. The
    // application is static too, so it lasts until exit and later calls find it through
    // instance().
    static int argc = 1;
    static char name[] = "tessarin-cli";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

int Print(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    std::string file, pdf, settingsFile, home;
    QPageSize pageSize(QPageSize::A4);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // A value option given as the last argument is refused before args[++i] could read past
        // the end.
        if ((arg == "--pdf" || arg == "--settings" || arg == "--page-size" || arg == "--home") && !hasValue) {
            err << "tessarin-cli print: " << arg << " needs a value\nusage: tessarin-cli print " << PrintUsage << '\n';
            return cliUsageError;
        }
        if (arg == "--pdf") {
            pdf = args[++i];
        } else if (arg == "--settings") {
            settingsFile = args[++i];
        } else if (arg == "--home") {
            home = args[++i];
        } else if (arg == "--page-size") {
            const auto size = PageSizeNamed(args[++i]);
            if (!size) {
                err << "tessarin-cli print: unknown page size '" << args[i] << "'\n";
                return cliUsageError;
            }
            pageSize = *size;
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "tessarin-cli print: unknown option '" << arg << "'\nusage: tessarin-cli print " << PrintUsage << '\n';
            return cliUsageError;
        } else if (file.empty()) {
            file = arg;
        } else {
            err << "tessarin-cli print: more than one FILE\nusage: tessarin-cli print " << PrintUsage << '\n';
            return cliUsageError;
        }
    }
    // FILE and --pdf are both required; the other options have defaults.
    if (file.empty() || pdf.empty()) {
        err << "usage: tessarin-cli print " << PrintUsage << '\n';
        return cliUsageError;
    }

    TDocumentError documentError;
    std::string text;
    if (!LoadDocument(file, text, &documentError)) {
        err << DescribeDocumentError(documentError, file, "read") << '\n';
        return cliFileError;
    }

    // --home replaces SettingsRoot. Its Setting subfolder is read only when it is a directory, so
    // a home without one prints with default settings.
    const std::string root = home.empty() ? SettingsRoot() : home;
    const std::string settingFolder = root + "/Setting";
    TAppSettings settings;
    std::error_code ignored;
    if (std::filesystem::is_directory(settingFolder, ignored)) {
        for (const auto &warning : LoadSettings(settings, settingFolder))
            err << warning << '\n';
    }
    TSynAttributes script = TSynInnoSyn::DefaultAttributes();
    TSynAttributes code = TSynISXCodeSyn::DefaultAttributes();
    // Both attribute sets start at their defaults and are overlaid from their syntax files. A
    // failed load is reported, but printing goes on with whatever the attributes then hold.
    for (auto [name, attributes] : {std::pair{InnoSynFileName, &script}, std::pair{InnoPasSynFileName, &code}}) {
        const std::string path = SettingFilePath(settingFolder, std::string(name));
        if (const auto result = LoadSynFile(path, *attributes); result.Status == TSynFileStatus::Failed)
            err << path << ": " << result.Reason << '\n';
    }

    // The values of the print dialog as the settings file leaves them, written and applied
    // as the print command does.
    const std::string printIni =
        settingsFile.empty() ? root + "/" + std::string(PrintSettingsFolderName) + "/" + std::string(PrintIniName) : settingsFile;
    // A --settings file given explicitly must exist as a regular file; the default print ini is
    // left to LoadPrintSettingsFile.
    if (!settingsFile.empty() && !std::filesystem::is_regular_file(settingsFile, ignored)) {
        err << "tessarin-cli print: cannot read " << settingsFile << '\n';
        return cliFileError;
    }
    TPrintSettings values;
    // A failed load of the print settings stops the run with cliFileError.
    if (const TFileResult loaded = LoadPrintSettingsFile(printIni, values); !loaded) {
        err << printIni << ": " << loaded.Reason << '\n';
        return cliFileError;
    }
    TIniFile ini;
    // printer.Apply reads an ini, so the loaded values are first written into one held in memory.
    WritePrintSettings(ini, values);

    EnsureApplication();
    TEditPane pane;
    pane.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    TScriptHighlight highlight(pane);
    pane.setLexer(new TScriptLexer(highlight, &script, &code, &pane));
    ApplyEditorSettings(pane, settings);

    TScriptPrinter printer;
    printer.SetSource(TPrintSource::FromPane(pane, &script, &code));
    printer.Apply(ini);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Set after Apply, so --page-size, or A4 when it is not given, is the size used whatever Apply
    // set.
    printer.setPageSize(pageSize);

    // The PDF is written beside OUT and renamed over it, so that a failure leaves no OUT.
    std::string temporary = pdf + ".XXXXXX";
    // mkstemp replaces the trailing XXXXXX in place, which is why temporary is a mutable string.
    // The name it makes does not clash with an existing file.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        err << "tessarin-cli print: cannot write " << pdf << ": " << std::strerror(errno) << '\n';
        return cliFileError;
    }
    // A file of ours gets the permissions any new file would, not mkstemp's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    printer.setOutputFileName(QString::fromStdString(temporary));
    const TPrintOutcome outcome = printer.PrintTo();
    // On failure the temporary file is removed, so nothing is left beside OUT.
    if (!outcome.Ok) {
        std::filesystem::remove(temporary, ignored);
        err << "tessarin-cli print: " << outcome.Reason.toStdString() << '\n';
        return cliFileError;
    }
    std::error_code renameError;
    // rename replaces any existing OUT. The temporary file sits in OUT's folder, so the rename
    // stays on one file system.
    std::filesystem::rename(temporary, pdf, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        err << "tessarin-cli print: cannot write " << pdf << ": " << renameError.message() << '\n';
        return cliFileError;
    }
    // On success the only output on out is the page count.
    out << outcome.Pages << '\n';
    return cliOk;
}

const TCliCommand Commands[] = {
    {"print", PrintUsage, Print},
};

} // namespace

std::span<const TCliCommand> PrintCommands()
{
    return Commands;
}
