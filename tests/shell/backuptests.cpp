// Backups of documents: the naming rule, the places, the moments and the failures.
#include "shelltestutil.h"

#include <QDirIterator>
#include <QListWidget>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <climits>

#include "appsettings.h"
#include "backupcontroller.h"
#include "backupplan.h"
#include "editor.h"
#include "outputpanel.h"

namespace {

// 15 March 2026, 09:30:45.007 local time.
std::tm SampleTime()
{
    // Zeroed first so the fields not set, such as tm_isdst, are 0; tm_mon counts from 0, so 2 is
    // March, and tm_year counts from 1900.
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 15;
    time.tm_hour = 9;
    time.tm_min = 30;
    time.tm_sec = 45;
    return time;
}

TEST(BackupNaming, FirstRuleThatHoldsNamesTheBackup)
{
    struct TCase
    {
        const char *Name;
        bool Rand;
        bool Time;
        const char *File;
        const char *Expected;
    } cases[] = {
        {"random wins over time", true, true, "Setup.iss", "Setup123.iss"},
        {"time unpadded", false, true, "Setup.iss", "Setup2026315930457.iss"},
        {"neither gives .bak", false, false, "Setup.iss", "Setup.bak"},
        {"last extension only", false, false, "my.setup.iss", "my.setup.bak"},
        {"no extension", false, false, "Makefile", "Makefile.bak"},
        {"no extension, time", false, true, "Makefile", "Makefile2026315930457"},
        {"leading dot is the name", false, false, ".profile", ".profile.bak"},
        {"untitled caption", false, false, "新規1", "新規1.bak"},
    };
    for (const TCase &c : cases) {
        TAppSettings settings;
        settings.BKTypeRand = c.Rand;
        settings.BKTypeTime = c.Time;
        const TBackupPlan plan(settings, "/nowhere");
        // The third argument is the milliseconds and the fourth the random number; in the time
        // case 2026, month 2+1, day 15, 9, 30, 45 and 7 are joined without padding into
        // 2026315930457.
        EXPECT_EQ(plan.BackupName(c.File, SampleTime(), 7, 123), c.Expected) << c.Name;
    }
    // Two digits where the value has them, none padded.
    std::tm late = SampleTime();
    // Here December, 31, 23, 5, 0 and 999 milliseconds join as 2026 12 31 23 5 0 999, so a
    // single-digit minute or second gives one digit.
    late.tm_mon = 11;
    late.tm_mday = 31;
    late.tm_hour = 23;
    late.tm_min = 5;
    late.tm_sec = 0;
    EXPECT_EQ(BackupTimeDigits(late, 999), "202612312350999");
}

TEST(BackupNaming, RandomNamesStayBelowTheLimit)
{
    TAppSettings settings;
    settings.BKTypeRand = true;
    const TBackupPlan plan(settings, "/nowhere");
    // Without a given time and number, BackupName draws its own; each of the 200 draws checks that
    // the name is a, some digits, then .iss.
    for (int i = 0; i < 200; ++i) {
        const std::string name = plan.BackupName("a.iss");
        ASSERT_TRUE(name.starts_with("a") && name.ends_with(".iss")) << name;
        // substr drops the leading a and the four characters of .iss: for a123.iss, size 8, it
        // takes 3 characters from index 1, giving 123.
        const std::string digits = name.substr(1, name.size() - 5);
        ASSERT_FALSE(digits.empty());
        EXPECT_LT(std::stoll(digits), 999999999LL) << name;
    }
}

TEST(BackupTimer, IntervalWithoutOverflow)
{
    // BackupTimerInterval turns seconds into milliseconds: 1 gives 1000 and 1000 gives 1000000,
    // zero and negative give 0, and INT_MAX seconds, whose product would overflow int, give
    // INT_MAX.
    EXPECT_EQ(BackupTimerInterval(0), 0);
    EXPECT_EQ(BackupTimerInterval(-5), 0);
    EXPECT_EQ(BackupTimerInterval(1), 1000);
    EXPECT_EQ(BackupTimerInterval(1000), 1000000);
    EXPECT_EQ(BackupTimerInterval(INT_MAX), INT_MAX);
}

// A main window with [BackUp] settings over temporary HOME and XDG_DATA_HOME, so that the
// trash is one of the test's own.
class BackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old values are kept so TearDown can put them back; both variables point into m_home
        // before any shell exists.
        m_oldHome = qgetenv("HOME");
        m_oldData = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
    }
    void TearDown() override
    {
        // The shell is destroyed while the temporary home is still set, so its closing runs
        // against the test's own folders.
        m_shell.reset();
        qputenv("HOME", m_oldHome);
        qputenv("XDG_DATA_HOME", m_oldData);
    }

    TShellFixture &Shell(const QByteArray &backUp)
    {
        // Assigning a new fixture destroys any earlier one, so calling Shell again replaces the
        // window; NoEditCheck=1 goes before the given [BackUp] lines.
        m_shell = std::make_unique<TShellFixture>("[Tessarin]\nNoEditCheck=1\n[BackUp]\n" + backUp);
        return *m_shell;
    }
    QString BackUpFolder() const { return m_shell->Path(QStringLiteral("BackUp")); }
    // The trash keeps each copy under files and a .trashinfo for it under info, as the freedesktop
    // trash layout does.
    QString TrashFiles() const { return m_home.filePath(QStringLiteral("data/Trash/files")); }
    QString TrashInfo() const { return m_home.filePath(QStringLiteral("data/Trash/info")); }
    QStringList Log() const
    {
        QStringList lines;
        QListWidget *log = m_shell->Form().OutputPanel()->LogList();
        for (int i = 0; i < log->count(); ++i)
            lines.append(log->item(i)->text());
        return lines;
    }
    static QStringList FilesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldData;
    std::unique_ptr<TShellFixture> m_shell;
};

