// The session bus starts Fenro for fenroctl: with the service file in the bus's service folder,
// a query to a Fenro that is not running starts it, and the answer is the started program's own;
// a command acts on the window that was in front before Fenro started, and on a fresh account the
// first-run guide then shows without taking the keyboard from it.

#include "DesktopReader.h"
#include "ProgramProcess.h"
#include "XvfbSession.h"

#include "fenro/layouts/CustomLayout.h"
#include "fenro/settings/FenroSettings.h"

#include "../../../../Platform/qt/tests/PrivateBus.h"
#include "BuiltPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::testing::DesktopReader;
using platform::testing::PrivateBus;
using platform::testing::XvfbSession;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs fenroctl with `args` on the bus at `address` to its end: its exit status and what it printed.
std::pair<int, std::string> fenroctl(const std::string& address, const std::vector<std::string>& args, const fs::path& out) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        if (std::string(*e).rfind("DBUS_SESSION_BUS_ADDRESS=", 0)) env.emplace_back(*e);
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    std::vector<std::string> argv{fenro::testing::built::control()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> a, e;
    for (auto& x : argv) a.push_back(x.data());
    a.push_back(nullptr);
    for (auto& x : env) e.push_back(x.data());
    e.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {-1, "fenroctl did not start"};
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readWhole(out)};
}

// The `fenro` processes the bus started: the bus gives each service it starts its own address as
// DBUS_STARTER_ADDRESS (the service outlives the helper that started it, so it is no child of
// the bus).
std::vector<pid_t> startedBy(const PrivateBus& bus) {
    const std::string starter = "DBUS_STARTER_ADDRESS=unix:path=" + (bus.folder / "bus").string();
    std::vector<pid_t> out;
    for (const auto& p : XvfbSession::processes()) {
        if (p.name != "fenro" || !p.running()) continue;
        std::istringstream environment(readWhole("/proc/" + std::to_string(p.pid) + "/environ"));
        for (std::string entry; std::getline(environment, entry, '\0');) {
            if (entry.rfind(starter, 0) == 0) {
                out.push_back(p.pid);
                break;
            }
        }
    }
    return out;
}

TEST(BusStart, FenroctlLayoutsStartsFenroThroughTheServiceFileAndGetsItsAnswer) {
    if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    std::string why;
    const auto session = XvfbSession::start(&why);
    if (!session) GTEST_SKIP() << why;
    char tmpl[] = "/tmp/fenro-busstart-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path home = tmpl;
    // Onboarded already, and a layout of the user's own that only the started program knows.
    fs::create_directories(home / "config" / "app.fenro.Fenro");
    std::ofstream(home / "config" / "app.fenro.Fenro" / "defaults.json") << R"({"onboarded": true})";
    fenro::FenroSettings settings;
    settings.customLayouts.push_back(
        {"0000d1d1", "Started by the bus", fenro::LayoutShape::grid(fenro::Cell{2, 1, 0, 0, 1, 1}), std::nullopt});
    fs::create_directories(home / "data" / "app.fenro.Fenro");
    std::ofstream(home / "data" / "app.fenro.Fenro" / "settings.json") << settings.toJson().dump();
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);

    // The service file made by the build names the fenro built beside this test.
    ASSERT_NE(readWhole(fs::path(fenro::testing::built::testServices()) / "app.fenro.Fenro.service").find(std::string("Exec=") + fenro::testing::built::program()),
              std::string::npos);
    const auto bus = PrivateBus::start(
        &why, PrivateBus::Activation{fenro::testing::built::testServices(),
                                     {"DISPLAY=" + session->display(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                      "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
                                      "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "QT_QPA_PLATFORM=xcb",
                                      fenro::testing::built::leakChecks()}});
    ASSERT_NE(bus, nullptr) << why;
    ASSERT_TRUE(startedBy(*bus).empty());

    const auto [status, answer] = fenroctl(bus->address, {"layouts"}, home / "fenroctl.out");
    EXPECT_EQ(status, 0) << answer << "\nthe bus and Fenro said:\n" << bus->errors();
    EXPECT_NE(answer.find("leftHalf\t"), std::string::npos) << answer;
    EXPECT_NE(answer.find("custom.0000d1d1\tStarted by the bus"), std::string::npos)
        << "not the started program's answer:\n" << answer << "\nthe bus and Fenro said:\n" << bus->errors();
    const auto started = startedBy(*bus);
    ASSERT_EQ(started.size(), 1u) << bus->errors();

    // The next call reaches the same program.
    const auto [again, secondAnswer] = fenroctl(bus->address, {"layouts", "ids", "custom.0000d1d1"}, home / "fenroctl.out");
    EXPECT_EQ(again, 0) << secondAnswer;
    EXPECT_EQ(secondAnswer, "custom.0000d1d1\tStarted by the bus\n");
    EXPECT_EQ(startedBy(*bus), started);

    ::kill(started.front(), SIGTERM);
    const bool ended = XvfbSession::waitFor([&] { return startedBy(*bus).empty(); }, 20.0);
    if (!ended) ::kill(started.front(), SIGKILL);
    EXPECT_TRUE(ended) << bus->errors();
    EXPECT_NE(bus->errors().find("quitting on SIGTERM"), std::string::npos) << bus->errors();
    std::error_code ec;
    fs::remove_all(home, ec);
}

