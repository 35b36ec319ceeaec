/*
 * These tests point several `SingleInstance` objects at one temporary folder: the first to claim
 * it becomes primary, and later ones hand it their address. The primary's `onAddress` is called
 * only from the test thread's event loop, so later starts run on `std::async` threads while the
 * test thread pumps events through `spinUntil`. A test first waits for the address to arrive and
 * then reads the later start's role from its future. Running copies that are gone, silent or owned
 * by someone else are staged by hand with plain files, `flock` and a forked child.
 */
#include "platform/qt/SingleInstance.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using platform::SingleInstance;

namespace {

// Runs the event loop until `done` holds or five seconds pass.
template <class F>
bool spinUntil(F done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition met by the last pass of events counts even if
    // the deadline ran out meanwhile. `done` may therefore be called again after it has returned
    // true, and must cope with that.
    return done();
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type bits and keeps the permissions: a socket with mode 0140600
    // gives 0600. `lstat` reads the entry itself, so a symbolic link is not followed.
    return st.st_mode & 0777;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtTestApp();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
    // Only a name inside the temporary folder: nothing creates it here, so a test decides whether
    // `claim` makes it or finds one already there. It goes with `dir` at the end of each test.
    QString folder() const { return dir.path() + "/fenro"; }
};

TEST_F(SingleInstanceTest, LaterStartsForwardTheirAddressToTheFirst) {
    SingleInstance first(folder());
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary) << first.error().toStdString();
    EXPECT_EQ(modeOf(folder()), 0700u);
    // No bit for the group or for others may be set; the owner's bits are left open.
    EXPECT_EQ(modeOf(first.socketPath()) & 077, 0u);

    std::vector<QString> received;
    first.onAddress = [&](const QString& a) { received.push_back(a); };

    const struct {
        QString sent;
        QString arrives;
    } cases[] = {
        {"fenro://run?command=leftHalf", "fenro://run?command=leftHalf"},
        {"", ""},
        {"fenro://a\nb", "fenro://a b"},
    };
    for (const auto& c : cases) {
        // `received` grows across the cases, so arrival is judged by its count rather than by its
        // being non-empty.
        const size_t before = received.size();
        // The later start needs a thread of its own because this one has to keep running events
        // for `onAddress` to be called. Should the assertion below fail, the future's destructor
        // still waits for that thread, so its references to the locals stay valid.
        auto second = std::async(std::launch::async, [&] {
            SingleInstance later(folder());
            return later.claim(c.sent);
        });
        ASSERT_TRUE(spinUntil([&] { return received.size() > before; })) << c.sent.toStdString();
        EXPECT_EQ(received.back(), c.arrives);
        EXPECT_EQ(second.get(), SingleInstance::Role::forwarded);
    }
}

// Qt's messages while one is installed (from any thread), kept in order.
class QtMessages {
public:
    // Qt takes a plain function pointer as handler, so the lambda can capture nothing and the
    // messages live in function statics. They are emptied before the handler goes in, while it
    // cannot yet add to them. The statics are shared, so one object at a time is the rule.
    QtMessages() {
        kept() = {};
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            std::lock_guard guard(lock());
            kept().push_back(message.toStdString());
        });
    }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;
    std::vector<std::string> all() const {
        // Returns a copy made under the lock, since another thread may be adding a message at the
        // same moment.
        std::lock_guard guard(lock());
        return kept();
    }

private:
    static std::mutex& lock() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& kept() {
        static std::vector<std::string> v;
        return v;
    }
    QtMessageHandler previous_ = nullptr;
};

// A later start reads the running copy's answer and lets go of its socket without a word from
// Qt: no read of a socket the running copy has closed.
TEST_F(SingleInstanceTest, ALaterStartForwardsWithoutAWarningOfQts) {
    SingleInstance first(folder());
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary) << first.error().toStdString();
    int received = 0;
    first.onAddress = [&](const QString&) { ++received; };
    // Installed after the primary's claim, so only messages from the forwarding itself are
    // counted.
    const QtMessages messages;
    for (const QString& address : {QString(), QStringLiteral("fenro://do/leftHalf")}) {
        auto later = std::async(std::launch::async, [&] {
            SingleInstance instance(folder());
            return instance.claim(address);
        });
        // Reading this after the later start was launched loses nothing: `received` changes only
        // while this thread runs events, which begins in `spinUntil`.
        const int before = received;
        ASSERT_TRUE(spinUntil([&] { return received > before; })) << address.toStdString();
        EXPECT_EQ(later.get(), SingleInstance::Role::forwarded);
    }
    EXPECT_EQ(messages.all(), std::vector<std::string>{});
}

