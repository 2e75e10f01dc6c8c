/*
 * Tests registering and unregistering file associations for the two kinds of Inno Setup files, all
 * inside a temporary root that holds the XDG data and config folders and a settings folder. The
 * fixture builds TAssociationFolders from that root and reads results back through TDesktopFile
 * and TIniFile: mimeapps.list defaults, desktop entry keys and the Associate.ini backup.
 * ExecArguments parses an Exec value separately from the code under test, so the quoting that
 * DesktopExecValue produces is checked as a round trip. Each test runs Associate and Unassociate
 * in sequence and compares file contents, or snapshots of the whole root, before and after.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "association.h"
#include "desktopfile.h"
#include "inifile.h"
#include "platformtestutil.h"

namespace {

namespace fs = std::filesystem;

// Temporary XDG data and config folders and a settings folder.
class AssociationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test builds paths from an invalid
        // temporary root.
        ASSERT_TRUE(m_root.isValid());
        m_folders = {Path("data"), Path("config"), Path("Setting")};
    }

    // Only joins strings; nothing is created, so folders exist only where Associate or WriteText
    // made them.
    std::string Path(const std::string &relative) const { return m_root.path().toStdString() + "/" + relative; }
    std::string DesktopPath() const { return Path("data/applications/tessarin.desktop"); }
    std::string PackagePath(const std::string &ext) const { return Path("data/mime/packages/tessarin-" + ext + ".xml"); }
    std::string MimeAppsPath() const { return Path("config/mimeapps.list"); }
    std::string IniPath() const { return Path("Setting/Associate.ini"); }

    // Tests compare this with std::nullopt to prove that Unassociate removed the type's key, not
    // just emptied it.
    std::optional<std::string> Default(const std::string &mimeType) const
    {
        return TDesktopFile(ReadText(MimeAppsPath())).Value("Default Applications", mimeType);
    }
    std::optional<std::string> DesktopValue(const std::string &key) const
    {
        return TDesktopFile(ReadText(DesktopPath())).Value("Desktop Entry", key);
    }
    TIniFile Ini() const { return TIniFile(ReadText(IniPath())); }

    // Looked up once per fixture; the two records stand for the two kinds that share one desktop
    // entry in the tests below.
    const TAssociation &Iss = *FindAssociation("iss");
    const TAssociation &Isl = *FindAssociation("isl");
    const std::string Program = "/opt/tessarin/bin/tessarin";
    QTemporaryDir m_root;
    TAssociationFolders m_folders;
};

// The Exec value split into arguments by the rules of the desktop entry format: first the
// string escapes of the file, then the quoting of the Exec key.
std::vector<std::string> ExecArguments(const std::string &value)
{
    // First pass undoes the file's string escapes: \s becomes a space and \n, \t, \r become
    // control characters. Any other escaped character stays as itself, so a doubled backslash
    // becomes one backslash.
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            unescaped += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
        } else {
            unescaped += value[i];
        }
    }
    // Second pass splits on spaces outside double quotes, the quoting rule of the Exec key.
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false;
    bool inArgument = false;
    for (size_t i = 0; i < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character literally, e.g. \" gives a quote
            // and \$ gives $.
            if (c == '\\' && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == '"')
                quoted = false;
            else
                current += c;
        } else if (c == '"') {
            // Marking the argument open at the quote keeps an empty quoted pair "" as one empty
            // argument.
            quoted = inArgument = true;
        } else if (c == ' ') {
            // Pushing only when an argument is open keeps runs of spaces from producing empty
            // arguments.
            if (inArgument)
                arguments.push_back(std::exchange(current, {}));
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.push_back(current);
    // Third pass turns %% into a literal %, e.g. 100%% becomes 100%, while a lone field code such
    // as %F is kept unchanged.
    for (std::string &argument : arguments) {
        std::string literal;
        for (size_t i = 0; i < argument.size(); ++i) {
            literal += argument[i];
            if (argument[i] == '%' && i + 1 < argument.size() && argument[i + 1] == '%')
                ++i;
        }
        argument = literal;
    }
    return arguments;
}

TEST(DesktopExec, AnyProgramPathComesBackAsOneArgument)
{
    // The paths cover spaces, quotes, $, backticks, a backslash, percent signs and something like
    // a field code, non-ASCII text, a newline and a tab, all of which must survive escaping.
    for (const std::string path : {"/usr/bin/tessarin", "/opt/my apps/tessarin", "/home/u/\"q\"/$HOME/`id`/tes\\sarin",
                                   "/tmp/100%/%F/tessarin", "/tmp/日本語/テッサリン", "/tmp/a\nb/c\td"}) {
        const std::string value = DesktopExecValue(path);
        // A raw newline would end the Exec line inside the line-based entry file.
        EXPECT_EQ(value.find('\n'), std::string::npos) << value;
        EXPECT_EQ(ExecArguments(value), (std::vector<std::string>{path, "%F"})) << value;
    }
}

TEST_F(AssociationTest, RegisteringOnAnEmptySystemWritesTheTypeTheEntryAndTheDefault)
{
    ASSERT_TRUE(Associate(Iss, Program, m_folders));

    EXPECT_EQ(Default("text/x-inno-setup-script"), "tessarin.desktop");
    EXPECT_EQ(DesktopValue("Type"), "Application");
    EXPECT_EQ(DesktopValue("MimeType"), "text/x-inno-setup-script;");
    EXPECT_EQ(ExecArguments(DesktopValue("Exec").value_or("")), (std::vector<std::string>{Program, "%F"}));
    const std::string package = ReadText(PackagePath("iss"));
    EXPECT_NE(package.find("<mime-type type=\"text/x-inno-setup-script\">"), std::string::npos) << package;
    EXPECT_NE(package.find("<comment>Inno Setup Script</comment>"), std::string::npos) << package;
    EXPECT_NE(package.find("<glob pattern=\"*.iss\"/>"), std::string::npos) << package;

    // Nothing was there before: all three remembered values are empty.
    const TIniFile ini = Ini();
    // Associating iss leaves a backup for iss only, not for the other kind.
    EXPECT_TRUE(HasAssociationBackup(Iss, m_folders.SettingFolder));
    EXPECT_FALSE(HasAssociationBackup(Isl, m_folders.SettingFolder));
    for (const char *key : {"ExtDesc1", "ExtDesc2", "command"})
        EXPECT_EQ(ini.ReadValue("iss", key), "") << key;
}

// The shell's own tool accepts the package and maps the extension to the type.
TEST_F(AssociationTest, TheMimeDatabaseToolTakesThePackage)
{
    // The globs2 file only appears if Associate ran this tool over the temporary data folder, so
    // without the tool the test cannot pass.
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_TRUE(Associate(Isl, Program, m_folders));
    const std::string globs = ReadText(Path("data/mime/globs2"));
    EXPECT_NE(globs.find("text/x-inno-setup-language:*.isl"), std::string::npos) << globs;
}

TEST_F(AssociationTest, UnregisteringAfterACleanRegistrationLeavesNoTrace)
{
    ASSERT_TRUE(Associate(Iss, Program, m_folders));
    ASSERT_TRUE(Unassociate(Iss, m_folders));

    // After a clean register and unregister cycle, no default, entry, package or ini section is
    // left.
    EXPECT_EQ(Default("text/x-inno-setup-script"), std::nullopt);
    EXPECT_FALSE(fs::exists(DesktopPath()));
    EXPECT_FALSE(fs::exists(PackagePath("iss")));
    EXPECT_FALSE(Ini().SectionExists("iss"));
}

// A user's own mimeapps.list, comments and other types included, comes back byte for byte,
// and the previous default is the one restored.
TEST_F(AssociationTest, UnregisteringRestoresThePreviousDefaultExactly)
{
    // Comments, blank lines, other sections and a multi-value default line all have to come back
    // unchanged.
    const std::string before = "# my defaults\n"
                               "[Added Associations]\n"
                               "text/plain=gedit.desktop;\n"
                               "\n"
                               "[Default Applications]\n"
                               "text/x-inno-setup-script=other-editor.desktop;gedit.desktop;\n"
                               "text/plain=gedit.desktop\n"
                               "\n"
                               "# trailing note\n";
    WriteText(MimeAppsPath(), before);

    ASSERT_TRUE(Associate(Iss, Program, m_folders));
    EXPECT_EQ(Default("text/x-inno-setup-script"), "tessarin.desktop");
    EXPECT_EQ(Default("text/plain"), "gedit.desktop");
    // The backup keeps the whole previous value list verbatim, not just its first desktop file.
    EXPECT_EQ(Ini().ReadValue("iss", "ExtDesc1"), "other-editor.desktop;gedit.desktop;");

    ASSERT_TRUE(Unassociate(Iss, m_folders));
    EXPECT_EQ(ReadText(MimeAppsPath()), before);
}

// The second registration remembers the program's own values, so unregistering once puts
// the program's association back rather than what came before the first registration.
TEST_F(AssociationTest, RegisteringTwiceRemembersTheProgramsOwnValues)
{
    WriteText(MimeAppsPath(), "[Default Applications]\ntext/x-inno-setup-script=other-editor.desktop\n");
    ASSERT_TRUE(Associate(Iss, Program, m_folders));
    const std::string exec = DesktopValue("Exec").value_or("");
    // A different program path makes the second Exec differ from the one being remembered.
    ASSERT_TRUE(Associate(Iss, "/new/place/tessarin", m_folders));

    const TIniFile ini = Ini();
    EXPECT_EQ(ini.ReadValue("iss", "ExtDesc1"), "tessarin.desktop");
    EXPECT_EQ(ini.ReadValue("iss", "ExtDesc2"), "Inno Setup Script");
    EXPECT_EQ(ini.ReadValue("iss", "command"), exec);

    ASSERT_TRUE(Unassociate(Iss, m_folders));
    // One Unassociate restores the state of the first registration: same default, Exec, MimeType
    // and package.
    EXPECT_EQ(Default("text/x-inno-setup-script"), "tessarin.desktop");
    EXPECT_EQ(DesktopValue("Exec"), exec);
    EXPECT_EQ(DesktopValue("MimeType"), "text/x-inno-setup-script;");
    EXPECT_TRUE(fs::exists(PackagePath("iss")));
    EXPECT_FALSE(Ini().SectionExists("iss"));

    // A second unregistration finds nothing remembered and changes nothing.
    const auto snapshot = Snapshot(m_root.path().toStdString());
    // The ini section is gone, so this call has nothing to restore.
    ASSERT_TRUE(Unassociate(Iss, m_folders));
    EXPECT_EQ(Snapshot(m_root.path().toStdString()), snapshot);
}

TEST_F(AssociationTest, UnregisteringWhatWasNeverRegisteredChangesNothing)
{
    WriteText(MimeAppsPath(), "[Default Applications]\ntext/x-inno-setup-script=other-editor.desktop\n");
    WriteText(DesktopPath(), "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine %f\n");

    // Without Associate.ini at all, and with one that only knows the other kind.
    auto snapshot = Snapshot(m_root.path().toStdString());
    ASSERT_TRUE(Unassociate(Iss, m_folders));
    EXPECT_EQ(Snapshot(m_root.path().toStdString()), snapshot);

    // A backup for isl alone must not make unregistering iss act on the shared files.
    WriteText(IniPath(), "[isl]\nExtDesc1=x.desktop\nExtDesc2=\ncommand=\n");
    snapshot = Snapshot(m_root.path().toStdString());
    ASSERT_TRUE(Unassociate(Iss, m_folders));
    EXPECT_EQ(Snapshot(m_root.path().toStdString()), snapshot);
}

// One desktop entry serves both kinds: removing one keeps what the other needs.
TEST_F(AssociationTest, BothKindsShareTheEntryUntilTheLastGoes)
{
    // An entry that already exists before registering; its own keys must outlive both
    // registrations.
    WriteText(DesktopPath(), "[Desktop Entry]\nType=Application\nName=Tessarin (old)\nExec=/old/tessarin %F\n"
                             "Icon=tessarin\n");
    ASSERT_TRUE(Associate(Iss, Program, m_folders));
    ASSERT_TRUE(Associate(Isl, Program, m_folders));
    EXPECT_EQ(DesktopValue("MimeType"), "text/x-inno-setup-script;text/x-inno-setup-language;");
    // Name is kept, so Associate merges into the existing entry rather than replacing it.
    EXPECT_EQ(DesktopValue("Name"), "Tessarin (old)");

    ASSERT_TRUE(Unassociate(Isl, m_folders));
    EXPECT_EQ(DesktopValue("MimeType"), "text/x-inno-setup-script;");
    // While iss is still registered, Exec keeps pointing at the program.
    EXPECT_EQ(ExecArguments(DesktopValue("Exec").value_or("")), (std::vector<std::string>{Program, "%F"}));
    EXPECT_EQ(Default("text/x-inno-setup-language"), std::nullopt);
    EXPECT_EQ(Default("text/x-inno-setup-script"), "tessarin.desktop");

    // The entry was there before the first registration: it stays, as it was.
    ASSERT_TRUE(Unassociate(Iss, m_folders));
    // With the last kind gone, Exec returns to its old value, and MimeType, absent originally, is
    // dropped.
    EXPECT_EQ(DesktopValue("Exec"), "/old/tessarin %F");
    EXPECT_EQ(DesktopValue("MimeType"), std::nullopt);
    EXPECT_EQ(DesktopValue("Icon"), "tessarin");
}

TEST_F(AssociationTest, APreviousTypeDescriptionIsRestored)
{
    // An existing package with a Japanese comment and an untranslated comment holding an XML
    // entity.
    WriteText(PackagePath("iss"), "<?xml version=\"1.0\"?>\n"
                                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                  "  <mime-type type=\"text/x-inno-setup-script\">\n"
                                  "    <comment xml:lang=\"ja\">インストーラ</comment>\n"
                                  "    <comment>Installer &amp; script</comment>\n"
                                  "  </mime-type>\n"
                                  "</mime-info>\n");
    ASSERT_TRUE(Associate(Iss, Program, m_folders));
    // The backup holds the untranslated comment with &amp; decoded, ignoring the ja one.
    EXPECT_EQ(Ini().ReadValue("iss", "ExtDesc2"), "Installer & script");
    ASSERT_TRUE(Unassociate(Iss, m_folders));
    // On restore the ampersand is written escaped again.
    EXPECT_NE(ReadText(PackagePath("iss")).find("<comment>Installer &amp; script</comment>"), std::string::npos);
}

// A file that cannot be written stops the operation: nothing after it is touched, and what
// was changed before it can still be put back.
TEST_F(AssociationTest, AFailedWriteStopsAndIsReported)
{
    const std::string before = "[Default Applications]\ntext/x-inno-setup-script=other-editor.desktop\n";
    WriteText(MimeAppsPath(), before);
    // A plain file where the packages folder should be makes writing the package fail.
    WriteText(Path("data/mime/packages"), "a file where the folder should be");

    const TFileResult result = Associate(Iss, Program, m_folders);
    EXPECT_FALSE(result);
    // The reason names the file that could not be written.
    EXPECT_NE(result.Reason.find("tessarin-iss.xml"), std::string::npos) << result.Reason;
    EXPECT_EQ(ReadText(MimeAppsPath()), before);
    // The backup was written before the failing package and mimeapps.list after it, so a later
    // Unassociate still has the old default.
    EXPECT_EQ(Ini().ReadValue("iss", "ExtDesc1"), "other-editor.desktop");

    // With the obstacle gone, Unassociate restores from the backup kept by the failed run.
    fs::remove(Path("data/mime/packages"));
    ASSERT_TRUE(Unassociate(Iss, m_folders));
    EXPECT_EQ(ReadText(MimeAppsPath()), before);
    EXPECT_FALSE(fs::exists(DesktopPath()));
}

TEST_F(AssociationTest, AnUnreadableFileStopsBeforeAnythingIsWritten)
{
    // A folder at the entry's path makes it unreadable; the unchanged snapshot shows that not even
    // the ini backup was written.
    fs::create_directories(DesktopPath()); // a folder where the entry should be
    const auto snapshot = Snapshot(m_root.path().toStdString());
    EXPECT_FALSE(Associate(Iss, Program, m_folders));
    EXPECT_EQ(Snapshot(m_root.path().toStdString()), snapshot);
}

TEST_F(AssociationTest, ALinkedMimeAppsListStaysALink)
{
    const std::string target = Path("dotfiles/mimeapps.list");
    WriteText(target, "[Default Applications]\n");
    fs::create_directories(Path("config"));
    fs::create_symlink(target, MimeAppsPath());

    ASSERT_TRUE(Associate(Iss, Program, m_folders));
    // The list is written through the link into its target instead of being replaced by a regular
    // file.
    EXPECT_TRUE(fs::is_symlink(MimeAppsPath()));
    EXPECT_EQ(TDesktopFile(ReadText(target)).Value("Default Applications", "text/x-inno-setup-script"),
              "tessarin.desktop");
}

} // namespace
