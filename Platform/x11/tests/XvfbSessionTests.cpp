#include "ProgramProcess.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using platform::testing::XvfbSession;

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The running processes (not those that ended and wait to be reaped) whose environment gives them
// `home` as HOME, each as "<pid> <name>".
std::vector<std::string> runningWithHome(const std::string& home) {
    std::vector<std::string> out;
    for (const auto& p : XvfbSession::processes()) {
        if (!p.running()) continue;
        std::ifstream variables("/proc/" + std::to_string(p.pid) + "/environ");
        bool ours = false;
        for (std::string variable; std::getline(variables, variable, '\0');) ours = ours || variable == "HOME=" + home;
        if (ours) out.push_back(std::to_string(p.pid) + " " + p.name);
    }
    return out;
}

} // namespace

TEST(XvfbSession, OpensAManagedClientWindowWithItsProcessId) {
    std::string why;
    auto session = XvfbSession::start(&why);
    if (!session) GTEST_SKIP() << why;
    const auto client = session->openClient({"--geometry", "300x200+50+60", "--type", "normal"});
    ASSERT_TRUE(client);
    xcb_connection_t* c = session->connect();
    ASSERT_NE(c, nullptr);
    auto reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, client->window, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(xcb_get_property_value_length(reply), 4);
    EXPECT_EQ(*static_cast<uint32_t*>(xcb_get_property_value(reply)), static_cast<uint32_t>(client->pid));
    std::free(reply);

    // The window manager framed it: the window is no longer a child of the root.
    auto tree = xcb_query_tree_reply(c, xcb_query_tree(c, client->window), nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(tree->parent, tree->root);
    std::free(tree);
    xcb_disconnect(c);
}

// Everything the session started beside the server (the window manager, the session bus it runs
// under and what that bus started for it) ends with the session, before the server: left running,
// it outlives its server, and a window manager that restarts itself after its connection broke
// takes over the next server given the same display number.
TEST(XvfbSession, EndingItEndsTheWindowManagerAndEverythingItStarted) {
    std::string why;
    auto session = XvfbSession::start(&why);
    if (!session) GTEST_SKIP() << why;
    ASSERT_TRUE(session->openClient({"--geometry", "300x200+50+60"}));
    const std::string home = session->home();
    ASSERT_FALSE(home.empty());
    EXPECT_FALSE(runningWithHome(home).empty()) << "the window manager runs with the session's HOME";
    session.reset();
    const auto left = runningWithHome(home);
    EXPECT_TRUE(left.empty()) << "still running: " << ::testing::PrintToString(left);
}

namespace {

// The X servers this test program started that still run.
std::vector<pid_t> ownServers() {
    std::vector<pid_t> out;
    for (const auto& p : XvfbSession::processes())
        if (p.parent == ::getpid() && p.name == "Xvfb" && p.running()) out.push_back(p.pid);
    return out;
}

} // namespace

// A server that does not end on the terminate signal (here one stopped, so the signal waits) does
// not hold up the end of its session: it is killed a few seconds later, with a line that says so.
TEST(XvfbSession, AServerThatDoesNotEndOnTheSignalIsKilledAtTheSessionsEnd) {
    // The server alone, without a window manager: once is enough, not again beside each of them.
    if (const char* wm = std::getenv("FENRO_TEST_WM"); wm && *wm) GTEST_SKIP() << "runs beside no window manager";
    const auto before = ownServers();
    std::string why;
    XvfbSession::Options options;
    options.windowManager = false;
    auto session = XvfbSession::start(options, &why);
    if (!session) GTEST_SKIP() << why;
    pid_t server = 0;
    for (const pid_t p : ownServers())
        if (std::find(before.begin(), before.end(), p) == before.end()) server = p;
    ASSERT_GT(server, 0) << "the session's server among this program's children";
    ASSERT_EQ(::kill(server, SIGSTOP), 0);

    ::testing::internal::CaptureStderr();
    session.reset();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("did not end within 5 s of SIGTERM: killed"), std::string::npos) << said;
    EXPECT_NE(::kill(server, 0), 0) << "the server is gone and was waited for";
}

// A wait lasts as long as it was given on the clock, however long each look takes: a machine busy
// with other tests makes each look slow, and a wait that counted its pauses instead lasted many
// times longer than it said. Counted in looks, so a slower machine only makes fewer of them.
TEST(XvfbSession, AWaitEndsByTheClockHoweverLongEachLookTakes) {
    int looks = 0;
    const bool held = XvfbSession::waitFor([&] {
        ++looks;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return false;
    }, 0.5);
    EXPECT_FALSE(held);
    // Counting 10 ms steps instead made 51 looks of a tenth of a second each.
    EXPECT_LE(looks, 7);
    EXPECT_GE(looks, 2) << "the condition is looked at once more when the time is up";
}

// A started program's log is read bit by bit as it grows (only what was added since the last look),
// and still reads whole: every line once, in order, a line finished later found once it is.
TEST(ProgramLog, ReadsWhatWasAddedSinceTheLastLookAndAFileWrittenAnewFromItsStart) {
    char folder[] = "/tmp/fenro-log-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::filesystem::path home = folder;
    {
        platform::testing::ProgramProcess program(
            {"/bin/sh", ":0", home, "program", {"-c", "echo 'first line'"}, {}});
        ASSERT_TRUE(program.started());
        ASSERT_EQ(program.exitWithin(20.0), 0);
        EXPECT_EQ(program.log(), "first line\n");
        // What the program goes on to write, a line at a time and a line in two halves.
        auto append = [&](const std::string& text) { std::ofstream(home / "program.log", std::ios::app) << text; };
        append("stall: half");
        EXPECT_FALSE(program.logHas("stall: half a line"));
        append(" a line\nfirst line\n");
        EXPECT_TRUE(program.logHas("stall: half a line"));
        EXPECT_EQ(program.logCount("first line"), 2);
        EXPECT_EQ(program.takeStalls(), std::vector<std::string>{"stall: half a line"});
        EXPECT_EQ(program.log(), "first line\nstall: half a line\nfirst line\n");
        // Written anew, shorter: read from its start.
        std::ofstream(home / "program.log") << "new\n";
        EXPECT_EQ(program.log(), "new\n");
        EXPECT_FALSE(program.logHas("first line"));
    }
    std::filesystem::remove_all(home);
}
