/*
 * Runs the built program as a child process to check that it finds its profile by its own current
 * file name. A copy is placed beside several INI files and run, renamed and run again, then
 * renamed to a name with no INI file. Each run goes through RunAndReport, and its printed line is
 * compared byte for byte.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testpaths.h"

namespace {

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Succeeds only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs a copy of pindle that presses its own BackUp button and prints what the box showed.
QByteArray RunAndReport(const QString &program)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PINDLE_TEST_BACKUP"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    // Separate channels keep error output out of the standard output that the test compares.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, {});
    // Waits up to 30 seconds. A hung child is killed and waited for, and the empty result then
    // also fails the caller's comparison.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "pindle did not end: " << program.toStdString();
        return {};
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // The child's error output is shown when its exit code is not zero.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The profile is the INI named after the program file as it is now, in the folder it is in.
TEST(PindleProcess, ProfileFollowsTheRenamedProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The copy's name has a space and non-ASCII characters, and no suffix.
    const QString copy = dir.filePath(QStringLiteral("ピンドル copy"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(TestPath("PINDLE_PATH")), copy));
    // Made executable for the owner so the copy can be started.
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner));
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("ピンドル copy.ini")),
                          "[BackUP]\r\nBackUP=コピーの値\r\n"));
    // pindle.ini is a decoy that must not be read. renamed.ini uses lowercase section and key
    // names, which must still match.
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("pindle.ini")), "[BackUP]\nBackUP=original\n"));
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("renamed.ini")), "[backup]\nBACKUP=renamed\n"));

    EXPECT_EQ(RunAndReport(copy), QByteArray("コピーの値\n"));

    const QString renamed = dir.filePath(QStringLiteral("renamed.exe"));
    ASSERT_TRUE(QFile::rename(copy, renamed));
    // renamed.exe must read renamed.ini, so the suffix is replaced rather than kept.
    EXPECT_EQ(RunAndReport(renamed), QByteArray("renamed\n"));

    const QString noProfile = dir.filePath(QStringLiteral("lonely"));
    ASSERT_TRUE(QFile::rename(renamed, noProfile));
    // With no lonely.ini the program still prints one line, and that line is empty.
    EXPECT_EQ(RunAndReport(noProfile), QByteArray("\n"));
}

} // namespace
