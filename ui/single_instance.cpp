#include "ui/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace veltrona {

namespace {

constexpr int kWaitMs = 2000;

} // namespace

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
        if (socket.waitForConnected(kWaitMs)) {
            // The first instance answers with its database folder, then raises its window.
            while (!socket.canReadLine() && socket.waitForReadyRead(kWaitMs)) {
            }
            if (socket.canReadLine())
                m_runningFolder = QString::fromUtf8(socket.readLine()).chopped(1);
            socket.write("raise\n");
            socket.waitForBytesWritten(kWaitMs);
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
            socket->write(m_databaseFolder.toUtf8() + '\n');
            socket->flush();
            emit raiseRequested();
        }
    });
    return Result::First;
}

bool CSingleInstance::IsOtherFolder(const QString& wanted, const QString& running) {
    if (wanted.isEmpty() || running.isEmpty())
        return false;
    const auto normal = [](const QString& path) {
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    };
    return normal(wanted) != normal(running);
}

} // namespace veltrona