// A fresh account (no folder of Fenro's written yet), an xterm in front beside openbox, Fenro not
// running: `fenroctl move leftHalf` has the bus start Fenro, the xterm goes to the left half, and
// the guide Fenro shows on a first start comes up behind it: the xterm keeps the keyboard.
TEST(BusStart, AMoveOnAFreshAccountPlacesTheWindowInFrontAndTheGuideLeavesItTheKeyboard) {
    if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    if (!platform::testing::onPath("xterm")) GTEST_SKIP() << "xterm is not installed (scripts/setup installs it)";
    std::string why;
    const auto session = XvfbSession::start(&why);
    if (!session) GTEST_SKIP() << why;
    char tmpl[] = "/tmp/fenro-busstart-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path home = tmpl;
    for (const char* folder : {"config", "data", "cache", "runtime"}) fs::create_directories(home / folder);
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);

    xcb_connection_t* x = session->connect();
    ASSERT_NE(x, nullptr);
    DesktopReader reader(x);
    session->spawnInFront({"xterm"});
    std::optional<xcb_window_t> xterm;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        const auto terms = reader.clients("xterm");
        if (!terms.empty() && reader.active() == terms.front()) xterm = terms.front();
        return xterm.has_value();
    }, 20.0)) << "no xterm in front";
    const auto before = reader.frame(*xterm);
    ASSERT_TRUE(before);

    const auto bus = PrivateBus::start(
        &why, PrivateBus::Activation{fenro::testing::built::testServices(),
                                     {"DISPLAY=" + session->display(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                      "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
                                      "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "QT_QPA_PLATFORM=xcb",
                                      fenro::testing::built::leakChecks()}});
    ASSERT_NE(bus, nullptr) << why;
    const auto [status, answer] = fenroctl(bus->address, {"move", "leftHalf"}, home / "fenroctl.out");
    EXPECT_EQ(status, 0) << answer << "\nthe bus and Fenro said:\n" << bus->errors();
    const auto started = startedBy(*bus);
    ASSERT_EQ(started.size(), 1u) << bus->errors();

    // The xterm at the left edge, as wide as the left half within one of its character cells.
    const platform::testing::Frame screen = reader.usable();
    const int cell = std::max(1, reader.steps(*xterm).first);
    platform::testing::Frame placed;
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        placed = reader.frame(*xterm).value_or(platform::testing::Frame{});
        return std::abs(placed.x - screen.x) <= 1 && screen.width / 2 - placed.width >= -1 && screen.width / 2 - placed.width < cell + 1;
    }, 20.0)) << "the xterm is at " << placed.text() << " (it was at " << before->text() << ")\n" << bus->errors();

    // The guide shows, behind the xterm, which keeps the keyboard.
    std::optional<xcb_window_t> guide;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        for (const auto w : reader.clients("fenro"))
            if (reader.name(w) == "Every window in its place" && reader.viewable(w)) guide = w;
        return guide.has_value();
    }, 30.0)) << "no guide shown\n" << bus->errors();
    EXPECT_TRUE(platform::testing::comesToRest(started.front(), 30.0));
    EXPECT_EQ(reader.active(), xterm) << "the guide took the front\n" << bus->errors();
    EXPECT_TRUE(reader.hasFocus(*xterm)) << "the xterm lost the keyboard";
    EXPECT_EQ(reader.frame(*xterm), placed) << "the guide's window was placed, or the xterm moved again";

    ::kill(started.front(), SIGTERM);
    const bool ended = XvfbSession::waitFor([&] { return startedBy(*bus).empty(); }, 20.0);
    if (!ended) ::kill(started.front(), SIGKILL);
    EXPECT_TRUE(ended) << bus->errors();
    xcb_disconnect(x);
    std::error_code ec;
    fs::remove_all(home, ec);
}

} // namespace
