// The Dragging tab beside a window manager that tiles windows dragged to an edge, over the real X
// server with Qt on it: the tab's cards name the window manager and its setting and show the
// conflict while both tile; the setting turned off from outside (xfconf-query, gsettings) while
// the tab is open, the cards follow.

#include "fenro/app/settings/dragging/DraggingTab.h"
#include "fenro/app/settings/dragging/SystemLine.h"
#include "fenro/controller/model/FenroModel.h"

#include "../../../../../Platform/qt/tests/QtOnXvfb.h"
#include "ModelFixture.h"
#include "XvfbSession.h"
#include "platform/qt/DesktopEdgeTiling.h"
#include "platform/x11/X11Desktop.h"
#include "wendrix/views/paint/InkText.h"

#include <QApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fenro {
namespace {

namespace fs = std::filesystem;
using platform::testing::PrivateBus;
using platform::testing::XvfbSession;

constexpr const char* xfconfd = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd";

// One window manager on a private server and one store of its settings that the window manager,
// this test process and the desktop's tools all read and write: GSettings in a key file and
// xfconfd's files, both in the configuration folder the session gives the window manager
// (xfconfd started by a session bus of the test's own); and the Qt application on that server.
class EdgeTilingOnX11 : public test::ModelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        const std::string wm = GetParam();
        char tmpl[] = "/tmp/fenro-edge-tiling-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        home = tmpl;
        fs::create_directories(home / "services");
        std::ofstream(home / "services" / "org.xfce.Xfconf.service")
            << "[D-BUS Service]\nName=org.xfce.Xfconf\nExec=" << xfconfd << "\n";
        std::string why;
        // The window manager inherits the store's kind from this process.
        setenv("GSETTINGS_BACKEND", "keyfile", 1);
        XvfbSession::Options options;
        options.windowManagerName = wm;
        session = XvfbSession::start(options, &why);
        if (!session) GTEST_SKIP() << why;
        if (session->windowManager() != wm) GTEST_SKIP() << wm << " does not run here";
        const std::string config = session->home() + "/config";
        bus = PrivateBus::start(&why, PrivateBus::Activation{home / "services", {"XDG_CONFIG_HOME=" + config}});
        if (!bus) GTEST_SKIP() << why;
        setenv("DBUS_SESSION_BUS_ADDRESS", bus->address.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        app = platform::testing::qtApplicationOn(*session, "FenroOverlayX11Tests");
        x11 = platform::x11::X11Desktop::open(queue, session->display(), &why);
        ASSERT_NE(x11, nullptr) << why;
    }
    void TearDown() override {
        view.reset();
        model.reset();
        tiling.reset();
        QDBusConnection::disconnectFromBus(QString::fromStdString(std::string("edge-") + GetParam()));
        x11.reset();
        app.reset();
        unsetenv("GSETTINGS_BACKEND");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        session.reset();
        bus.reset();
        std::error_code ec;
        if (!home.empty()) fs::remove_all(home, ec);
    }

    // Runs a settings tool of the desktop's with the test's bus, store and folders; its exit status.
    int run(const QString& program, const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(20000)) return -1;
        return p.exitCode();
    }
    // The window manager's setting, as its own tools write it.
    int setTiling(bool on) {
        const QString value = on ? QStringLiteral("true") : QStringLiteral("false");
        if (std::string(GetParam()) == "xfwm4")
            return run(QStringLiteral("xfconf-query"), {QStringLiteral("-c"), QStringLiteral("xfwm4"), QStringLiteral("-p"),
                                                        QStringLiteral("/general/tile_on_move"), QStringLiteral("-n"),
                                                        QStringLiteral("-t"), QStringLiteral("bool"), QStringLiteral("-s"), value});
        return run(QStringLiteral("gsettings"), {QStringLiteral("set"), QStringLiteral("org.mate.Marco.general"), QStringLiteral("allow-tiling"), value});
    }
    static bool waitFor(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, ms); }

    fs::path home;
    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<platform::x11::X11Desktop> x11;
    std::unique_ptr<platform::qt::DesktopEdgeTiling> tiling;
    std::unique_ptr<DraggingTab> view;
};

TEST_P(EdgeTilingOnX11, TheDraggingTabShowsTheConflictAndFollowsTheSettingTurnedOffOutside) {
    const std::string wm = GetParam();
    if (wm == "xfwm4" && ::access(xfconfd, X_OK) != 0) GTEST_SKIP() << "xfconf is not installed";
    ASSERT_EQ(setTiling(true), 0);
    // A connection of this test's own: the process's session bus stays the first test's.
    const QDBusConnection connection = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QString::fromStdString("edge-" + wm));
    tiling = std::make_unique<platform::qt::DesktopEdgeTiling>([this] { return x11->windowManagerName(); }, connection);
    // xfconfd's answers arrive as the loop runs.
    ASSERT_TRUE(waitFor([&] { return !tiling->reading(); }));
    arrangeServices = [this](FenroModel::Services& s) { s.edgeTiling = tiling.get(); };
    make();
    model->change([](FenroSettings& s) { s.drag.on = true; });
    view = std::make_unique<DraggingTab>(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt));
    view->resize(860, 900);
    view->show();
    const std::string shown = wm == "xfwm4" ? "xfwm4" : "Marco";
    EXPECT_FALSE(view->conflictCard()->isHidden()) << "both tile";
    EXPECT_NE(view->conflictManager()->text().toStdString().find(shown), std::string::npos) << view->conflictManager()->text().toStdString();
    EXPECT_EQ(view->managerLines()[0]->text().toStdString(), shown + " tiles windows dragged to the left or right edge");
    EXPECT_TRUE(view->managerLines()[0]->isOn());

    // Turned off from outside while the tab is open: the store's change notice reaches the tab.
    ASSERT_EQ(setTiling(false), 0);
    EXPECT_TRUE(waitFor([&] { return view->conflictCard()->isHidden(); })) << "the conflict is still shown";
    EXPECT_EQ(view->managerLines()[0]->text().toStdString(), shown + " leaves windows dragged to the left or right edge alone");
    EXPECT_FALSE(view->managerLines()[0]->isOn());
}

INSTANTIATE_TEST_SUITE_P(BesideTilingManagers, EdgeTilingOnX11, ::testing::Values("xfwm4", "marco"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace fenro
