/*
 * Decides by the lock file whether this start is the first one. The lock holder opens a local
 * server. On each connection it sends its current database folder as one line, emits
 * raiseRequested, and turns "open " lines into openRequested. A later start connects, reads that
 * line into RunningFolder, writes its open requests and "raise", and returns Other. The folder
 * sent is whatever SetDatabaseFolder last set when the connection arrives. SetFilesToHand only
 * counts when it is called before Claim.
 */
#include "ui/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace veltrona {

namespace {

// The limit for each connect, read and write wait of a later start.
constexpr int kWaitMs = 2000;
// A later start's request line: this prefix, then the absolute path of a file to open.
constexpr char kOpenRequest[] = "open ";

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
            for (const QString& file : m_filesToHand)
                socket.write(kOpenRequest + file.toUtf8() + '\n');
            socket.write("raise\n");
            socket.waitForBytesWritten(kWaitMs);
            socket.disconnectFromServer();
        }
        // Other is returned even when no connection was made, so the later start ends anyway.
        return Result::Other;
    }
    // Any stale socket file must go first; otherwise listen fails and Claim reports Failed.
    QLocalServer::removeServer(m_socketPath); // a socket file left by a crashed run
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath))
        return Result::Failed;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequests(*socket); });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                // Lines still buffered at disconnect are read here before the socket is freed.
                ReadRequests(*socket);
                socket->deleteLater();
            });
            // This folder line is the first thing a later start reads.
            socket->write(m_databaseFolder.toUtf8() + '\n');
            socket->flush();
            emit raiseRequested();
        }
    });
    return Result::First;
}

void CSingleInstance::ReadRequests(QLocalSocket& socket) {
    while (socket.canReadLine()) {
        const QByteArray line = socket.readLine().chopped(1);
        if (line.startsWith(kOpenRequest))
            emit openRequested(QString::fromUtf8(line.mid(int(sizeof kOpenRequest) - 1)));
    }
}

bool CSingleInstance::IsOtherFolder(const QString& wanted, const QString& running) {
    // An empty path on either side counts as the same folder.
    if (wanted.isEmpty() || running.isEmpty())
        return false;
    const auto normal = [](const QString& path) {
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    };
    return normal(wanted) != normal(running);
}

} // namespace veltrona