// Names by extension only, with time and random off, and turns on all three places: beside the
// file, the BackUp folder and the trash.
constexpr char AllPlacesBak[] = "BKTypeTime=0\nBKTypeRand=0\nBKPointFileDir=1\nBKPointroDir=1\nBKPointGomibako=1\n";

// Each place gets a byte-for-byte copy; the trash through its info file; the document
// keeps its name, text and modified state.
TEST_F(BackupTest, OpeningCopiesTheFileToEveryPlace)
{
    TShellFixture &shell = Shell(QByteArray("eOpenbackup=1\n") + AllPlacesBak);
    // CRLF line ends and bytes above 127 show that the copies are the file's raw bytes, not
    // re-encoded text.
    const QByteArray bytes("[Setup]\r\nAppName=\x83\x65\x83\x58\x83\x67\r\n");
    const QString script = shell.Write(QStringLiteral("Setup.iss"), bytes);
    TEditor *editor = shell.Form().OpenDocument(script);
    ASSERT_NE(editor, nullptr);

    EXPECT_EQ(ReadBytes(shell.Path(QStringLiteral("Setup.bak"))), bytes);
    EXPECT_EQ(ReadBytes(BackUpFolder() + QStringLiteral("/Setup.bak")), bytes);
    EXPECT_EQ(ReadBytes(TrashFiles() + QStringLiteral("/Setup.bak")), bytes);
    // A trash entry needs its info file with a Path= line for the copy to be restorable.
    const QByteArray info = ReadBytes(TrashInfo() + QStringLiteral("/Setup.bak.trashinfo"));
    EXPECT_TRUE(info.contains("Path=")) << info.constData();
    // No staging folder is left behind.
    EXPECT_TRUE(QDir(m_home.filePath(QStringLiteral("data"))).entryList({QStringLiteral(".tessarin-backup-*")},
                                                                       QDir::Dirs | QDir::Hidden).isEmpty());
    EXPECT_EQ(editor->FileName(), script);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(ReadBytes(script), bytes);
    EXPECT_TRUE(Log().isEmpty()) << Log().join(u'\n').toStdString();

    // A template is not the file: no backup of it.
    const QString other = shell.Write(QStringLiteral("Other.iss"), "x");
    shell.Form().OpenDocument(other, true);
    EXPECT_FALSE(QFileInfo::exists(shell.Path(QStringLiteral("Other.bak"))));
}

// A taken name keeps the older copy and is no failure; all places off makes nothing.
TEST_F(BackupTest, ATakenNameKeepsTheOlderCopy)
{
    // Only the place beside the file is on, and a Setup.bak already there makes the backup name
    // taken.
    TShellFixture &shell = Shell("eOpenbackup=1\nBKTypeTime=0\nBKPointFileDir=1\nBKPointGomibako=0\n");
    const QString script = shell.Write(QStringLiteral("Setup.iss"), "new");
    shell.Write(QStringLiteral("Setup.bak"), "old");
    ASSERT_NE(shell.Form().OpenDocument(script), nullptr);
    // The earlier old copy is kept rather than overwritten with new, and the log stays empty.
    EXPECT_EQ(ReadBytes(shell.Path(QStringLiteral("Setup.bak"))), "old");
    EXPECT_TRUE(Log().isEmpty());
    // Nothing half-written is left beside it.
    EXPECT_EQ(FilesIn(shell.Path(QString())), (QStringList{QStringLiteral("Setup.bak"), QStringLiteral("Setup.iss")}));
}

