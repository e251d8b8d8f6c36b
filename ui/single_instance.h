// One running program per user: the first start holds a lock file and listens on a local
// socket; a later start finds the lock taken, learns the database folder of the first one,
// hands it the files it was given, asks it to raise its window and ends.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;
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
    // was asked to raise its window (RunningFolder tells its database folder). Failed: the
    // socket could not be made.
    Result Claim();

    // Files a later start hands to the running instance (absolute paths), set before Claim.
    void SetFilesToHand(const QStringList& files) { m_filesToHand = files; }

    // The database folder this instance works on, told to later starts.
    void SetDatabaseFolder(const QString& folder) { m_databaseFolder = folder; }
    // After Claim gave Other: the database folder of the running instance (empty when it did
    // not answer in time or has not opened its database yet).
    const QString& RunningFolder() const { return m_runningFolder; }

    // Whether a start asked for wanted while running sees another folder than the first
    // instance; both are compared as absolute, cleaned paths.
    static bool IsOtherFolder(const QString& wanted, const QString& running);

signals:
    // A later start asked this instance to show its window.
    void raiseRequested();
    // A later start was given this file to open.
    void openRequested(const QString& path);

private:
    void ReadRequests(QLocalSocket& socket);

    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QString m_databaseFolder;
    QString m_runningFolder;
    QStringList m_filesToHand;
};

} // namespace veltrona
