#pragma once
#include <QLockFile>
#include <QObject>
#include <QString>

// One running Clavimo per program folder: two would write over each other's text, profile,
// usage counters and vocabulary. The first start holds a lock file in the folder (naming its
// process, so that the claim of a crashed run does not count) and listens for later starts,
// which ask it to bring its keyboard to the front instead of running. The request goes over a
// Unix socket of the user's own, served on the event loop (Qt's local sockets would map the
// network library at every start).
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static const QString kLockFileName;

    explicit SingleInstance(const QString &programFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Claim { Owner, AlreadyRunning, Unavailable };
    // Owner: this process now owns the folder and listens for later starts. AlreadyRunning:
    // another live process does. Unavailable: no lock can be made here (a read-only or odd
    // file system): the program runs as before, unguarded.
    Claim claim();
    // Asks the running owner to show its keyboard; false when it cannot be reached in time.
    bool askOwnerToShow(int timeoutMs = 2000);
    // The owner's process id, 0 when unknown.
    qint64 ownerPid() const;

signals:
    void showRequested();

private:
    void listen();
    void onConnection();
    void serve(int client);

    QString m_serverName;
    QLockFile m_lock;
    int m_listener = -1;
};