TEST_F(BackupTest, NoPlaceMakesNothing)
{
    TShellFixture &shell = Shell("eOpenbackup=1\nBKPointFileDir=0\nBKPointroDir=0\nBKPointGomibako=0\n");
    const QString script = shell.Write(QStringLiteral("Setup.iss"), "x");
    TEditor *editor = shell.Form().OpenDocument(script);
    ASSERT_NE(editor, nullptr);
    // BackupDocument returns an outcome per place tried (two for the two places in the untitled
    // case), so with no place on the vector is empty.
    EXPECT_TRUE(shell.Form().Backups().BackupDocument(*editor).empty());
    EXPECT_EQ(FilesIn(shell.Path(QString())), QStringList{QStringLiteral("Setup.iss")});
    EXPECT_FALSE(QFileInfo::exists(BackUpFolder()));
    EXPECT_FALSE(QFileInfo::exists(TrashFiles()));
}

// Without a file: the text as it stands, in the document's encoding and line end, under its
// caption; nothing beside the file it does not have.
TEST_F(BackupTest, AnUntitledDocumentIsBackedUpUnderItsCaption)
{
    // All three places are on, but an untitled document has no folder of its own, so only the
    // BackUp folder and the trash get a copy.
    TShellFixture &shell = Shell(AllPlacesBak);
    TEditor *editor = shell.Form().OpenDocument(QString());
    ASSERT_NE(editor, nullptr);
    editor->SynEdit1()->setText(QStringLiteral("テスト\n2"));
    editor->SetEncoding(TDocumentEncoding::ShiftJis);
    editor->SetLineEnd(TLineEnd::CrLf);
    // The copy is built from the editor's text: the newline becomes CRLF through SetLineEnd, and
    // the text is encoded with ShiftJis, giving expected.
    const std::vector<TBackupOutcome> outcomes = shell.Form().Backups().BackupDocument(*editor);
    ASSERT_EQ(outcomes.size(), 2u);
    const QByteArray expected("\x83\x65\x83\x58\x83\x67\r\n2");
    EXPECT_EQ(ReadBytes(BackUpFolder() + QStringLiteral("/新規1.bak")), expected);
    EXPECT_EQ(ReadBytes(TrashFiles() + QStringLiteral("/新規1.bak")), expected);
    EXPECT_TRUE(editor->FileName().isEmpty());
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("新規1"));
}

// Save backs up before it overwrites; Save All does not; a closing window does.
TEST_F(BackupTest, SaveAndCloseMoments)
{
    // eOVerBackup backs up at Save and eEndBackup at closing; eOpenbackup is off, so opening makes
    // no copy.
    TShellFixture &shell = Shell("eOVerBackup=1\neEndBackup=1\nBKTypeTime=0\nBKPointFileDir=1\nBKPointGomibako=0\n");
    const QString script = shell.Write(QStringLiteral("Setup.iss"), "one\r\n");
    TEditor *editor = shell.Form().OpenDocument(script);
    ASSERT_NE(editor, nullptr);
    const QString bak = shell.Path(QStringLiteral("Setup.bak"));
    EXPECT_FALSE(QFileInfo::exists(bak)) << "no backup on opening";

    editor->SynEdit1()->setText(QStringLiteral("two\n"));
    RunCommand(shell.Form(), "aaAllSave");
    EXPECT_FALSE(QFileInfo::exists(bak)) << "Save All backs nothing up";
    // The saved file keeps the CRLF line ends the opened file had, although the editor text ends
    // lines with a lone newline.
    EXPECT_EQ(ReadBytes(script), "two\r\n");

    editor->SynEdit1()->setText(QStringLiteral("three\n"));
    RunCommand(shell.Form(), "aaSave");
    // The copy holds two plus CRLF, the file as it was just before this save wrote three.
    EXPECT_EQ(ReadBytes(bak), "two\r\n") << "the file as it was before the save";
    EXPECT_EQ(ReadBytes(script), "three\r\n");

    // Removed so the closing backup is not kept off by the taken-name rule, which leaves an
    // existing Setup.bak alone.
    QFile::remove(bak);
    RunCommand(shell.Form(), "aaClose");
    // Closing finishes through the event loop, so the test waits until no editor is left.
    ASSERT_TRUE(WaitFor([&] { return shell.Form().Editors().empty(); }));
    EXPECT_EQ(ReadBytes(bak), "three\r\n");
}

