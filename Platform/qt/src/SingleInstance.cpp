#include "platform/qt/SingleInstance.h"

#include "wendrix/basics/Log.h"
#include "platform/qt/QtText.h"

#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform {

using platform::qt::stdstr;

namespace {

constexpr const char* lockName = "instance.lock";
constexpr const char* socketName = "instance";
// A forwarded address longer than this is cut off: nothing legitimate comes near it.
constexpr qint64 maxLine = 64 * 1024;

void log(const QString& line) {
    wendrix::Log::write("app", "instance", stdstr(line));
}

} // namespace

SingleInstance::SingleInstance(QString folder) : folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() {
    close();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SingleInstance::close() {
    onAddress = nullptr;
    if (!server_) return;
    // Closed and deleted on its own thread, with the connections still open under it; its
    // thread ends before the server's pointer here is let go.
    QLocalServer* server = server_.get();
    QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    (void)server_.release();
}

QString SingleInstance::defaultFolder(const QString& name) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(runtime)))
        return QString::fromLocal8Bit(runtime) + "/" + name;
    return QDir::tempPath() + "/" + name + "-" + QString::number(::getuid());
}

QString SingleInstance::socketPath() const { return folder_ + "/" + socketName; }

bool SingleInstance::prepareFolder() {
    const QByteArray path = QFile::encodeName(folder_);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        error_ = "cannot make " + folder_ + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error_ = folder_ + " is not a folder";
        return false;
    }
    if (st.st_uid != ::getuid()) {
        error_ = folder_ + " belongs to another user";
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        error_ = "cannot make " + folder_ + " private";
        return false;
    }
    return true;
}

SingleInstance::Role SingleInstance::claim(const QString& address, int waitMs) {
    if (lockFd_ >= 0) return Role::primary;
    if (!prepareFolder()) return Role::failed;

    const QByteArray lockPath = QFile::encodeName(folder_ + "/" + lockName);
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "cannot open " + QString::fromLocal8Bit(lockPath) + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return Role::failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        if (errno != EWOULDBLOCK) {
            error_ = "cannot lock " + QString::fromLocal8Bit(lockPath);
            return Role::failed;
        }
        return forward(address, waitMs);
    }
    lockFd_ = fd;

    // Holding the lock, any socket file left is a dead primary's.
    QLocalServer::removeServer(socketPath());
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath())) {
        error_ = "cannot listen on " + socketPath() + ": " + server_->errorString();
        server_.reset();
        ::close(lockFd_);
        lockFd_ = -1;
        return Role::failed;
    }
    // Later starts are answered on a thread of their own: a main thread held up (a busy machine,
    // the last start's window being made) does not keep them waiting. Their addresses reach
    // `onAddress` on this thread, from its event loop.
    home_ = std::make_unique<QObject>();
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("single instance"));
    server_->moveToThread(thread_.get());
    QLocalServer* server = server_.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] { accept(server); });
    thread_->start();
    return Role::primary;
}

std::optional<SingleInstance::Role> SingleInstance::forwardToRunning(const QString& address, int waitMs) {
    // Only a private folder of this user's is trusted; anything else is `claim`'s to report.
    const QByteArray folder = QFile::encodeName(folder_);
    struct stat st {};
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        return std::nullopt;
    const int lock = ::open(QFile::encodeName(folder_ + "/" + lockName).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (lock < 0) return std::nullopt;
    const bool held = ::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(lock); // a lock taken here goes with it: nobody runs
    if (!held) return std::nullopt;
    const QByteArray path = QFile::encodeName(socketPath());
    sockaddr_un where{};
    if (path.size() >= static_cast<qsizetype>(sizeof where.sun_path)) return std::nullopt;
    where.sun_family = AF_UNIX;
    std::memcpy(where.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        ::close(fd); // not listening yet: `claim` tries again
        return std::nullopt;
    }
    QByteArray line = address.toUtf8();
    line.replace('\n', ' ');
    line.append('\n');
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto left = [&] {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        return static_cast<int>(std::max<long long>(ms, 0));
    };
    qsizetype sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::send(fd, line.constData() + sent, static_cast<std::size_t>(line.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += n;
    }
    QByteArray answer;
    while (sent == line.size() && !answer.contains('\n') && left() > 0) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, left());
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[64];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, n);
    }
    ::close(fd);
    if (answer.trimmed() == "ok") return Role::forwarded;
    error_ = sent == line.size() ? "the running copy did not take the address" : "cannot hand the address to the running copy";
    return Role::failed;
}

SingleInstance::Role SingleInstance::forward(const QString& address, int waitMs) {
    QByteArray line = address.toUtf8();
    line.replace('\n', ' ');
    line.append('\n');

    // Driven by the socket's signals in an event loop of its own, bounded by a timer: nothing
    // here sleeps or blocks on the running copy, which answers from its own event loop once it
    // gets there (a busy machine can hold it up for seconds).
    QEventLoop loop;
    QLocalSocket socket;
    QTimer bound;
    QTimer retry;
    bound.setSingleShot(true);
    retry.setSingleShot(true);
    bool connected = false;
    bool done = false;
    QByteArray answer;
    auto finish = [&] {
        done = true;
        loop.quit();
    };
    // What the running copy sent, read while the socket under it is still open: once the copy has
    // hung up, the socket is closed beneath a QLocalSocket that still reads as open, and a read
    // there is a warning of Qt's. Its last bytes came with a readyRead before that.
    auto take = [&] {
        if (socket.state() == QLocalSocket::ConnectedState && socket.bytesAvailable() > 0) answer += socket.readAll();
        if (answer.contains('\n')) finish();
    };
    QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
        connected = true;
        socket.write(line);
        socket.flush();
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, take);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, [&] {
        take();
        finish();
    });
    // The primary takes the lock before it listens: until its socket is there, try again a
    // moment later. Once connected, an error is the running copy hanging up.
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&] {
        if (connected) {
            take();
            finish();
        } else if (!done) {
            retry.start(50);
        }
    });
    QObject::connect(&retry, &QTimer::timeout, &loop, [&] {
        if (!done && socket.state() == QLocalSocket::UnconnectedState) socket.connectToServer(socketPath());
    });
    QObject::connect(&bound, &QTimer::timeout, &loop, finish);
    bound.start(waitMs);
    socket.connectToServer(socketPath());
    if (!done) loop.exec();
    // The answer is in (or the bound passed): the socket's last signals, as it is let go, find
    // nothing to do.
    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    socket.abort();

    if (!connected) {
        error_ = "another copy holds the lock but does not answer on " + socketPath();
        return Role::failed;
    }
    if (answer.trimmed() != "ok") {
        error_ = "the running copy did not take the address";
        return Role::failed;
    }
    return Role::forwarded;
}

void SingleInstance::accept(QLocalServer* server) {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        ucred peer{};
        socklen_t size = sizeof peer;
        const auto fd = static_cast<int>(socket->socketDescriptor());
        if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
            log("refused a connection from another user (uid " + QString::number(peer.uid) + ")");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { serve(socket); });
        if (socket->bytesAvailable() > 0) serve(socket);
    }
}

void SingleInstance::serve(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxLine) {
            log("refused an address longer than " + QString::number(maxLine) + " bytes");
            socket->abort();
        }
        return;
    }
    const QString address = QString::fromUtf8(socket->readLine(maxLine)).trimmed();
    socket->write("ok\n");
    socket->flush();
    socket->disconnectFromServer();
    QMetaObject::invokeMethod(home_.get(), [this, address] {
        if (onAddress) onAddress(address);
    }, Qt::QueuedConnection);
}

} // namespace platform
