#include "instancelocation.h"

#include <QDir>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

QString UserId()
{
#ifdef Q_OS_UNIX
    return QString::number(::geteuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

QString BaseName()
{
    const QString configured = qEnvironmentVariable("TESSARIN_INSTANCE_NAME");
    if (!configured.isEmpty() && !configured.contains(QLatin1Char('/')) && !configured.contains(QLatin1Char('\\')))
        return configured;
    return QStringLiteral("tessarin-") + UserId();
}

#ifdef Q_OS_UNIX
// A real folder (not a link), owned by this user, closed to everyone else.
bool IsPrivateFolder(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString PrivateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/tessarin-") + UserId();
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    // Someone else may have made it first; then it fails the check and is not used.
    return IsPrivateFolder(own) ? own : QString();
}
#endif

} // namespace

QString InstanceServerName()
{
#ifdef Q_OS_UNIX
    const QString folder = PrivateFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + BaseName();
#else
    // Windows pipes take a plain name; the access list of UserAccessOption keeps others out.
    return BaseName();
#endif
}

bool PeerIsSameUser(qintptr socketDescriptor)
{
#if defined(Q_OS_LINUX)
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(static_cast<int>(socketDescriptor), &uid, &gid) != 0)
        return false;
    return uid == ::geteuid();
#else
    Q_UNUSED(socketDescriptor);
    return true;
#endif
}
