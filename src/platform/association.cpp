/*
 * Registers the editor as the desktop handler of its script types and undoes that registration.
 * Associate reads the backup file, mimeapps.list, the application's desktop entry and the type's
 * MIME package. It saves the previous default, description and Exec command in a backup section
 * named after the extension, then writes the entry, the package and the default, in that order.
 * Unassociate writes those saved values back, removes the entry or package where nothing is left
 * to keep, and erases the section last. Both run the desktop's database tools after writing.
 */
#include "association.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "desktopfile.h"
#include "inifile.h"
#include "mimepackage.h"
#include "settingfolder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view DefaultGroup = "Default Applications";
constexpr std::string_view EntryGroup = "Desktop Entry";

const std::array<TAssociation, 2> Table{{
    {"iss", "text/x-inno-setup-script", "Inno Setup Script"},
    {"isl", "text/x-inno-setup-language", "Inno Setup Language"},
}};

std::string Join(const std::string &folder, std::string_view name)
{
    return SettingFilePath(folder, std::string(name));
}

std::string MimeAppsPath(const TAssociationFolders &folders)
{
    return Join(folders.ConfigHome, "mimeapps.list");
}

std::string DesktopPath(const TAssociationFolders &folders)
{
    return Join(Join(folders.DataHome, "applications"), DesktopEntryName);
}

std::string PackagePath(const TAssociationFolders &folders, const TAssociation &association)
{
    // Each type gets its own package file named after its extension under DataHome's mime/packages
    // folder.
    return Join(Join(folders.DataHome, "mime/packages"), "tessarin-" + std::string(association.Extension) + ".xml");
}

std::string XdgFolder(const char *variable, const char *fallback)
{
    // An unset or empty variable falls back under the home folder; for example, XDG_DATA_HOME
    // unset gives "<home>/.local/share".
    const QString value = qEnvironmentVariable(variable);
    // Relative values are invalid by the XDG rules and are ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value.toStdString();
    return (QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback)).toStdString();
}

// A file the user links elsewhere (a managed dotfile) is written where the link points, so
// the link survives.
TFileResult WriteFile(const std::string &path, std::string_view text)
{
    std::error_code error;
    std::string target = path;
    // On any error, is_symlink gives false and the path is written as given; the same holds when
    // resolving the link fails.
    if (fs::is_symlink(path, error)) {
        const fs::path resolved = fs::weakly_canonical(path, error);
        if (!error)
            target = resolved.string();
    }
    // Parent folders are created first, so a home that lacks the applications or mime folders
    // still gets the file. An error here is left for the write itself to report.
    fs::create_directories(fs::path(target).parent_path(), error);
    return WriteSettingsFile(target, text);
}

TFileResult RemoveFile(const std::string &path)
{
    std::error_code error;
    // fs::remove reports no error for a missing file, so removing an absent file succeeds.
    fs::remove(path, error);
    if (error)
        return TFileResult::Failure("「" + path + "」を削除できません: " + error.message());
    return {};
}

// A missing file reads as empty; one that exists but cannot be read stops the operation.
TFileResult ReadFile(const std::string &path, std::string &text, bool *exists = nullptr)
{
    TReadResult read = ReadSettingsFile(path);
    if (!read.Ok)
        return TFileResult::Failure(read.Reason);
    if (exists)
        *exists = read.Exists;
    text = std::move(read.Text);
    return {};
}

TFileResult LoadDesktopFile(const std::string &path, TDesktopFile &file, bool *exists = nullptr)
{
    std::string text;
    TFileResult result = ReadFile(path, text, exists);
    // After a failed read, the file gets empty text; callers stop on the returned failure anyway.
    file.SetText(text);
    return result;
}

bool ListsOurEntry(std::string_view defaults)
{
    // A default is a ";"-separated list, so the entry counts when it is any one of its items.
    const auto entries = SplitDesktopList(defaults);
    return std::find(entries.begin(), entries.end(), DesktopEntryName) != entries.end();
}

void SetMimeTypeListed(TDesktopFile &desktop, std::string_view mimeType, bool listed)
{
    // Erasing before adding keeps the type listed only once however often Associate runs. An
    // emptied list removes the key instead of leaving it empty.
    auto types = SplitDesktopList(desktop.Value(EntryGroup, "MimeType").value_or(""));
    std::erase(types, mimeType);
    if (listed)
        types.emplace_back(mimeType);
    if (types.empty())
        desktop.RemoveKey(EntryGroup, "MimeType");
    else
        desktop.SetValue(EntryGroup, "MimeType", JoinDesktopList(types));
}

