// The whole program as a process on a private desktop: Xvfb, openbox and trayer as the tray.

#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <xcb/xcb.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::testing::XvfbSession;

bool onPath(const std::string& program) {
    std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One `fenro` process with its own folders, its standard error kept in a file.
class Program {
public:
    Program(const std::string& display, const fs::path& home, const std::string& name,
            const std::vector<std::string>& args = {})
        : log_(home / (name + ".log")) {
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) && entry.rfind("XDG_", 0) && entry.rfind("QT_QPA_PLATFORM=", 0) &&
                entry.rfind("LSAN_OPTIONS=", 0))
                env.push_back(entry);
        }
        env.push_back("DISPLAY=" + display);
        env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        env.push_back("XDG_DATA_HOME=" + (home / "data").string());
        env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
        env.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
        // The D-Bus library keeps a buffer until exit that the leak checker reports; our own
        // leaks are still caught.
        std::ofstream(home / "lsan.supp") << "leak:libdbus-1.so\n";
        env.push_back("LSAN_OPTIONS=suppressions=" + (home / "lsan.supp").string());
        fs::create_directories(home / "runtime");
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);

        std::vector<std::string> argv{FENRO_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> a, e;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : env) e.push_back(s.data());
        e.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    std::string log() const { return readFile(log_); }
    bool logHas(const std::string& text) const { return log().find(text) != std::string::npos; }

    bool running() {
        if (pid_ <= 0 || status_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return !status_;
    }
    // The exit status once it ended within `seconds` (a signal death is 128 + the signal).
    std::optional<int> exitWithin(double seconds) {
        XvfbSession::waitFor([&] { return !running(); }, seconds);
        if (!status_) return std::nullopt;
        return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
    }

private:
    fs::path log_;
    pid_t pid_ = 0;
    std::optional<int> status_;
};

std::string textProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    auto reply = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_STRING, 0, 256), nullptr);
    std::string text;
    if (reply) text.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
}

// Whether a window of class `inner` sits inside one of class `outer` (WM_CLASS holds
// "instance\0class\0").
bool nested(xcb_connection_t* c, xcb_window_t w, const std::string& outer, const std::string& inner, bool inside) {
    const std::string wmClass = textProperty(c, w, XCB_ATOM_WM_CLASS);
    const bool isOuter = wmClass.find(outer + '\0') != std::string::npos;
    if (inside && wmClass.rfind(inner + '\0', 0) == 0) return true;
    auto tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    bool found = false;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
        found = nested(c, children[i], outer, inner, inside || isOuter);
    std::free(tree);
    return found;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("trayer")) GTEST_SKIP() << "trayer is not installed (scripts/setup installs it)";
        std::string why;
        session = XvfbSession::start(&why);
        if (!session) GTEST_SKIP() << why;
        char tmpl[] = "/tmp/fenro-program-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        home = tmpl;
        session->spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                        "--SetDockType", "true", "--SetPartialStrut", "true"});
        x = session->connect();
        ASSERT_NE(x, nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    }
    void TearDown() override {
        if (x) xcb_disconnect(x);
        std::error_code ec;
        if (!home.empty()) fs::remove_all(home, ec);
    }

    std::unique_ptr<Program> start(const std::string& name, const std::vector<std::string>& args = {}) {
        return std::make_unique<Program>(session->display(), home, name, args);
    }
    bool iconInTray() { return nested(x, root, "trayer", "fenro", false); }

    std::unique_ptr<XvfbSession> session;
    fs::path home;
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
};

TEST_F(ProgramTest, RunsAsOneTrayAgentAndStopsCleanlyOnSignals) {
    auto fenro = start("first");
    ASSERT_TRUE(fenro->started());
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconInTray(); }, 20.0))
        << "no icon in the tray; the program said:\n" << fenro->log();
    EXPECT_TRUE(fenro->running());

    // A second start finds the first, hands over its address and exits at once.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"fenro://pause"}}) {
        auto second = start("second", args);
        EXPECT_EQ(second->exitWithin(10.0), 0) << second->log();
        EXPECT_TRUE(second->logHas("already running")) << second->log();
        EXPECT_TRUE(fenro->running()) << "the first copy keeps running";
    }
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("url sender pid none, app none"); }))
        << "the forwarded address reaches the first copy:\n" << fenro->log();

    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
    EXPECT_TRUE(fenro->logHas("quitting on SIGTERM")) << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !iconInTray(); }, 5.0));

    // Once it has gone, a new start runs (nothing stale keeps it out), and Ctrl+C quits it too.
    auto again = start("again");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconInTray(); }, 20.0)) << again->log();
    ::kill(again->pid(), SIGINT);
    EXPECT_EQ(again->exitWithin(20.0), 0) << again->log();
    EXPECT_TRUE(again->logHas("quitting on SIGINT")) << again->log();
}

} // namespace
