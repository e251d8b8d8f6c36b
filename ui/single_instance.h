// One running program per user: the first start holds a lock file and listens on a local
// socket; a later start finds the lock taken, asks the first one to raise its window and ends.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace veltrona {

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Result { First, Other, Failed };

    // name: the program's class name ("Veltrona Class"); folder: where lock and socket live
    // (the user's runtime folder).
    CSingleInstance(const QString& name, const QString& folder, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // First: this is the only instance and it now listens. Other: another instance runs and
    // was asked to raise its window. Failed: the socket could not be made.
    Result Claim();

signals:
    // A later start asked this instance to show its window.
    void raiseRequested();

private:
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace veltrona
