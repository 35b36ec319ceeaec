// The bridge on a headless Plasma session: the script loads by its fixed name, reports the
// windows, carries out requests, refuses every caller but KWin, and is gone after the bridge.

#include "platform/kwin/KWinBridge.h"

#include "KWinSession.h"
#include "SpinUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QJsonArray>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

namespace {

using platform::kwin::KWinBridge;
using platform::testing::KWinSession;

class KWinBridgeOnKWin : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KWinSession::installed()) GTEST_SKIP() << "kwin_wayland (package kwin-wayland) is not installed";
        std::string why;
        session = KWinSession::start(&why);
        ASSERT_TRUE(session) << why;
        static int argc = 1;
        static char name[] = "PlatformKWinTests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    }

    std::unique_ptr<KWinBridge> makeBridge(const QString& connection) {
        bus.emplace(QDBusConnection::connectToBus(QString::fromStdString(session->busAddress()), connection));
        KWinBridge::Events events;
        events.told = [this](const std::string& kind, const QJsonValue& value) { reports.emplace_back(kind, value); };
        events.started = [this](bool running, const std::string& why) {
            started = running;
            startWhy = why;
        };
        events.log = [this](const std::string& line) { logLines.push_back(line); };
        return std::make_unique<KWinBridge>(*bus, session->folder() / "bridge", std::move(events));
    }

    // The id the script gave the window titled `title` in its reports so far.
    std::string idOf(const std::string& title) const {
        for (const auto& [kind, value] : reports) {
            const QJsonArray windows = kind == "hello" ? value.toObject().value(QStringLiteral("windows")).toArray() : QJsonArray{value};
            for (const auto& w : windows)
                if (w.toObject().value(QStringLiteral("caption")).toString().toStdString() == title)
                    return w.toObject().value(QStringLiteral("id")).toString().toStdString();
        }
        return {};
    }

    bool loaded() {
        const auto reply = session->call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.isScriptLoaded", "string:fenro-bridge"});
        return reply && reply->find("boolean true") != std::string::npos;
    }

    std::unique_ptr<KWinSession> session;
    std::unique_ptr<QCoreApplication> app;
    std::optional<QDBusConnection> bus;
    std::vector<std::pair<std::string, QJsonValue>> reports;
    std::optional<bool> started;
    std::string startWhy;
    std::vector<std::string> logLines;
};

