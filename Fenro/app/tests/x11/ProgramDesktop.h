#pragma once

// The built `fenro` on a private desktop (Xvfb, openbox, trayer as the tray and a session bus of
// its own), reached as a user reaches it: its binary, its settings file, keys and the pointer
// through XTest. What a test reads comes from the X server (windows, frames, pixels) and the
// program's log.

#include "XTestInput.h"
#include "XvfbSession.h"

#include "../../../../Platform/qt/tests/PrivateBus.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

extern char** environ;

namespace fenro::program {

namespace fs = std::filesystem;
using platform::testing::XTestInput;
using platform::testing::XvfbSession;

inline std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A rectangle in root coordinates.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    std::string text() const {
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height);
    }
};

// One `fenro` process with the desktop's folders; its standard error is kept in a file, every
// message of Qt's marked "qt-<kind>: " there.
class Fenro {
public:
    Fenro(const std::string& display, const fs::path& home, const std::string& name, const std::vector<std::string>& args = {})
        : log_(home / (name + ".log")) {
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) && entry.rfind("XDG_", 0) && entry.rfind("QT_", 0) && entry.rfind("LSAN_OPTIONS=", 0))
                env.push_back(entry);
        }
        env.push_back("DISPLAY=" + display);
        env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        env.push_back("XDG_DATA_HOME=" + (home / "data").string());
        env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
        env.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
        env.push_back("QT_MESSAGE_PATTERN=qt-%{type}: %{message}");
        env.push_back(std::string("LSAN_OPTIONS=suppressions=") + FENRO_LSAN_SUPPRESSIONS);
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
    ~Fenro() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Fenro(const Fenro&) = delete;
    Fenro& operator=(const Fenro&) = delete;

    std::string log() const { return readAll(log_); }
    bool logHas(const std::string& text) const { return log().find(text) != std::string::npos; }
    // The lines in which Qt warned.
    std::vector<std::string> qtWarnings() const {
        std::vector<std::string> out;
        std::istringstream lines(log());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("qt-warning: ", 0) == 0 || line.rfind("qt-critical: ", 0) == 0) out.push_back(line);
        return out;
    }
    bool running() {
        if (pid_ <= 0 || status_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return !status_;
    }
    // The exit status once it ended within `seconds` (a signal's end is 128 + the signal).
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

// The private desktop for one test, and the reading of its windows.
class ProgramDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("trayer")) GTEST_SKIP() << "trayer is not installed (scripts/setup installs it)";
        if (!platform::testing::PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
        std::string why;
        session = XvfbSession::start(serverOptions, &why);
        if (!session) GTEST_SKIP() << why;
        char tmpl[] = "/tmp/fenro-own-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        home = tmpl;
        bus = platform::testing::ProcessBus::start(&why);
        ASSERT_NE(bus, nullptr) << why;
        session->spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                        "--SetDockType", "true", "--SetPartialStrut", "true"});
        x = session->connect();
        ASSERT_NE(x, nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        input = std::make_unique<XTestInput>(x);
    }
    void TearDown() override {
        input.reset();
        if (x) xcb_disconnect(x);
        std::error_code ec;
        if (!home.empty()) fs::remove_all(home, ec);
    }

    static bool onPath(const std::string& program) {
        std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        return false;
    }

    // ---- the program's files ----
    void onboarded() { write(home / "config" / "app.fenro.Fenro" / "defaults.json", R"({"onboarded": true})"); }
    void writeSettings(const std::string& json) { write(home / "data" / "app.fenro.Fenro" / "settings.json", json); }
    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::unique_ptr<Fenro> start(const std::string& name, const std::vector<std::string>& args = {}) {
        return std::make_unique<Fenro>(session->display(), home, name, args);
    }

    // ---- the server ----
    xcb_atom_t atom(const char* name) {
        auto* r = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    std::vector<std::uint32_t> cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
        std::vector<std::uint32_t> out;
        auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, w, property, type, 0, 1 << 16), nullptr);
        if (r && r->format == 32) {
            auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(r));
            out.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
        return out;
    }
    std::string text(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
        auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, w, property, type, 0, 1024), nullptr);
        std::string out;
        if (r) out.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return out;
    }
    std::string wmClass(xcb_window_t w) { return text(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING); }
    std::string name(xcb_window_t w) { return text(w, atom("_NET_WM_NAME"), atom("UTF8_STRING")); }
    std::vector<xcb_window_t> clients(const std::string& cls) {
        std::vector<xcb_window_t> out;
        for (auto w : cardinals(root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))
            if (wmClass(w).find(cls + '\0') != std::string::npos) out.push_back(w);
        return out;
    }
    bool viewable(xcb_window_t w) {
        auto* a = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, w), nullptr);
        const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return shown;
    }
    // The program's shown managed window named `title`.
    std::optional<xcb_window_t> ownWindow(const std::string& title) {
        for (auto w : clients("fenro"))
            if (name(w) == title && viewable(w)) return w;
        return std::nullopt;
    }
    std::optional<xcb_window_t> active() {
        const auto a = cardinals(root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
        if (a.empty() || !a[0]) return std::nullopt;
        return a[0];
    }
    // The window itself in root coordinates.
    std::optional<Box> inner(xcb_window_t w) {
        auto* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, w), nullptr);
        auto* at = xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, w, root, 0, 0), nullptr);
        std::optional<Box> out;
        if (g && at) out = Box{at->dst_x, at->dst_y, g->width, g->height};
        std::free(g);
        std::free(at);
        return out;
    }
    // The outer frame, the window manager's title bar and borders included.
    std::optional<Box> frame(xcb_window_t w) {
        auto in = inner(w);
        if (!in) return std::nullopt;
        auto e = cardinals(w, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
        e.resize(4, 0); // left, right, top, bottom
        return Box{in->x - int(e[0]), in->y - int(e[2]), in->width + int(e[0] + e[1]), in->height + int(e[2] + e[3])};
    }
    // The screen below trayer's strut, inside the window manager's work area.
    Box usable() {
        Box u{0, 0, 1920, 1080};
        const auto areas = cardinals(root, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
        if (areas.size() >= 4) u = Box{int(areas[0]), int(areas[1]), int(areas[2]), int(areas[3])};
        return u;
    }
    bool iconInTray() { return trayIcon().has_value(); }
    // The program's icon window inside trayer's.
    std::optional<xcb_window_t> trayIcon() { return find(root, false); }

    // ---- keys and the pointer ----
    std::uint8_t keycode(std::uint32_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(x);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* map = xcb_get_keyboard_mapping_reply(x, xcb_get_keyboard_mapping(x, setup->min_keycode, count), nullptr);
        std::uint8_t found = 0;
        if (map) {
            const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
            for (int i = 0; i < count * map->keysyms_per_keycode && !found; ++i)
                if (symbols[i] == keysym) found = static_cast<std::uint8_t>(setup->min_keycode + i / map->keysyms_per_keycode);
        }
        std::free(map);
        return found;
    }
    // Presses the keys (key symbols, modifiers first) together and lets them go, last first.
    void chord(const std::vector<std::uint32_t>& keysyms) {
        std::vector<std::uint8_t> codes;
        for (auto k : keysyms) codes.push_back(keycode(k));
        for (auto c : codes) input->key(c, true);
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) input->key(*it, false);
    }
    static constexpr std::uint32_t control = 0xffe3, alt = 0xffe9, super = 0xffeb, left = 0xff51;
    void leftHalf() { chord({control, alt, super, left}); }
    // Whether the program holds Control+Alt+Super+Left: a grab of ours is refused. Probed seldom,
    // once the icon shows, so a registration pass of the program is not refused it.
    bool keysHeld() {
        if (!XvfbSession::waitFor([&] { return iconInTray(); }, 20.0)) return false;
        const std::uint16_t mods = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
        for (int i = 0; i < 80; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const std::uint8_t code = keycode(left);
            xcb_generic_error_t* error =
                xcb_request_check(x, xcb_grab_key_checked(x, 1, root, mods, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            const bool refused = error != nullptr;
            std::free(error);
            if (!refused) xcb_ungrab_key(x, code, root, mods);
            xcb_flush(x);
            if (refused) return true;
        }
        return false;
    }
    void click(int px, int py) {
        input->moveTo(px, py);
        input->button(1, true);
        input->button(1, false);
    }
    // Moves the pointer by warping it, as `xdotool mousemove` does: no device moved, so the
    // server makes no raw motion of it.
    void warp(int px, int py) {
        xcb_warp_pointer(x, XCB_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
        input->sync();
    }
    // Presses at `from`, moves to `to` in steps a hand would take (warping the pointer when told
    // to), and lets go.
    void drag(int fx, int fy, int tx, int ty, bool warping = false) {
        input->moveTo(fx, fy);
        input->button(1, true);
        const int steps = 30;
        for (int i = 1; i <= steps; ++i) {
            const int px = fx + (tx - fx) * i / steps, py = fy + (ty - fy) * i / steps;
            if (warping) warp(px, py);
            else input->moveTo(px, py);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        // The preview's zone settles before the release.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        input->button(1, false);
    }
    // A pixel of the screen as the root shows it (windows over it included), 0xRRGGBB.
    std::optional<std::uint32_t> pixel(int px, int py) {
        auto* r = xcb_get_image_reply(x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(px), std::int16_t(py), 1, 1, ~0u),
                                      nullptr);
        if (!r || xcb_get_image_data_length(r) < 4) {
            std::free(r);
            return std::nullopt;
        }
        std::uint32_t v = 0;
        std::memcpy(&v, xcb_get_image_data(r), 4);
        std::free(r);
        return v & 0xffffff;
    }
    // Paints the root's background in one colour, so what shows through a window's corners is known.
    void paintRoot(std::uint32_t rgb) {
        xcb_change_window_attributes(x, root, XCB_CW_BACK_PIXEL, &rgb);
        xcb_clear_area(x, 0, root, 0, 0, 0, 0);
        xcb_flush(x);
    }

    // The server a test asks for, before SetUp.
    XvfbSession::Options serverOptions;
    std::unique_ptr<platform::testing::ProcessBus> bus; // outlives the desktop's processes
    std::unique_ptr<XvfbSession> session;
    fs::path home;
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
    std::unique_ptr<XTestInput> input;

private:
    std::optional<xcb_window_t> find(xcb_window_t w, bool inTray) {
        const std::string cls = wmClass(w);
        if (inTray && cls.rfind("fenro", 0) == 0) return w;
        auto* tree = xcb_query_tree_reply(x, xcb_query_tree(x, w), nullptr);
        if (!tree) return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        std::optional<xcb_window_t> found;
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
            found = find(children[i], inTray || cls.find("trayer") != std::string::npos);
        std::free(tree);
        return found;
    }
};

} // namespace fenro::program