// A primary whose thread is held up (a busy machine, the last start's window being made) still
// answers a later start at once; the address reaches it once its event loop runs again.
TEST_F(SingleInstanceTest, ALaterStartIsAnsweredWhileThePrimarysThreadIsBusy) {
    SingleInstance first(folder());
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary) << first.error().toStdString();
    std::vector<QString> received;
    first.onAddress = [&](const QString& a) { received.push_back(a); };

    auto later = std::async(std::launch::async, [&] {
        SingleInstance instance(folder());
        return instance.claim("fenro://pause");
    });
    // This thread runs no events until the later start has its answer.
    ASSERT_EQ(later.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the later start was not answered";
    EXPECT_EQ(later.get(), SingleInstance::Role::forwarded);
    // The later start already has its answer, yet the address is still waiting: it is delivered by
    // the events run in the next step, and then exactly once.
    EXPECT_TRUE(received.empty()) << "told on this thread's event loop only";
    ASSERT_TRUE(spinUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<QString>{"fenro://pause"});
}

// Before the toolkit starts, a later start hands its address over by itself where a running copy
// listens, and leaves everything to `claim` where none can be reached.
TEST_F(SingleInstanceTest, ALaterStartHandsItsAddressOverBeforeTheToolkitStarts) {
    SingleInstance none(folder());
    EXPECT_EQ(none.forwardToRunning("fenro://x", 200), std::nullopt) << "no folder: nobody runs";
    {
        // Claiming and then going out of scope leaves the lock file behind with its lock released,
        // the state the next check needs.
        SingleInstance gone(folder());
        ASSERT_EQ(gone.claim({}), SingleInstance::Role::primary) << gone.error().toStdString();
    }
    EXPECT_EQ(none.forwardToRunning("fenro://x", 200), std::nullopt) << "a lock file nobody holds: nobody runs";
    {
        // The folder may remain from the claim above, so EEXIST is as good as having made it.
        ASSERT_EQ(::mkdir(QFile::encodeName(folder()).constData(), 0700) == 0 || errno == EEXIST, true);
        const int fd = ::open(QFile::encodeName(folder() + "/instance.lock").constData(), O_RDWR | O_CREAT, 0600);
        // A `flock` lock belongs to the open file description, so this one also shuts out other
        // opens of the file within the same process. That lets the test pose as another running
        // copy.
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        ::unlink(QFile::encodeName(folder() + "/instance").constData());
        EXPECT_EQ(none.forwardToRunning("fenro://x", 200), std::nullopt) << "held, its socket not up yet: claim tries again";
        ::close(fd);
    }

    SingleInstance first(folder());
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary) << first.error().toStdString();
    std::vector<QString> received;
    first.onAddress = [&](const QString& a) { received.push_back(a); };
    for (const QString& address : {QStringLiteral("fenro://run?command=leftHalf"), QString()}) {
        const size_t before = received.size();
        // No event loop runs on the later start's side: it waits for the answer in `poll`.
        auto later = std::async(std::launch::async, [&] { return SingleInstance(folder()).forwardToRunning(address); });
        ASSERT_TRUE(spinUntil([&] { return received.size() > before; })) << address.toStdString();
        // For the second address a null QString was sent; Qt compares null and empty strings as
        // equal, so either form passes.
        EXPECT_EQ(received.back(), address);
        EXPECT_EQ(later.get(), std::optional(SingleInstance::Role::forwarded));
    }
}

TEST_F(SingleInstanceTest, ALeftoverSocketOfADeadCopyIsReplaced) {
    // Made readable by others on purpose, so that the mode check at the end shows `claim`
    // tightening it.
    ASSERT_EQ(::mkdir(QFile::encodeName(folder()).constData(), 0755), 0);
    // An ordinary file takes the socket's place. Binding a Unix socket to an existing path fails,
    // so `claim` can become primary only by removing the file first; nobody holds the lock, which
    // marks it as a leftover.
    std::ofstream(QFile::encodeName(folder() + "/instance").toStdString()) << "stale";
    SingleInstance instance(folder());
    EXPECT_EQ(instance.claim({}), SingleInstance::Role::primary) << instance.error().toStdString();
    EXPECT_EQ(modeOf(folder()), 0700u) << "an existing folder of ours is made private";
}

