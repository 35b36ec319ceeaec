#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QObject;
class QThread;

namespace platform {

// One running copy of the application per user session.
//
// The first process to claim the folder becomes the primary: it holds a lock file there for as
// long as it lives and listens on a local socket next to it. A later process finds the lock taken,
// connects to the socket, hands over its address argument (possibly empty) and is told to exit.
// The folder is private (mode 0700, owned by this user) and every connection's peer is checked
// to be this user (SO_PEERCRED); anything else is refused and logged.
class SingleInstance final {
public:
    enum class Role {
        primary,   // this process runs; forwarded addresses arrive through `addressReceived`
        forwarded, // another process runs and took the address; this one should exit
        failed,    // neither: see `error()`
    };

    // `folder` is made if needed; `defaultFolder` gives the session's usual one.
    explicit SingleInstance(QString folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // "$XDG_RUNTIME_DIR/<name>", or a private folder in the temporary folder when the session
    // has no runtime folder.
    static QString defaultFolder(const QString& name);

    // Becomes the primary, or forwards `address` to the one that is. Waits at most `waitMs` for
    // the running primary to answer: it answers from its event loop, which a busy machine can
    // hold up for seconds, and it takes the address all the same once it gets there. The wait
    // runs an event loop on the calling thread (the socket's signals and a timer for the bound):
    // the thread's own events go on meanwhile, and nothing sleeps or blocks on the primary.
    Role claim(const QString& address, int waitMs = 10000);

    // Before the application object exists (no event loop, no display): where another copy holds
    // the lock and listens, hands it `address` and waits (at most `waitMs`, in `poll`) for its
    // answer, as `claim` would, so a later start need not start the toolkit to be told to exit.
    // Nothing when no copy could be reached (none runs, or its socket is not up yet): `claim`
    // then decides. Once the address went out the outcome stands (forwarded, or failed with
    // `error()`): it is never sent twice.
    std::optional<Role> forwardToRunning(const QString& address, int waitMs = 10000);

    const QString& error() const { return error_; }
    QString socketPath() const;

    // Told each later start's address (empty when it was started without one), on the thread
    // that claimed, from its event loop. The later start itself is answered from a thread of
    // this object's own as soon as its address is read: it does not wait for this one.
    std::function<void(const QString& address)> onAddress;

    // Stops answering later starts (they are told that the running copy does not answer, not
    // that it took their address) and forgets `onAddress`: for a program that is quitting.
    // Blocks only until this object's own thread has closed the server.
    void close();

private:
    bool prepareFolder();
    Role forward(const QString& address, int waitMs);
    void accept(QLocalServer* server);
    void serve(QLocalSocket* socket);

    QString folder_;
    QString error_;
    int lockFd_ = -1;
    std::unique_ptr<QObject> home_;    // lives on the thread that claimed: `onAddress` runs there
    std::unique_ptr<QThread> thread_;  // answers later starts
    std::unique_ptr<QLocalServer> server_; // lives on `thread_`
};

} // namespace platform