// The shell's own databases are rebuilt from the files, as the desktop does after installing
// a package; without the tools the files still take effect at the next rebuild.
void NotifyAssociationsChanged(const TAssociationFolders &folders)
{
    const auto run = [](const QString &tool, const std::string &folder) {
        const QString program = QStandardPaths::findExecutable(tool);
        // A tool that is not installed, or a folder that was never created, is skipped without an
        // error.
        if (program.isEmpty() || !QDir(QString::fromStdString(folder)).exists())
            return;
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, {QString::fromStdString(folder)});
        // A tool still running after 30 seconds is killed and then waited for, so the operation
        // does not stay blocked on it.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
        }
    };
    run(QStringLiteral("update-mime-database"), Join(folders.DataHome, "mime"));
    run(QStringLiteral("update-desktop-database"), Join(folders.DataHome, "applications"));
}

} // namespace

const std::array<TAssociation, 2> &AssociationTable()
{
    return Table;
}

const TAssociation *FindAssociation(std::string_view extension)
{
    for (const TAssociation &association : Table) {
        // The comparison is exact: "ISS" or ".iss" finds no entry, only "iss".
        if (association.Extension == extension)
            return &association;
    }
    return nullptr;
}

TAssociationFolders AssociationFoldersFromEnvironment()
{
    return {XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CONFIG_HOME", ".config"), SettingFolder()};
}

std::string DesktopExecValue(const std::string &programPath)
{
    // Quoting rules of the Exec key: inside double quotes, " ` $ and \ take a backslash;
    // a literal % is doubled. Then the string escapes of the file format apply on top.
    std::string argument = "\"";
    // For example, /opt/a$b becomes "/opt/a\$b" %F here, and the file escaping below turns it into
    // "/opt/a\\$b" %F.
    for (char c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            argument += '\\';
        if (c == '%')
            argument += '%';
        argument += c;
    }
    // %F lets the desktop pass all selected files as separate arguments.
    argument += "\" %F";

    std::string value;
    for (char c : argument) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\r': value += "\\r"; break;
        case '\t': value += "\\t"; break;
        default: value += c; break;
        }
    }
    return value;
}

TFileResult Associate(const TAssociation &association, const std::string &programPath,
                      const TAssociationFolders &folders)
{
    // Creates the setting folder first, so that the backup can be saved even in a fresh setup.
    CreateSettingsFolder(folders.SettingFolder);
    const std::string iniPath = Join(folders.SettingFolder, AssociateIniName);
    const std::string mimeApps = MimeAppsPath(folders);
    const std::string desktopPath = DesktopPath(folders);
    const std::string packagePath = PackagePath(folders, association);
    const std::string mimeType(association.MimeType);
    const std::string_view section = association.Extension;

    // Everything is read before anything is written, so that an unreadable file stops the
    // operation with nothing changed.
    TIniFile ini;
    if (TFileResult loaded = ini.Load(iniPath); !loaded)
        return loaded;
    TDesktopFile defaults;
    if (TFileResult loaded = LoadDesktopFile(mimeApps, defaults); !loaded)
        return loaded;
    TDesktopFile desktop;
    bool desktopExists = false;
    if (TFileResult loaded = LoadDesktopFile(desktopPath, desktop, &desktopExists); !loaded)
        return loaded;
    std::string package;
    if (TFileResult loaded = ReadFile(packagePath, package); !loaded)
        return loaded;

    // The backup goes first: whatever is changed afterwards can be put back.
    ini.WriteString(section, "ExtDesc1", defaults.Value(DefaultGroup, mimeType).value_or(""));
    // A missing value is saved as "", which Unassociate reads as nothing to restore: the default
    // key is removed and the package is deleted.
    ini.WriteString(section, "ExtDesc2", ReadMimeComment(package, mimeType).value_or(""));
    ini.WriteString(section, "command", desktop.Value(EntryGroup, "Exec").value_or(""));
    if (TFileResult saved = ini.Save(iniPath); !saved)
        return saved;

    // The desktop entry before the default that names it.
    if (!desktopExists || !desktop.HasGroup(EntryGroup)) {
        desktop.SetValue(EntryGroup, "Type", "Application");
        desktop.SetValue(EntryGroup, "Name", "Tessarin");
        desktop.SetValue(EntryGroup, "Terminal", "false");
        desktop.SetValue(EntryGroup, "Categories", "Development;TextEditor;");
    }
    desktop.SetValue(EntryGroup, "Exec", DesktopExecValue(programPath));
    SetMimeTypeListed(desktop, mimeType, true);
    if (TFileResult written = WriteFile(desktopPath, desktop.Text()); !written)
        return written;

    const std::string pattern = "*." + std::string(association.Extension);
    if (TFileResult written = WriteFile(packagePath, MimePackageText(mimeType, std::string(association.Description), pattern));
        !written)
        return written;

    // The default is written last, so mimeapps.list names the entry only after the entry and the
    // package files are written.
    defaults.SetValue(DefaultGroup, mimeType, DesktopEntryName);
    if (TFileResult written = WriteFile(mimeApps, defaults.Text()); !written)
        return written;

    NotifyAssociationsChanged(folders);
    return {};
}

