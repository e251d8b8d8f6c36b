#include "ui/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace veltrona {

CSingleInstance::CSingleInstance(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent), m_socketPath(QDir(folder).filePath(name + ".socket")),
      m_lock(std::make_unique<QLockFile>(QDir(folder).filePath(name + ".lock"))) {}

CSingleInstance::~CSingleInstance() {
    if (m_server)
        m_server->close();
}

CSingleInstance::Result CSingleInstance::Claim() {
    // A lock left by a crashed run names a dead process: QLockFile takes it over.
    if (!m_lock->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(2000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
        }
        return Result::Other;
    }
    QLocalServer::removeServer(m_socketPath); // a socket file left by a crashed run
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath))
        return Result::Failed;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit raiseRequested();
        }
    });
    return Result::First;
}

} // namespace veltrona
