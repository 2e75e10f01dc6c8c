/*
 * Runs the instance probe as real processes to test, end to end, the hand-over between instances,
 * the recovery after a crash, and the association switches. Each test gives the child its own
 * runtime folder, instance name and home, data and config folders through its environment, so no
 * two tests share a socket or settings. A first start prints first, and then what its window is
 * asked to do. Later starts must end with code 0 and print nothing, and their effect is read line
 * by line from the first one.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>

#include <unistd.h>

#include "childprocess.h"
#include "desktopfile.h"
#include "platformtestutil.h"
#include "testpaths.h"

namespace {

class ProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid() && m_files.isValid());
        // The counter together with the pid makes each test's instance name unique within this
        // process and across processes, for example probe-4711-3.
        static std::atomic<int> counter;
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_environment.insert(QStringLiteral("TESSARIN_INSTANCE_NAME"),
                             QStringLiteral("probe-%1-%2").arg(::getpid()).arg(++counter));
        m_environment.insert(QStringLiteral("TESSARIN_HOME"), m_files.filePath(QStringLiteral("home")));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_files.filePath(QStringLiteral("data")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_files.filePath(QStringLiteral("config")));
    }

    QString SocketPath() const
    {
        // The socket lies directly in the private runtime folder, under the instance name.
        return m_runtime.path() + QLatin1Char('/') + m_environment.value(QStringLiteral("TESSARIN_INSTANCE_NAME"));
    }
    QString File(const QString &name) const
    {
        const QString path = m_files.filePath(name);
        // Each file made here exists, with minimal script content, because later starts leave
        // missing files out.
        WriteText(path.toStdString(), "[Setup]\n");
        return path;
    }
    std::unique_ptr<TChild> Run(const QStringList &arguments, const QString &folder = {}) const
    {
        // The working folder defaults to the files folder, and relative names are resolved against
        // it.
        return std::make_unique<TChild>(QString::fromStdString(TestPath("PLATFORM_PROBE_PATH")), arguments,
                                        m_environment, folder.isEmpty() ? m_files.path() : folder);
    }
    // Runs a later start to its end; it must print nothing.
    void RunToEnd(const QStringList &arguments, const QString &folder = {}) const
    {
        auto child = Run(arguments, folder);
        // The error output is shown on failure, to explain a nonzero code.
        EXPECT_EQ(child->Finish(), 0) << child->Errors().toStdString();
        EXPECT_EQ(child->RemainingOutput(), QByteArray());
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_files;
    QProcessEnvironment m_environment;
};

TEST_F(ProcessTest, LaterStartsHandTheirExistingFilesToTheRunningOne)
{
    const QString own = File(QStringLiteral("own.iss"));
    auto first = Run({own, QStringLiteral("missing.iss")});
    ASSERT_EQ(first->NextLine(), QStringLiteral("first")) << first->Errors().toStdString();
    // The program's own arguments open once the loop runs, missing ones included.
    EXPECT_EQ(first->NextLine(), QStringLiteral("open\t%1\t%2").arg(own, m_files.filePath(QStringLiteral("missing.iss"))));

    // Relative names are meant against the later start's own folder; missing files are left out.
    const QString b = File(QStringLiteral("b.iss"));
    const QString c = File(QStringLiteral("sub/日本語 c.isl"));
    // Run from sub: ../b.iss and the Japanese name resolve against it, and nothing.iss is dropped.
    RunToEnd({QStringLiteral("../b.iss"), QStringLiteral("nothing.iss"), QStringLiteral("日本語 c.isl")},
             m_files.filePath(QStringLiteral("sub")));
    // The first one comes to the front before the files are opened.
    EXPECT_EQ(first->NextLine(), QStringLiteral("front"));
    EXPECT_EQ(first->NextLine(), QStringLiteral("open\t%1\t%2").arg(b, c));

    // No files: the running one only comes to the front.
    RunToEnd({});
    EXPECT_EQ(first->NextLine(), QStringLiteral("front"));

    // A switch never reaches the running instance.
    RunToEnd({QStringLiteral("-SetIss"), b});

    // Closing standard input ends the first one normally, and that removes its socket.
    EXPECT_EQ(first->Finish(), 0);
    EXPECT_EQ(first->RemainingOutput(), QByteArray());
    EXPECT_FALSE(QFile::exists(SocketPath()));
}

TEST_F(ProcessTest, AfterACrashTheNextStartBecomesTheFirst)
{
    auto crashed = Run({});
    ASSERT_EQ(crashed->NextLine(), QStringLiteral("first")) << crashed->Errors().toStdString();
    // Killed, so the socket file stays behind with nobody listening.
    crashed->Crash();
    ASSERT_TRUE(QFile::exists(SocketPath()));

    auto first = Run({});
    ASSERT_EQ(first->NextLine(), QStringLiteral("first")) << first->Errors().toStdString();
    const QString file = File(QStringLiteral("a.iss"));
    RunToEnd({file});
    EXPECT_EQ(first->NextLine(), QStringLiteral("front"));
    EXPECT_EQ(first->NextLine(), QStringLiteral("open\t") + file);
}

TEST_F(ProcessTest, SwitchesRegisterOrRemoveAndEndAtOnce)
{
    const QString desktop = m_files.filePath(QStringLiteral("data/applications/tessarin.desktop"));
    // A switch does its job and ends without becoming an instance: no socket appears and the file
    // argument is ignored.
    RunToEnd({QStringLiteral("-SETISL"), File(QStringLiteral("ignored.isl"))});
    const TDesktopFile entry(ReadText(desktop.toStdString()));
    // Exec holds the quoted probe path followed by %F.
    EXPECT_EQ(entry.Value("Desktop Entry", "Exec"), "\"" + TestPath("PLATFORM_PROBE_PATH") + "\" %F");
    EXPECT_EQ(entry.Value("Desktop Entry", "MimeType"), "text/x-inno-setup-language;");
    EXPECT_TRUE(QFile::exists(m_files.filePath(QStringLiteral("home/Setting/Associate.ini"))));
    EXPECT_FALSE(QFile::exists(SocketPath()));

    RunToEnd({QStringLiteral("-delisl")});
    EXPECT_FALSE(QFile::exists(desktop));

    // A failure is told and ends with a failing code.
    ASSERT_TRUE(QDir().mkpath(m_files.filePath(QStringLiteral("data/mime/packages/tessarin-iss.xml"))));
    // A folder where the MIME file belongs makes -setiss fail; the switches match in any case.
    auto failing = Run({QStringLiteral("-setiss")});
    EXPECT_EQ(failing->Finish(), 1);
    EXPECT_NE(failing->Errors().indexOf("tessarin-iss.xml"), -1);
}

} // namespace