TFileResult Unassociate(const TAssociation &association, const TAssociationFolders &folders)
{
    const std::string iniPath = Join(folders.SettingFolder, AssociateIniName);
    std::error_code error;
    // Without a backup file there is nothing to undo, and the call succeeds; an error while
    // checking counts as no file.
    if (!fs::exists(iniPath, error))
        return {};
    TIniFile ini;
    if (TFileResult loaded = ini.Load(iniPath); !loaded)
        return loaded;
    const std::string_view section = association.Extension;
    // A type with no backup section is left unchanged, and the call succeeds.
    if (!ini.SectionExists(section))
        return {};

    const std::string mimeApps = MimeAppsPath(folders);
    const std::string desktopPath = DesktopPath(folders);
    const std::string packagePath = PackagePath(folders, association);
    const std::string mimeType(association.MimeType);
    const std::string previousDefault = ini.ReadString(section, "ExtDesc1", "");
    const std::string previousDescription = ini.ReadString(section, "ExtDesc2", "");
    const std::string previousCommand = ini.ReadString(section, "command", "");

    TDesktopFile defaults;
    if (TFileResult loaded = LoadDesktopFile(mimeApps, defaults); !loaded)
        return loaded;
    TDesktopFile desktop;
    bool desktopExists = false;
    if (TFileResult loaded = LoadDesktopFile(desktopPath, desktop, &desktopExists); !loaded)
        return loaded;

    // The default first, so that it never names an entry that is already gone.
    if (previousDefault.empty())
        defaults.RemoveKey(DefaultGroup, mimeType);
    else
        defaults.SetValue(DefaultGroup, mimeType, previousDefault);
    if (TFileResult written = WriteFile(mimeApps, defaults.Text()); !written)
        return written;

    if (desktopExists) {
        // The type stays listed in MimeType only when the previous default itself named this
        // entry; otherwise it is dropped.
        SetMimeTypeListed(desktop, mimeType, ListsOurEntry(previousDefault));
        if (!previousCommand.empty())
            desktop.SetValue(EntryGroup, "Exec", previousCommand);
        // The entry was made by Associate; it goes once no kind of file needs it any more.
        const bool unused = previousCommand.empty() && !desktop.Value(EntryGroup, "MimeType");
        // For example, when no Exec was saved and no other type is listed, the entry is deleted.
        // When an Exec was saved, the entry is kept and written back with that command.
        if (TFileResult done = unused ? RemoveFile(desktopPath) : WriteFile(desktopPath, desktop.Text()); !done)
            return done;
    }

    const std::string pattern = "*." + std::string(association.Extension);
    // An empty saved description, meaning no comment was found in the earlier package, deletes the
    // package file. Otherwise the package is rewritten with the earlier comment.
    if (TFileResult done = previousDescription.empty()
            ? RemoveFile(packagePath)
            : WriteFile(packagePath, MimePackageText(mimeType, previousDescription, pattern));
        !done)
        return done;

    NotifyAssociationsChanged(folders);
    // The section is erased only after every file has been restored, so an early failure leaves
    // the backup in place for another attempt.
    ini.EraseSection(section);
    return ini.Save(iniPath);
}

bool HasAssociationBackup(const TAssociation &association, const std::string &settingFolder)
{
    TIniFile ini;
    // A backup file that fails to load counts as having no backup.
    return ini.Load(Join(settingFolder, AssociateIniName)) && ini.SectionExists(association.Extension);
}
