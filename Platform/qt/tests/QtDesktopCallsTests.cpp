/*
 * Checks the file panels, the pasteboard and the revealing of files that the Qt platform offers
 * the program. The panel tests set up a QFileDialog through configure and read its settings back,
 * or open a real panel and close it from a timer. The reveal test uses a private session bus and a
 * fake file manager on a thread of its own, so its answers can be held back while the main thread
 * goes on. The replies take effect once spinCalls runs the main thread's events.
 */
#include "platform/qt/QtDesktopCalls.h"
#include "platform/qt/QtPasteboard.h"

#include "PrivateBus.h"
#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using platform::OpenAsk;
using platform::QtDesktopCalls;
using platform::SaveAsk;

TEST(QtDesktopCalls, OpenPanelsChooseFilesOrFolders) {
    qtTestApp();
    struct Case {
        bool folders, multiple, canCreateFolders;
        QFileDialog::FileMode mode;
    };
    // Picking folders with creation allowed gives Directory mode with ShowDirsOnly on and ReadOnly
    // off. The other two rows forbid creating folders, so ReadOnly must be on; they differ in
    // `multiple` alone, which turns ExistingFile into ExistingFiles.
    const Case cases[] = {
        {true, false, true, QFileDialog::Directory},
        {false, false, false, QFileDialog::ExistingFile},
        {false, true, false, QFileDialog::ExistingFiles},
    };
    for (const auto& c : cases) {
        OpenAsk ask;
        ask.folders = c.folders;
        ask.multiple = c.multiple;
        ask.canCreateFolders = c.canCreateFolders;
        ask.prompt = "Import";
        QFileDialog dialog;
        QtDesktopCalls::configure(dialog, ask);
        EXPECT_EQ(dialog.fileMode(), c.mode);
        EXPECT_EQ(dialog.testOption(QFileDialog::ShowDirsOnly), c.folders) << "folders only: no files to pick";
        EXPECT_EQ(dialog.testOption(QFileDialog::ReadOnly), !c.canCreateFolders);
        EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "Import");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    }
}

TEST(QtDesktopCalls, TypesRestrictThePanelOnlyWhenGiven) {
    qtTestApp();
    QFileDialog any;
    QtDesktopCalls::configure(any, OpenAsk{});
    const QStringList anyFilters = any.nameFilters();
    EXPECT_TRUE(anyFilters.isEmpty() || anyFilters.contains("All Files (*)")) << anyFilters.join(";").toStdString();

    OpenAsk ask;
    // One type has a leading dot and the other has none, yet both must come out as "*.name". They
    // share a single filter entry, so files of both types show together.
    ask.types = {"json", ".fenro"};
    QFileDialog some;
    QtDesktopCalls::configure(some, ask);
    EXPECT_EQ(some.nameFilters(), QStringList{"*.json *.fenro"});

    QFileDialog save;
    QtDesktopCalls::configure(save, SaveAsk{"Workspace.json", {"json"}, std::filesystem::path("/tmp")});
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save.directory().absolutePath(), "/tmp");
}

TEST(QtDesktopCalls, CancelledPanelsGiveNothing) {
    qtTestApp();
    QtDesktopCalls calls;
    // Must be armed before the call that opens a panel, since that call blocks until the panel
    // closes. The zero timer fires once the panel's own event loop runs, and closing the dialog
    // counts as cancelling: an empty list from openPanel, nothing from savePanel.
    const auto cancelSoon = [] {
        QTimer::singleShot(0, [] {
            if (auto* w = QApplication::activeModalWidget()) w->close();
        });
    };
    cancelSoon();
    EXPECT_TRUE(calls.openPanel(OpenAsk{}).empty());
    cancelSoon();
    EXPECT_EQ(calls.savePanel(SaveAsk{"a.json", {}, std::nullopt}), std::nullopt);
}

TEST(QtPasteboard, RoundTripsText) {
    qtTestApp();
    platform::QtPasteboard board;
    // The check mark takes three bytes in UTF-8 but one unit in a QString, so a mismatch between
    // the conversions in and out would show.
    board.setString("fenro ✓");
    EXPECT_EQ(board.string(), "fenro ✓");
}