TEST_F(KWinBridgeOnKWin, TheScriptReportsWindowsCarriesOutRequestsAndLeavesWithTheBridge) {
    ASSERT_GT(session->openClient("alpha"), 0);
    ASSERT_TRUE(session->waitFrame("alpha", 30)) << session->log();
    {
        auto bridge = makeBridge(QStringLiteral("bridge-1"));
        bridge->start();
        ASSERT_TRUE(spinUntil([&] { return started.has_value(); }, 30)) << session->log();
        ASSERT_TRUE(*started) << startWhy;
        // The interface of the KWin that runs: Plasma 5's on KWin 5.27, Plasma 6's on KWin 6.
        EXPECT_EQ(bridge->api(), bridge->kwinVersion().rfind("6.", 0) == 0 ? platform::kwin::KWinScript::Api::plasma6
                                                                            : platform::kwin::KWinScript::Api::plasma5)
            << bridge->kwinVersion();
        ASSERT_TRUE(spinUntil([&] { return !idOf("alpha").empty(); }, 30)) << session->log();
        EXPECT_TRUE(loaded());

        // A request lands in KWin's own account of the frame.
        bridge->request(QJsonObject{{QStringLiteral("op"), QStringLiteral("frame")}, {QStringLiteral("id"), QString::fromStdString(idOf("alpha"))},
                                    {QStringLiteral("x"), 100}, {QStringLiteral("y"), 50}, {QStringLiteral("width"), 500}, {QStringLiteral("height"), 400}});
        const KWinSession::Frame want{100, 50, 500, 400};
        bool landed = false;
        ASSERT_TRUE(spinUntil(
            [&] {
                const auto all = session->frames();
                landed = all && all->count("alpha") && all->at("alpha") == want;
                return landed;
            },
            30))
            << session->log();
        // The new frame came back as a report of the window.
        EXPECT_TRUE(spinUntil(
            [&] {
                for (const auto& [kind, value] : reports) {
                    const QJsonObject frame = value.toObject().value(QStringLiteral("frame")).toObject();
                    if (kind == "window" && frame.value(QStringLiteral("x")).toInt() == 100 && frame.value(QStringLiteral("width")).toInt() == 500)
                        return true;
                }
                return false;
            },
            10));

        // Anyone else on the bus is refused.
        QDBusConnection other = QDBusConnection::connectToBus(QString::fromStdString(session->busAddress()), QStringLiteral("intruder"));
        QDBusMessage call = QDBusMessage::createMethodCall(bus->baseService(), QString::fromLatin1(KWinBridge::objectPath),
                                                           QString::fromLatin1(KWinBridge::interfaceName), QStringLiteral("tell"));
        call.setArguments({QStringLiteral("closed"), QStringLiteral("{\"id\":\"x\"}")});
        const std::size_t before = reports.size();
        QDBusPendingCall pending = other.asyncCall(call, 5000);
        ASSERT_TRUE(spinUntil([&] { return pending.isFinished(); }, 10));
        EXPECT_TRUE(pending.isError());
        EXPECT_EQ(pending.error().type(), QDBusError::AccessDenied) << pending.error().message().toStdString();
        EXPECT_EQ(reports.size(), before);
        QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
    }
    // The bridge unloaded the script as it went.
    EXPECT_FALSE(loaded());
}

TEST_F(KWinBridgeOnKWin, AScriptAnEarlierRunLeftIsUnloadedBeforeTheNewOneLoads) {
    // What a crashed run leaves: a script loaded under the bridge's name.
    const auto file = session->folder() / "left.js";
    std::ofstream(file) << "print('left behind');\n";
    ASSERT_TRUE(session->call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + file.string(),
                               "string:fenro-bridge"}));
    ASSERT_TRUE(loaded());
    auto bridge = makeBridge(QStringLiteral("bridge-2"));
    bridge->start();
    ASSERT_TRUE(spinUntil([&] { return started.has_value(); }, 30)) << session->log();
    EXPECT_TRUE(*started) << startWhy;
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "kwin: unloaded the script an earlier run left loaded"), logLines.end());
    EXPECT_TRUE(spinUntil([&] { return std::any_of(reports.begin(), reports.end(), [](const auto& r) { return r.first == "hello"; }); }, 30))
        << session->log();
}

// KWin 5.27 numbers a loaded script by how many it holds: with another program's script loaded
// after one was unloaded, ours gets that script's number and path, and the run goes to the other.
// The bridge then has KWin start its loaded scripts, and the script calls.
TEST_F(KWinBridgeOnKWin, AScriptWhoseNumberAnotherHoldsIsStartedAllTheSame) {
    const auto other = [&](const std::string& name) {
        const auto file = session->folder() / (name + ".js");
        std::ofstream(file) << "print('" << name << "');\n";
        return session->call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + file.string(), "string:" + name});
    };
    ASSERT_TRUE(other("first"));
    ASSERT_TRUE(other("second"));
    ASSERT_TRUE(session->call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.unloadScript", "string:first"}));
    auto bridge = makeBridge(QStringLiteral("bridge-3"));
    bridge->start();
    EXPECT_TRUE(spinUntil([&] { return std::any_of(reports.begin(), reports.end(), [](const auto& r) { return r.first == "hello"; }); }, 30))
        << session->log();
    EXPECT_NE(std::find(logLines.begin(), logLines.end(),
                        "kwin: the script did not call after it was run (another script holds its number); starting KWin's loaded scripts"),
              logLines.end());
}

} // namespace
