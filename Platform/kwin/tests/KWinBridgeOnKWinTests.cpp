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

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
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
        events.done = [this](std::uint64_t number) { dones.push_back(number); };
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

    // Makes the client titled `title` KWin's active window, as a click on it does (or KWin itself,
    // as it shows a window).
    bool activate(const std::string& title) {
        return session->runScript("activate-" + std::to_string(++scripts),
                                  "var l = workspace.windowList ? workspace.windowList() : workspace.clientList();\n"
                                  "for (var i = 0; i < l.length; i++) if (String(l[i].caption) === '" + title + "') {\n"
                                  "  if (workspace.windowList) workspace.activeWindow = l[i]; else workspace.activeClient = l[i]; }\n");
    }
    // KWin's active window at each change from here on, by caption (empty for none; without the
    // note KWin adds to the caption of a window that does not answer), as a script of the test's
    // own hears it.
    bool watchActivations() {
        return session->keepScript("test-activations",
                                   "function name(w) { var c = String(w.caption); return w.unresponsive ? c.replace(/ \\([^()]*\\)$/, '') : c; }\n"
                                   "function activated(w) { print('test-active [' + (w ? name(w) : '') + ']'); }\n"
                                   "if (workspace.windowActivated) workspace.windowActivated.connect(activated);\n"
                                   "else workspace.clientActivated.connect(activated);\n");
    }
    std::vector<std::string> activations() const {
        std::vector<std::string> out;
        const std::string all = session->log();
        const std::regex line(R"(test-active \[([^\]]*)\])");
        for (auto it = std::sregex_iterator(all.begin(), all.end(), line); it != std::sregex_iterator(); ++it) out.push_back((*it)[1].str());
        return out;
    }
    std::string activationsSince(std::size_t from) const {
        const auto all = activations();
        std::string out;
        for (std::size_t i = from; i < all.size(); ++i) out += (out.empty() ? "[" : ", [") + all[i] + "]";
        return out.empty() ? "none" : out;
    }
    // Whether KWin activated `title` since the `from`th change and it is KWin's active window now.
    bool activeNow(const std::string& title, std::size_t from, double seconds) {
        return spinUntil(
            [&] {
                const auto all = activations();
                return all.size() > from && all.back() == title;
            },
            seconds);
    }
    // The program's panel and an overlay of it over another program's window "one": three
    // clients, the bridge's script told which two are the program's own, and placed by it.
    struct OwnWindows {
        pid_t one = 0, panel = 0, outline = 0;
    };
    std::optional<OwnWindows> openOwnWindows(std::unique_ptr<KWinBridge>& bridge, const QString& connection) {
        OwnWindows w{session->openClient("one", 420, 280), session->openClient("panel", 320, 480), session->openClient("outline", 300, 200)};
        if (w.one <= 0 || w.panel <= 0 || w.outline <= 0) return std::nullopt;
        for (const char* title : {"one", "panel", "outline"})
            if (!session->waitFrame(title, 60)) return std::nullopt;
        bridge = makeBridge(connection);
        bridge->start();
        if (!spinUntil([&] { return started.has_value(); }, 30) || !*started) return std::nullopt;
        if (!spinUntil([&] { return !idOf("one").empty(); }, 30)) return std::nullopt;
        own(*bridge, "panel", w.panel, panelAt, true);
        own(*bridge, "outline", w.outline, outlineAt, false);
        if (!placed("panel", panelAt) || !placed("outline", outlineAt)) return std::nullopt;
        return w;
    }
    // Whether KWin has the window titled `title` at `frame`, the bridge answering the script's
    // questions meanwhile.
    bool placed(const std::string& title, const KWinSession::Frame& frame) {
        return spinUntil(
            [&] {
                const auto all = session->frames(2);
                return all && all->count(title) && all->at(title) == frame;
            },
            30);
    }
    // Makes "one" KWin's active window (it may be already), then the panel over it.
    void activateOneThenThePanel() {
        std::size_t from = activations().size();
        if (activations().empty() || activations().back() != "one") {
            ASSERT_TRUE(activate("one"));
            ASSERT_TRUE(activeNow("one", from, 30)) << activationsSince(from);
        }
        from = activations().size();
        ASSERT_TRUE(activate("panel"));
        ASSERT_TRUE(activeNow("panel", from, 30)) << activationsSince(from);
    }
    // Whether, since the `from`th change, KWin activated `between` and then gave `title` the
    // keyboard back (within `seconds`).
    bool backTo(const std::string& title, const std::string& between, std::size_t from, double seconds) {
        return spinUntil(
            [&] {
                const auto all = activations();
                return std::find(all.begin() + std::ptrdiff_t(std::min(from, all.size())), all.end(), between) != all.end() &&
                       all.back() == title;
            },
            seconds);
    }
    static constexpr KWinSession::Frame panelAt{900, 40, 320, 480}, outlineAt{20, 20, 300, 200};

    // Has the bridge's script take the client `pid` titled `caption` for one of the program's own
    // windows, placed at `frame`, that takes the keyboard or not; the request's number.
    std::uint64_t own(KWinBridge& bridge, const std::string& caption, pid_t pid, const KWinSession::Frame& frame, bool keyboard) {
        return bridge.request(QJsonObject{{QStringLiteral("op"), QStringLiteral("own")},
                                   {QStringLiteral("caption"), QString::fromStdString(caption)},
                                   {QStringLiteral("pid"), static_cast<qint64>(pid)},
                                   {QStringLiteral("x"), frame.x},
                                   {QStringLiteral("y"), frame.y},
                                   {QStringLiteral("width"), frame.width},
                                   {QStringLiteral("height"), frame.height},
                                   {QStringLiteral("keyboard"), keyboard}});
    }

    std::unique_ptr<KWinSession> session;
    std::unique_ptr<QCoreApplication> app;
    std::optional<QDBusConnection> bus;
    std::vector<std::pair<std::string, QJsonValue>> reports;
    std::optional<bool> started;
    std::string startWhy;
    std::vector<std::string> logLines;
    // The numbers the script said it had carried out, at each of its questions.
    std::vector<std::uint64_t> dones;
    int scripts = 0;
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