TEST_F(SingleInstanceTest, ALockHolderThatDoesNotAnswerIsAFailureNotAHang) {
    ASSERT_EQ(::mkdir(QFile::encodeName(folder()).constData(), 0700), 0);
    const int fd = ::open(QFile::encodeName(folder() + "/instance.lock").constData(), O_RDWR | O_CREAT, 0600);
    // The lock is held but nothing listens, so `claim` can neither become primary nor forward, and
    // has to give up with an error.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    SingleInstance instance(folder());
    EXPECT_EQ(instance.claim("fenro://x", 200), SingleInstance::Role::failed);
    EXPECT_NE(instance.error().indexOf("does not answer"), -1) << instance.error().toStdString();
    ::close(fd);
}

TEST_F(SingleInstanceTest, DefaultFolderIsInTheRuntimeFolder) {
    // The environment is shared by the whole test program, so the value is kept and put back for
    // later tests.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(SingleInstance::defaultFolder("app.fenro.Fenro"), "/run/user/1000/app.fenro.Fenro");
    qunsetenv("XDG_RUNTIME_DIR");
    // Without a runtime folder the user id is appended, which keeps users apart: for id 1000 the
    // path ends in `/app.fenro.Fenro-1000`.
    EXPECT_TRUE(SingleInstance::defaultFolder("app.fenro.Fenro").endsWith("/app.fenro.Fenro-" + QString::number(::getuid())));
    if (!saved.isEmpty()) qputenv("XDG_RUNTIME_DIR", saved);
}

// Another user: a folder that is not ours is refused, and a connection from another user is
// dropped even when it gets through to the socket.
TEST_F(SingleInstanceTest, OtherUsersAreShutOut) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const uid_t nobody = 65534;

    ASSERT_EQ(::mkdir(QFile::encodeName(folder()).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder()).constData(), nobody, nobody), 0);
    SingleInstance squatted(folder());
    EXPECT_EQ(squatted.claim({}), SingleInstance::Role::failed);
    EXPECT_NE(squatted.error().indexOf("another user"), -1) << squatted.error().toStdString();

    const QString mine = dir.path() + "/mine";
    SingleInstance first(mine);
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary);
    bool told = false;
    first.onAddress = [&](const QString&) { told = true; };
    // Open the way on purpose, so that only the peer check stands between.
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    ::chmod(QFile::encodeName(mine).constData(), 0755);
    ::chmod(QFile::encodeName(first.socketPath()).constData(), 0777);

    // Worked out before the fork, so that the child needs no Qt call and gets by on system calls
    // and simple string functions.
    const std::string path = QFile::encodeName(first.socketPath()).toStdString();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is no longer root's, the process may not change
        // its group. The child leaves through `_exit`, which skips the exit handlers and static
        // destructors it inherited from the test program.
        if (::setresgid(nobody, nobody, nobody) != 0 || ::setresuid(nobody, nobody, nobody) != 0) ::_exit(2);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(3);
        [[maybe_unused]] ssize_t n = ::write(s, "fenro://evil\n", 13);
        char answer[8] = {};
        // A hang-up leaves `answer` all zeros, so the child exits with 0; an answer starting with
        // `ok` makes it exit with 1.
        n = ::read(s, answer, sizeof answer); // returns when the server hangs up
        ::_exit(std::strncmp(answer, "ok", 2) == 0 ? 1 : 0);
    }
    int status = -1;
    bool ended = false;
    // WNOHANG keeps this thread running the events the primary may need. `ended` remembers the
    // success, because `spinUntil` asks again after the loop and a second `waitpid` for a child
    // already collected would fail.
    ASSERT_TRUE(spinUntil([&] { return ended = ended || ::waitpid(child, &status, WNOHANG) == child; }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 2: could not switch user, 3: could not connect";
    // One more round of events, so an address still queued would set `told` before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(told);
}

} // namespace
