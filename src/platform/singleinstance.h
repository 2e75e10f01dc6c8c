#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Keeps one running instance per user. The first start listens on a private local socket;
// a later start connects, sends its file names (see filelistmessage.h) and ends. A socket
// left behind by a crashed instance is removed and taken over.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class TRole
    {
        First,     // listening; later starts hand their files to this process
        Forwarded, // the files went to the running instance; this process should end
        Alone,     // no private socket could be set up; runs on its own
    };

    // serverName as from InstanceServerName().
    explicit TSingleInstance(QString serverName, QObject *parent = nullptr);
    ~TSingleInstance() override;

    // Decides the role once; files are sent only when another instance runs.
    TRole Start(const QStringList &files);
    TRole Role() const { return m_role; }
    const QString &ServerName() const { return m_serverName; }

signals:
    // A later start's files, in order (possibly none: it still asks to come to the front).
    void FilesReceived(const QStringList &files);

private:
    bool SendTo(QLocalSocket &socket, const QStringList &files);
    bool Listen();
    void Accept(QLocalSocket *socket);

    QString m_serverName;
    QLocalServer *m_server = nullptr;
    TRole m_role = TRole::Alone;
};
