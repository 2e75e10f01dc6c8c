#include "singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include "filelistmessage.h"
#include "instancelocation.h"

namespace {

constexpr int ConnectTimeoutMs = 2000;
// A sender that neither finishes nor goes away is dropped after this.
constexpr int ReceiveTimeoutMs = 10000;
// Far beyond any real list of paths; a larger message is refused unread.
constexpr qsizetype MaxMessageSize = 16 * 1024 * 1024;

// One sender's connection: what has arrived so far and the time it has left.
struct TIncoming : QObject
{
    using QObject::QObject;
    QByteArray Message;
    QTimer Timeout;
    bool Done = false;
};

} // namespace

TSingleInstance::TSingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
}

TSingleInstance::~TSingleInstance()
{
    // Closing removes the socket file, so the next start need not clean up after us.
    if (m_server)
        m_server->close();
}

TSingleInstance::TRole TSingleInstance::Start(const QStringList &files)
{
    if (m_server || m_serverName.isEmpty())
        return m_role;

    // Two starts at the same moment must not both decide the socket is stale and remove
    // each other's; the lock orders them. Without the lock (unwritable folder) it still works
    // outside that race.
    QLockFile lock(m_serverName + QStringLiteral(".lock"));
    lock.tryLock(ConnectTimeoutMs);

    for (int attempt = 0; attempt < 2; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(ConnectTimeoutMs)) {
            if (!PeerIsSameUser(socket.socketDescriptor()))
                return m_role = TRole::Alone;
            return m_role = SendTo(socket, files) ? TRole::Forwarded : TRole::Alone;
        }
        // The file is there but nobody answers: left by a process that crashed.
        if (socket.error() == QLocalSocket::ConnectionRefusedError)
            QLocalServer::removeServer(m_serverName);
        if (Listen())
            return m_role = TRole::First;
    }
    return m_role = TRole::Alone;
}

bool TSingleInstance::SendTo(QLocalSocket &socket, const QStringList &files)
{
    const QByteArray message = EncodeFileList(files);
    if (socket.write(message) != message.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(ConnectTimeoutMs))
            return false;
    }
    // The receiver takes the end of the connection as the end of the list.
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(ConnectTimeoutMs);
    return true;
}

bool TSingleInstance::Listen()
{
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverName)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            Accept(socket);
    });
    return true;
}

void TSingleInstance::Accept(QLocalSocket *socket)
{
    if (!PeerIsSameUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto *incoming = new TIncoming(socket);
    const auto finish = [this, socket, incoming](bool deliver) {
        if (incoming->Done)
            return;
        incoming->Done = true;
        incoming->Timeout.stop();
        const QStringList files = DecodeFileList(incoming->Message);
        socket->abort();
        socket->deleteLater();
        if (deliver)
            emit FilesReceived(files);
    };
    const auto read = [socket, incoming] {
        if (incoming->Message.size() + socket->bytesAvailable() > MaxMessageSize)
            return false;
        incoming->Message += socket->readAll();
        return true;
    };
    connect(&incoming->Timeout, &QTimer::timeout, incoming, [finish] { finish(false); });
    connect(socket, &QLocalSocket::readyRead, incoming, [read, finish] {
        if (!read())
            finish(false);
    });
    connect(socket, &QLocalSocket::disconnected, incoming, [read, finish] { finish(read()); });
    incoming->Timeout.setSingleShot(true);
    incoming->Timeout.start(ReceiveTimeoutMs);
    // The sender may have written and gone before the connection was taken from the queue.
    if (socket->bytesAvailable() > 0 && !read())
        finish(false);
    else if (socket->state() == QLocalSocket::UnconnectedState)
        finish(true);
}