// The timer: the active document only, nothing without one, off at an interval of 0.
TEST_F(BackupTest, TimedBackups)
{
    {
        // An interval of 0 leaves the timer stopped; the next Shell call destroys this block's
        // shell.
        TShellFixture &shell = Shell("eTimeBackup=1\neInverval=0\n");
        EXPECT_FALSE(shell.Form().Backups().Timer()->isActive());
    }
    TShellFixture &shell = Shell("eTimeBackup=1\neInverval=30\nBKTypeTime=0\nBKPointroDir=1\nBKPointGomibako=0\n");
    QTimer *timer = shell.Form().Backups().Timer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 30000);
    // A tick called directly with no open document makes no BackUp folder.
    shell.Form().Backups().TimerTick();
    EXPECT_FALSE(QFileInfo::exists(BackUpFolder())) << "a tick without a document does nothing";

    const QString first = shell.Write(QStringLiteral("First.iss"), "1");
    const QString second = shell.Write(QStringLiteral("Second.iss"), "2");
    shell.Form().OpenDocument(first);
    shell.Form().OpenDocument(second);
    // Restarting at 5 ms brings a tick soon instead of after 30 seconds; Second, opened last, is
    // the active document.
    timer->start(5);
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(BackUpFolder() + QStringLiteral("/Second.bak")); }));
    timer->stop();
    EXPECT_EQ(FilesIn(BackUpFolder()), QStringList{QStringLiteral("Second.bak")});
}

// A file where the BackUp folder should be: each failure is reported with place, path and
// reason, the timer's once until the place works again; before Save the user decides.
TEST_F(BackupTest, FailuresAreReportedAndSaveAsks)
{
    // An interval of 3600 seconds keeps the timer from firing during the test, so the ticks called
    // below are the only ones.
    TShellFixture &shell =
        Shell("eOVerBackup=1\neTimeBackup=1\neInverval=3600\nBKTypeTime=0\nBKPointroDir=1\nBKPointGomibako=0\n");
    // A plain file named BackUp stands where the folder must be, so every copy to that place
    // fails.
    shell.Write(QStringLiteral("BackUp"), "in the way");
    const QString script = shell.Write(QStringLiteral("Setup.iss"), "old\r\n");
    TEditor *editor = shell.Form().OpenDocument(script);
    ASSERT_NE(editor, nullptr);
    editor->SynEdit1()->setText(QStringLiteral("new\n"));

    {
        TModalAnswers answers;
        // Answering No keeps the file's old text and leaves the document modified; the single log
        // line names the place and its path.
        answers.Then(Press(QMessageBox::No));
        RunCommand(shell.Form(), "aaSave");
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_TRUE(answers.Seen()[0].Text.startsWith(QStringLiteral("バックアップを作成できませんでした。\n")));
        EXPECT_TRUE(answers.Seen()[0].Text.endsWith(QStringLiteral("保存を続けますか？")));
    }
    EXPECT_EQ(ReadBytes(script), "old\r\n");
    EXPECT_TRUE(editor->IsModified());
    ASSERT_EQ(Log().size(), 1);
    EXPECT_TRUE(Log()[0].contains(QStringLiteral("BackUpフォルダ")) && Log()[0].contains(BackUpFolder()))
        << Log()[0].toStdString();

    {
        TModalAnswers answers;
        answers.Then(Press(QMessageBox::Yes));
        RunCommand(shell.Form(), "aaSave");
        EXPECT_EQ(answers.Seen().size(), 1u);
    }
    EXPECT_EQ(ReadBytes(script), "new\r\n");
    EXPECT_FALSE(editor->IsModified());

    // Timed: told once, again only after the place worked in between.
    const int before = static_cast<int>(Log().size());
    TBackupController &backups = shell.Form().Backups();
    // Two failing ticks add one log line: a repeated failure is told once.
    backups.TimerTick();
    backups.TimerTick();
    EXPECT_EQ(Log().size(), before + 1);
    // With the blocking file gone, the next tick makes the folder and succeeds, adding no line.
    QFile::remove(BackUpFolder());
    backups.TimerTick();
    EXPECT_EQ(Log().size(), before + 1);
    // Removing the copy and the folder and putting a file back makes the place fail again; after
    // the success in between, this failure is told anew.
    ASSERT_TRUE(QFile::remove(BackUpFolder() + QStringLiteral("/Setup.bak")));
    ASSERT_TRUE(QDir().rmdir(BackUpFolder()));
    shell.Write(QStringLiteral("BackUp"), "in the way again");
    backups.TimerTick();
    EXPECT_EQ(Log().size(), before + 2);
}

} // namespace