namespace {

// A file manager on the bus: ShowItems fails for a file named "missing", else shows; while held it
// answers nothing until let go.
class FakeFileManager : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("ShowItems")) return false;
        {
            const std::lock_guard lock(mutex_);
            shown_ << message.arguments().value(0).toStringList();
        }
        // Counted after the list is filled, so a test that sees asked() reach 2 finds the files of
        // both calls in shown().
        ++asked_;
        // Kept as copies, since the reply may be sent long after this call has returned. Returning
        // true tells Qt D-Bus that the message is dealt with, though its answer is still to come.
        waiting_.emplace_back(message, connection);
        if (!held_) answer();
        return true;
    }

    int asked() const { return asked_; }
    QStringList shown() const {
        const std::lock_guard lock(mutex_);
        return shown_;
    }
    // Queued onto the thread this object lives on, where its calls are handled too; that is why
    // held_ and waiting_ need no lock, unlike shown_, which the test reads from the main thread.
    // Calls that come after it are answered at once.
    void letGo() {
        QMetaObject::invokeMethod(this, [this] {
            held_ = false;
            answer();
        }, Qt::QueuedConnection);
    }

private:
    void answer() {
        for (auto& [message, connection] : waiting_) {
            const bool missing = message.arguments().value(0).toStringList().join(' ').contains(QLatin1String("missing"));
            connection.send(missing ? message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.FileNotFound"), QStringLiteral("no such file"))
                                    : message.createReply());
        }
        waiting_.clear();
    }

    bool held_ = true;
    std::atomic<int> asked_ = 0;
    mutable std::mutex mutex_;
    QStringList shown_;
    std::vector<std::pair<QDBusMessage, QDBusConnection>> waiting_;
};

// Runs the main thread's events until `done` holds or five seconds pass, so a missing answer fails
// an expectation instead of hanging the test.
bool spinCalls(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

// Files are shown by the file manager, asked without waiting; when none runs or it fails, the
// first file's folder opens instead, once the answer comes.
TEST(QtDesktopCalls, RevealAsksTheFileManagerWithoutWaitingAndOpensTheFolderWhenItFails) {
    qtTestApp();
    const std::filesystem::path none = std::filesystem::temp_directory_path() / ("fenro-reveal-" + std::to_string(::getpid()));
    std::filesystem::create_directories(none);
    // The empty service folder leaves the bus nothing to start, so a file manager installed on the
    // machine cannot answer in place of the fake one.
    auto bus = platform::testing::PrivateBus::start(nullptr, platform::testing::PrivateBus::Activation{none, {}});
    std::filesystem::remove_all(none);
    if (!bus) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    QDBusConnection subject = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("reveal-subject"));
    QDBusConnection peer = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("reveal-peer"));
    ASSERT_TRUE(subject.isConnected() && peer.isConnected());
    // Shared with the answers' handlers, which outlive the test should it fail before they come.
    const auto openedKept = std::make_shared<QStringList>();
    QStringList& opened = *openedKept;
    {
        QtDesktopCalls calls(subject, [openedKept](const QUrl& folder) { *openedKept << folder.toLocalFile(); });
        // Nobody owns the file manager's name yet, so the call fails and the file's folder,
        // /srv/notes, is opened.
        calls.reveal({"/srv/notes/a.txt"});
        EXPECT_TRUE(spinCalls([&] { return !opened.isEmpty(); }));
        EXPECT_EQ(opened, QStringList{QStringLiteral("/srv/notes")}) << "no file manager runs";
        opened.clear();

        QThread thread;
        auto* manager = new FakeFileManager;
        manager->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, manager, &QObject::deleteLater);
        thread.start();
        // Runs after a failed ASSERT as well, because destroying a QThread that still runs aborts
        // the process. The manager is deleted as the thread finishes.
        const auto stopThread = qScopeGuard([&thread] {
            thread.quit();
            thread.wait();
        });
        ASSERT_TRUE(peer.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        ASSERT_TRUE(peer.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), manager));
        calls.reveal({"/srv/one/a.txt", "/srv/one/b.txt"});
        calls.reveal({"/srv/two/missing"});
        EXPECT_TRUE(opened.isEmpty()) << "reveal waited for the file manager";
        EXPECT_TRUE(spinCalls([&] { return manager->asked() == 2; }));
        EXPECT_TRUE(opened.isEmpty());
        manager->letGo();
        EXPECT_TRUE(spinCalls([&] { return !opened.isEmpty(); }));
        // The answers come in order: the first (shown) was taken before the second (failed).
        EXPECT_EQ(opened, QStringList{QStringLiteral("/srv/two")});
        EXPECT_EQ(manager->shown(), (QStringList{QStringLiteral("file:///srv/one/a.txt"), QStringLiteral("file:///srv/one/b.txt"),
                                                 QStringLiteral("file:///srv/two/missing")}));
        peer.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("reveal-peer"));
    QDBusConnection::disconnectFromBus(QStringLiteral("reveal-subject"));
}
