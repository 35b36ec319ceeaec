// The tray icon's panel and the settings window on a real X server (Xvfb and openbox, no
// compositor), the Qt application on it: opening them, showing each of their pages and closing
// them again draws without a single warning from Qt (a painter begun twice on one device, an
// effect drawn while its painter is not active...).

#include "fenro/app/shell/AppWindows.h"
#include "fenro/app/panel/Panel.h"
#include "fenro/app/services/Updater.h"

#include "../../../../../Platform/qt/tests/QtOnXvfb.h"
#include "ModelFixture.h"
#include "XvfbSession.h"
#include "platform/DesktopSwitches.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/SteadyClock.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimPasteboard.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/views/windows/GlassWindow.h"
#include "wendrix/views/panels/MenuBarPanel.h"
#include "wendrix/views/panels/StatusItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

using platform::testing::XvfbSession;

// What Qt said above a debug line while a test ran.
std::vector<std::string>& warnings() {
    static std::vector<std::string> said;
    return said;
}

void record(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg) warnings().push_back(text.toStdString());
}

// A tray icon at the screen's top right.
class TrayItem final : public wendrix::StatusItem {
public:
    std::optional<wendrix::Rect> geometry() const override { return wendrix::Rect(1880, 0, 24, 24); }
};

struct NoSwitches final : platform::DesktopSwitches {
    platform::Subscription onDesktopSwitched(std::function<void()>) override { return {}; }
};

// The controller over the simulated desktop, its windows on a private X server.
class QuietWindows : public test::ModelFixture {
protected:
    static void SetUpTestSuite() {
        session = XvfbSession::start(&whyNot);
        if (!session) return;
        bus = platform::testing::ProcessBus::start(&whyNot);
        if (!bus) {
            session.reset();
            return;
        }
        // A runtime folder of the test's own, as a login session has.
        runtime = std::filesystem::temp_directory_path() / ("fenro-quiet-" + std::to_string(::getpid()));
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        app = platform::testing::qtApplicationOn(*session, "FenroOverlayX11Tests");
        qtQueue = std::make_unique<platform::qt::QtMainQueue>();
        wendrix::KitServices::install({qtQueue.get(), &kitClock, {}, {}, {}});
    }
    static void TearDownTestSuite() {
        wendrix::KitServices::install({});
        qtQueue.reset();
        app.reset();
        bus.reset();
        session.reset();
        std::error_code ec;
        if (!runtime.empty()) std::filesystem::remove_all(runtime, ec);
    }
    void SetUp() override {
        if (!session) GTEST_SKIP() << "no private X server: " << whyNot;
        warnings().clear();
        previous = qInstallMessageHandler(record);
    }
    void TearDown() override {
        if (session) qInstallMessageHandler(previous);
    }

    // Runs the application's events for `ms` milliseconds.
    static void pass(int ms) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Runs the event loop until `done` holds, at most 30 seconds on a busy machine; whether it held.
    template <class F>
    static bool passUntil(F done) {
        QDeadlineTimer deadline(30000);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    static std::string said() {
        std::string out;
        for (const auto& line : warnings()) out += "\n  " + line;
        return out;
    }

    static inline std::unique_ptr<XvfbSession> session;
    static inline std::unique_ptr<platform::testing::ProcessBus> bus;
    static inline std::unique_ptr<QApplication> app;
    static inline std::unique_ptr<platform::qt::QtMainQueue> qtQueue;
    // The real clock: the windows' motions run to their end, so what they show is drawn (on a
    // clock that stands still a panel stays at its first frame, transparent, and nothing of it
    // is painted).
    static inline platform::qt::SteadyClock kitClock;
    static inline std::filesystem::path runtime;
    static inline std::string whyNot;
    QtMessageHandler previous = nullptr;
    platform::SimKeyLabels keys;
};

TEST_F(QuietWindows, ThePanelOpensShowsBothPagesAndClosesWithoutAWarning) {
    auto& m = make();
    m.start();
    const auto window = frontWindow({100, 100, 600, 400});
    m.noteFrontApp(desktop.runningApplication(pid));
    (void)window;
    TrayItem item;
    NoSwitches switches;
    auto* panel = new Panel(m, Panel::Actions{[] {}, [] {}, [] {}}, keys);
    {
        wendrix::MenuBarPanel host(item, panel, switches);
        host.show();
        // Each step waits for its motion to end: the panel faded in, each page faded in.
        ASSERT_TRUE(passUntil([&] { return host.panel().isVisible() && host.panel().presentationOpacity() == 1; }))
            << "the panel has faded in: its content is drawn";
        // The first page's own opacity at rest, for the page switch's fade to end at.
        const double resting = panel->pageOpacityNow();
        ASSERT_NE(panel->moreButton(), nullptr);
        panel->moreButton()->click();
        ASSERT_NE(panel->backButton(), nullptr);
        ASSERT_TRUE(passUntil([&] { return panel->backButton()->isVisible() && panel->pageOpacityNow() == resting; }))
            << "the second page shows";
        panel->backButton()->click();
        ASSERT_TRUE(passUntil([&] { return !panel->backButton()->isVisible() && panel->pageOpacityNow() == resting; }))
            << "the first page shows again";
        host.close();
        EXPECT_TRUE(passUntil([&] { return !host.panel().isVisible(); }));
    }
    EXPECT_TRUE(warnings().empty()) << "Qt warned:" << said();
}

TEST_F(QuietWindows, TheSettingsWindowOpensShowsEveryTabAndClosesWithoutAWarning) {
    auto& m = make();
    m.start();
    platform::SimPasteboard pasteboard;
    Updater updater(wendrix::OwnerConfig::main(), nullptr, *qtQueue);
    AppWindows windows(m, updater, std::make_unique<wendrix::GlassWindow>(false, false),
                       std::make_unique<wendrix::GlassWindow>(false, false), pasteboard, *qtQueue, keys);
    for (const SettingsRoot::Tab tab : SettingsRoot::tabs()) {
        windows.openSettings(tab, [] {});
        pass(400);
        ASSERT_NE(windows.settingsRoot(), nullptr);
        EXPECT_EQ(windows.settingsRoot()->tab(), tab);
    }
    windows.settingsWindow().close();
    pass(300);
    EXPECT_FALSE(windows.settingsWindow().isVisible());
    EXPECT_TRUE(warnings().empty()) << "Qt warned:" << said();
}

} // namespace
} // namespace fenro