TEST_F(KWinBridgeOnKWin, TheRequestsOfOneTurnReachTheScriptInOneAnswerWithTheLastFrameAskedOnly) {
    ASSERT_GT(session->openClient("beta"), 0);
    ASSERT_TRUE(session->waitFrame("beta", 30)) << session->log();
    auto bridge = makeBridge(QStringLiteral("bridge-turn"));
    bridge->start();
    ASSERT_TRUE(spinUntil([&] { return started.has_value() && !idOf("beta").empty(); }, 30)) << session->log();
    ASSERT_TRUE(*started) << startWhy;
    const QString id = QString::fromStdString(idOf("beta"));
    const auto frame = [&](int x, int y, int width, int height) {
        return bridge->request(QJsonObject{{QStringLiteral("op"), QStringLiteral("frame")}, {QStringLiteral("id"), id}, {QStringLiteral("x"), x},
                                           {QStringLiteral("y"), y}, {QStringLiteral("width"), width}, {QStringLiteral("height"), height}});
    };

    // A frame written in steps (the size at the old place, then the place), and the window
    // brought forward, in one turn of the loop.
    const std::size_t mark = dones.size();
    const std::uint64_t first = frame(300, 300, 500, 400);
    frame(60, 40, 500, 400);
    const std::uint64_t last = bridge->request(QJsonObject{{QStringLiteral("op"), QStringLiteral("raise")}, {QStringLiteral("id"), id}});
    ASSERT_TRUE(spinUntil([&] { return !dones.empty() && dones.back() >= last; }, 30)) << session->log();
    // The script asked again only once all of them were carried out.
    for (std::size_t i = mark; i < dones.size(); ++i) EXPECT_TRUE(dones[i] < first || dones[i] >= last) << dones[i];
    EXPECT_TRUE(session->waitFrame("beta", 10, KWinSession::Frame{60, 40, 500, 400})) << session->log();
    // KWin never had the step's frame.
    for (const auto& [kind, value] : reports)
        EXPECT_FALSE(kind == "window" && value.toObject().value(QStringLiteral("frame")).toObject().value(QStringLiteral("x")).toInt() == 300);

    // Handed on at once (a command's writes are made), a frame reaches KWin while the turn goes
    // on (here it never ends before KWin has it); a request made later in the turn goes in the
    // next answer.
    const std::uint64_t now = frame(200, 100, 500, 400);
    bridge->answerNow();
    EXPECT_TRUE(session->waitFrame("beta", 10, KWinSession::Frame{200, 100, 500, 400})) << session->log();
    const std::uint64_t later = bridge->request(QJsonObject{{QStringLiteral("op"), QStringLiteral("raise")}, {QStringLiteral("id"), id}});
    ASSERT_TRUE(spinUntil([&] { return !dones.empty() && dones.back() >= later; }, 30)) << session->log();
    EXPECT_NE(std::find(dones.begin(), dones.end(), now), dones.end());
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


// The program's own windows on KWin: its panel takes the keyboard and keeps it; an overlay (the
// snap outline) never does. KWin activates an overlay as it shows it; the keyboard goes back at
// once to the window that had it, the panel too, and stays there when the overlay goes, since
// KWin never picks the panel itself when its active window goes; so does an overlay KWin activated
// before the program named it. The program's own command that brings another window forward
// leaves the panel the keyboard as well, also when it comes with the naming of an overlay KWin
// has activated.
TEST_F(KWinBridgeOnKWin, TheProgramsWindowsWithoutTheKeyboardGiveItBackToTheWindowThatHadIt) {
    ASSERT_TRUE(watchActivations());
    std::unique_ptr<KWinBridge> bridge;
    const auto opened = openOwnWindows(bridge, QStringLiteral("bridge-4"));
    ASSERT_TRUE(opened) << startWhy << "\n" << session->log();
    const auto [one, panel, outline] = *opened;
    // Another program's window in front, then the panel opened over it with the keyboard.
    activateOneThenThePanel();
    if (HasFatalFailure()) return;

    // The outline shown and activated by KWin: the panel has the keyboard back, not the window
    // before it.
    std::size_t from = activations().size();
    ASSERT_TRUE(activate("outline"));
    EXPECT_TRUE(backTo("panel", "outline", from, 30)) << "KWin activated, in turn: " << activationsSince(from);
    // The outline goes, and the panel keeps the keyboard.
    from = activations().size();
    ::kill(outline, SIGTERM);
    ASSERT_TRUE(spinUntil(
        [&] {
            const auto all = session->frames(2);
            return all && !all->count("outline");
        },
        30))
        << session->log();
    // KWin's choice, if it made one, comes with the window's end: a look at the frames after it
    // is a round trip to KWin later.
    ASSERT_TRUE(session->frames());
    {
        const auto all = activations();
        EXPECT_TRUE(all.size() == from || all.back() == "panel") << "KWin activated, in turn: " << activationsSince(from);
    }

    // An overlay KWin shows and activates before the program has named it its own: taken for
    // another program's window until then, it gives the keyboard back to the panel as it is named.
    const pid_t late = session->openClient("late", 300, 200);
    ASSERT_GT(late, 0);
    ASSERT_TRUE(session->waitFrame("late", 60)) << session->log();
    from = activations().size();
    if (activations().empty() || activations().back() != "late") {
        ASSERT_TRUE(activate("late"));
        ASSERT_TRUE(activeNow("late", from, 30)) << activationsSince(from);
    }
    from = activations().size();
    const KWinSession::Frame lateAt{40, 500, 300, 200};
    own(*bridge, "late", late, lateAt, false);
    EXPECT_TRUE(placed("late", lateAt)) << session->log();
    EXPECT_TRUE(activeNow("panel", from, 30)) << "KWin activated, in turn: " << activationsSince(from);

    // A command of the panel's brings the other window forward; the panel keeps the keyboard.
    from = activations().size();
    bridge->request(QJsonObject{{QStringLiteral("op"), QStringLiteral("activate")}, {QStringLiteral("id"), QString::fromStdString(idOf("one"))}});
    EXPECT_TRUE(backTo("panel", "one", from, 30)) << "KWin activated, in turn: " << activationsSince(from);

    // The program busy while a tile's command waits to bring its window forward and the tile's
    // outline is shown: KWin activates the outline before the program names it, and the command
    // and the naming come to the script together, in that order.
    const pid_t shown = session->openClient("shown", 300, 200);
    ASSERT_GT(shown, 0);
    ASSERT_TRUE(session->waitFrame("shown", 60)) << session->log();
    from = activations().size();
    if (activations().empty() || activations().back() != "shown") {
        ASSERT_TRUE(activate("shown"));
        ASSERT_TRUE(activeNow("shown", from, 30)) << activationsSince(from);
    }
    from = activations().size();
    const QString oneId = QString::fromStdString(idOf("one"));
    // The question the script has open is answered with a request that changes nothing; the two
    // after it wait for its next question together.
    bridge->request(QJsonObject{{QStringLiteral("op"), QStringLiteral("minimized")}, {QStringLiteral("id"), oneId}, {QStringLiteral("on"), false}});
    bridge->request(QJsonObject{{QStringLiteral("op"), QStringLiteral("activate")}, {QStringLiteral("id"), oneId}});
    own(*bridge, "shown", shown, KWinSession::Frame{60, 520, 300, 200}, false);
    EXPECT_TRUE(backTo("panel", "one", from, 30)) << "KWin activated, in turn: " << activationsSince(from);
    for (const pid_t client : {one, panel, late, shown}) ::kill(client, SIGTERM);
}

// KWin notes in a window's caption that its program does not answer (a program busy for a few
// seconds on a loaded machine): the panel stays the program's own through it, so an overlay and
// a command of the panel's leave it the keyboard, and the program is never told its own panel is
// the window in front.
// Each placement of one of the program's windows is told with the number of the request it
// carried out: the program times what the window shows from there, and tells a placement by an
// earlier request (an earlier frame, or an earlier show's) from one by the latest.
TEST_F(KWinBridgeOnKWin, EachPlacementOfTheProgramsWindowsIsToldWithTheRequestItCarriedOut) {
    const pid_t shown = session->openClient("shown", 300, 200);
    ASSERT_GT(shown, 0);
    ASSERT_TRUE(session->waitFrame("shown", 60)) << session->log();
    auto bridge = makeBridge(QStringLiteral("bridge-6"));
    bridge->start();
    ASSERT_TRUE(spinUntil([&] { return started.has_value(); }, 30)) << session->log();
    ASSERT_TRUE(*started) << startWhy;
    ASSERT_TRUE(spinUntil([&] { return !idOf("shown").empty(); }, 30)) << session->log();
    // The requests the script told it placed the window captioned `caption` by, in turn.
    const auto placements = [this](const std::string& caption) {
        std::vector<std::uint64_t> out;
        for (const auto& [kind, value] : reports)
            if (kind == "placed" && value.toObject().value(QStringLiteral("caption")).toString().toStdString() == caption)
                out.push_back(static_cast<std::uint64_t>(value.toObject().value(QStringLiteral("seq")).toDouble()));
        return out;
    };
    struct Case {
        const char* what;
        const char* caption;
        KWinSession::Frame frame;
        bool opens; // the window opens as its request goes out
    };
    const std::vector<Case> cases{
        {"a window KWin showed before its request", "shown", {20, 20, 300, 200}, false},
        {"a new frame for it", "shown", {60, 90, 300, 200}, false},
        {"a window opening as its request goes out", "opening", {500, 300, 300, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t pid = c.opens ? session->openClient(c.caption, 300, 200) : shown;
        ASSERT_GT(pid, 0);
        const std::uint64_t request = own(*bridge, c.caption, pid, c.frame, false);
        ASSERT_TRUE(spinUntil([&] { return !placements(c.caption).empty() && placements(c.caption).back() == request; }, 30))
            << "placed by: " << ::testing::PrintToString(placements(c.caption)) << ", not " << request << "\n" << session->log();
        EXPECT_TRUE(placed(c.caption, c.frame)) << session->log();
        for (const std::uint64_t by : placements(c.caption)) EXPECT_LE(by, request) << "no placement by a later request";
    }
}

TEST_F(KWinBridgeOnKWin, APanelKWinNotesAsNotAnsweringStaysTheProgramsOwn) {
    ASSERT_TRUE(watchActivations());
    std::unique_ptr<KWinBridge> bridge;
    const auto opened = openOwnWindows(bridge, QStringLiteral("bridge-5"));
    ASSERT_TRUE(opened) << startWhy << "\n" << session->log();
    activateOneThenThePanel();
    if (HasFatalFailure()) return;
    const std::string panelId = idOf("panel");
    ASSERT_FALSE(panelId.empty());

    // The panel's program stops answering; KWin asks it as it activates it, and notes the
    // silence in its caption.
    ASSERT_EQ(::kill(opened->panel, SIGSTOP), 0);
    std::size_t from = activations().size();
    ASSERT_TRUE(activate("one"));
    ASSERT_TRUE(activeNow("one", from, 30)) << activationsSince(from);
    from = activations().size();
    ASSERT_TRUE(activate("panel"));
    ASSERT_TRUE(activeNow("panel", from, 30)) << activationsSince(from);
    std::string noted;
    ASSERT_TRUE(spinUntil(
        [&] {
            const auto all = session->frames(2);
            if (!all) return false;
            for (const auto& [caption, frame] : *all)
                if (caption.rfind("panel ", 0) == 0) noted = caption;
            return !noted.empty();
        },
        30))
        << session->log();

    from = activations().size();
    ASSERT_TRUE(activate("outline"));
    EXPECT_TRUE(backTo("panel", "outline", from, 30)) << noted << ": KWin activated, in turn: " << activationsSince(from);
    from = activations().size();
    bridge->request(QJsonObject{{QStringLiteral("op"), QStringLiteral("activate")}, {QStringLiteral("id"), QString::fromStdString(idOf("one"))}});
    EXPECT_TRUE(backTo("panel", "one", from, 30)) << noted << ": KWin activated, in turn: " << activationsSince(from);
    for (const auto& [kind, value] : reports) {
        if (kind == "active") {
            EXPECT_NE(value.toObject().value(QStringLiteral("id")).toString().toStdString(), panelId) << noted;
        }
    }
    ::kill(opened->panel, SIGCONT);
    for (const pid_t client : {opened->one, opened->panel, opened->outline}) ::kill(client, SIGTERM);
}

} // namespace
