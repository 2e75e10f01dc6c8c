#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "instancelocation.h"
#include "singleinstance.h"

namespace {

QStringList ReceivedFiles(QSignalSpy &spy)
{
    if (spy.isEmpty() && !spy.wait(5000))
        return {QStringLiteral("<nothing received>")};
    return spy.takeFirst().at(0).toStringList();
}

mode_t ModeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// Connects to a Unix socket and writes message, without Qt; returns whether it connected.
// Only plain system calls, so that it may run in a forked child.
bool RawSend(const QByteArray &path, const QByteArray &message)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (connected && ::write(fd, message.constData(), static_cast<size_t>(message.size())) < 0)
        ::perror("write");
    ::close(fd);
    return connected;
}

class InstanceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Name() const { return m_dir.filePath(QStringLiteral("instance")); }
    QTemporaryDir m_dir;
};

TEST_F(InstanceTest, LaterStartsHandTheirFilesToTheFirstInOrder)
{
    auto first = std::make_unique<TSingleInstance>(Name());
    QSignalSpy received(first.get(), &TSingleInstance::FilesReceived);
    ASSERT_EQ(first->Start({QStringLiteral("/own.iss")}), TSingleInstance::TRole::First);

    const QStringList files{QStringLiteral("/b.iss"), QStringLiteral("/日本語/a.isl")};
    EXPECT_EQ(TSingleInstance(Name()).Start(files), TSingleInstance::TRole::Forwarded);
    EXPECT_EQ(ReceivedFiles(received), files);

    // No files still reaches the first: it is asked to come to the front.
    EXPECT_EQ(TSingleInstance(Name()).Start({}), TSingleInstance::TRole::Forwarded);
    EXPECT_EQ(ReceivedFiles(received), QStringList());

    // Only this user may connect or even look in; the socket itself is closed to others too.
    EXPECT_EQ(ModeOf(Name()) & 077, 0u);

    // A clean end takes the socket away; the next start is first again.
    first.reset();
    EXPECT_FALSE(QFile::exists(Name()));
    EXPECT_EQ(TSingleInstance(Name()).Start({}), TSingleInstance::TRole::First);
}

// A crash leaves the socket file with nobody listening; the next start takes over.
TEST_F(InstanceTest, AStaleSocketIsReplaced)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(Name());
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(Name()));

    TSingleInstance first(Name());
    QSignalSpy received(&first, &TSingleInstance::FilesReceived);
    ASSERT_EQ(first.Start({}), TSingleInstance::TRole::First);
    EXPECT_EQ(TSingleInstance(Name()).Start({QStringLiteral("/x.iss")}), TSingleInstance::TRole::Forwarded);
    EXPECT_EQ(ReceivedFiles(received), QStringList{QStringLiteral("/x.iss")});
}

// A connection from another user is refused even where the file system would let it in.
TEST_F(InstanceTest, AnotherUsersMessageIsIgnored)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    TSingleInstance first(Name());
    QSignalSpy received(&first, &TSingleInstance::FilesReceived);
    ASSERT_EQ(first.Start({}), TSingleInstance::TRole::First);

    const QByteArray path = QFile::encodeName(Name());
    const QByteArray message("/from-other.iss", 16);
    const auto sendAs = [&](uid_t uid) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (uid != ::geteuid() && (::setgid(uid) != 0 || ::setuid(uid) != 0))
                ::_exit(2);
            ::_exit(RawSend(path, message) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    // The private folder keeps the other user from even connecting.
    EXPECT_EQ(sendAs(65534), 1);

    // Opened up, the connection is made but the message is dropped; the same bytes from this
    // user come through.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Name()).constData(), 0777), 0);
    EXPECT_EQ(sendAs(65534), 0);
    EXPECT_FALSE(received.wait(1000));
    EXPECT_EQ(sendAs(::geteuid()), 0);
    EXPECT_EQ(ReceivedFiles(received), QStringList{QStringLiteral("/from-other.iss")});
}

// The socket lives in a folder of this user alone, or nowhere.
TEST(InstanceLocation, PrivateFolderOrNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString uid = QString::number(::geteuid());
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    const QString open = dir.filePath(QStringLiteral("open"));
    const QString temp = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(runtime) && QDir().mkpath(open) && QDir().mkpath(temp));
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    ::chmod(QFile::encodeName(open).constData(), 0755);

    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    const QByteArray savedName = qgetenv("TESSARIN_INSTANCE_NAME");
    qputenv("TMPDIR", QFile::encodeName(temp));
    qunsetenv("TESSARIN_INSTANCE_NAME");

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(InstanceServerName(), runtime + QStringLiteral("/tessarin-") + uid);
    qputenv("TESSARIN_INSTANCE_NAME", "probe-1");
    EXPECT_EQ(InstanceServerName(), runtime + QStringLiteral("/probe-1"));
    qputenv("TESSARIN_INSTANCE_NAME", "../escape");
    EXPECT_EQ(InstanceServerName(), runtime + QStringLiteral("/tessarin-") + uid);
    qunsetenv("TESSARIN_INSTANCE_NAME");

    // A runtime folder others can enter is passed over for one of our own in the temp folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    const QString own = temp + QStringLiteral("/tessarin-") + uid;
    EXPECT_EQ(InstanceServerName(), own + QStringLiteral("/tessarin-") + uid);
    EXPECT_EQ(ModeOf(own) & 0777, 0700u);

    // If someone else's folder (here: one open to all) holds that name, there is no place.
    qunsetenv("XDG_RUNTIME_DIR");
    ::chmod(QFile::encodeName(own).constData(), 0777);
    EXPECT_EQ(InstanceServerName(), QString());
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QFile::link(open, own));
    EXPECT_EQ(InstanceServerName(), QString());

    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (savedRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", savedTemp);
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    qputenv("TESSARIN_INSTANCE_NAME", savedName);
    if (savedName.isNull())
        qunsetenv("TESSARIN_INSTANCE_NAME");
}

} // namespace
