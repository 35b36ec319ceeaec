#include "RoadDesktop.h"

#include "fenro/ax/Screens.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"

#include <nlohmann/json.hpp>

#include <QImage>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace fenro::roads {

namespace {

bool onPath(const std::string& program) {
    std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// The environment of this process without the entries whose names start with one of `drop`,
// then `add`.
std::vector<std::string> environment(const std::vector<std::string>& drop, const std::vector<std::string>& add) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(drop.begin(), drop.end(), [&](const std::string& d) { return entry.rfind(d, 0) == 0; }))
            env.push_back(entry);
    }
    env.insert(env.end(), add.begin(), add.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

std::string text(const Frame& f) {
    return std::to_string(f.x) + "," + std::to_string(f.y) + " " + std::to_string(f.width) + "x" + std::to_string(f.height);
}

std::string text(const std::optional<Frame>& f) { return f ? text(*f) : std::string("(none)"); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- Program ----

Program::Program(const std::string& display, const fs::path& home, const std::string& name, const std::vector<std::string>& args)
    : log_(home / (name + ".log")) {
    // The system D-Bus library keeps a buffer until exit that the leak checker reports; the
    // suppressions name that library alone, so the program's own leaks still fail its exit status.
    auto env = environment({"DISPLAY=", "XDG_", "QT_QPA_PLATFORM=", "LSAN_OPTIONS="},
                           {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + (home / "config").string(),
                            "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
                            "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
                            std::string("LSAN_OPTIONS=suppressions=") + FENRO_LSAN_SUPPRESSIONS});
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    std::vector<std::string> argv{FENRO_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    auto a = pointers(argv), e = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
}

Program::~Program() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

int Program::logCount(const std::string& line) const {
    const std::string all = log();
    int n = 0;
    for (auto at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
    return n;
}

bool Program::running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
}

std::optional<int> Program::exitWithin(double seconds) {
    XvfbSession::waitFor([&] { return !running(); }, seconds);
    if (!status_) return std::nullopt;
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
}

bool Program::stop() {
    if (!running()) return false;
    ::kill(pid_, SIGTERM);
    return exitWithin(20.0) == 0;
}

bool Program::settle(double seconds) {
    // User and system time in clock ticks, from /proc/<pid>/stat (fields 14 and 15).
    auto ticks = [&]() -> long {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return -1;
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int i = 0; i < 11; ++i) rest >> field;
        long user = 0, system = 0;
        rest >> user >> system;
        return user + system;
    };
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        const long before = ticks();
        RoadDesktop::pause(0.2);
        const long after = ticks();
        if (before < 0 || after < 0) return false;
        // Under a tenth of the window's time on the processor.
        if ((after - before) * 50 <= perSecond) return true;
    }
    return false;
}

// ---- the desktop ----

std::unique_ptr<RoadDesktop> RoadDesktop::start(std::string* why) {
    if (!onPath("trayer")) {
        *why = "trayer is not installed (scripts/setup installs it)";
        return nullptr;
    }
    if (!onPath("xterm")) {
        *why = "xterm is not installed (scripts/setup installs it)";
        return nullptr;
    }
    std::unique_ptr<RoadDesktop> d(new RoadDesktop);
    // Every process of the desktop talks to a bus of its own; none may autolaunch one.
    d->bus_ = platform::testing::ProcessBus::start(why);
    if (!d->bus_) return nullptr;
    d->session_ = XvfbSession::start(why);
    if (!d->session_) return nullptr;
    char tmpl[] = "/tmp/fenro-road-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        *why = "no temporary folder";
        return nullptr;
    }
    d->home_ = tmpl;
    // Onboarded already, so the first-run guide opens no window of its own over the desktop.
    fs::create_directories(d->defaultsFile().parent_path());
    std::ofstream(d->defaultsFile()) << R"({"onboarded": true})";
    d->session_->spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                        "--SetDockType", "true", "--SetPartialStrut", "true"});
    d->x_ = d->session_->connect();
    if (!d->x_) {
        *why = "no connection to " + d->session_->display();
        return nullptr;
    }
    d->root_ = xcb_setup_roots_iterator(xcb_get_setup(d->x_)).data->root;
    d->input_ = std::make_unique<XTestInput>(d->x_);
    // The tray is up once trayer is on screen.
    if (!waitFor([&] { return d->client("trayer").has_value() || d->usable().y > 0; }, 20.0)) {
        *why = "trayer did not come up";
        return nullptr;
    }
    return d;
}

RoadDesktop::~RoadDesktop() {
    input_.reset();
    if (x_) xcb_disconnect(x_);
    session_.reset();
    std::error_code ec;
    if (!home_.empty()) fs::remove_all(home_, ec);
}

void RoadDesktop::pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void RoadDesktop::writeSettings(const std::string& json) const {
    fs::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile()) << json;
}

namespace {

std::string valueAt(const std::string& file, const std::string& pointer) {
    const auto json = nlohmann::json::parse(file, nullptr, false);
    if (json.is_discarded()) return {};
    const nlohmann::json::json_pointer at(pointer);
    if (!json.contains(at)) return {};
    return json.at(at).dump();
}

} // namespace

std::string RoadDesktop::setting(const std::string& pointer) const { return valueAt(settingsText(), pointer); }

std::string RoadDesktop::defaultsValue(const std::string& pointer) const { return valueAt(defaultsText(), pointer); }

std::unique_ptr<Program> RoadDesktop::launch(const std::string& name, const std::vector<std::string>& args) {
    return std::make_unique<Program>(session_->display(), home_, name, args);
}

std::optional<Frame> RoadDesktop::trayIcon() {
    // The program's icon window somewhere under trayer's.
    std::function<std::optional<xcb_window_t>(xcb_window_t, bool)> find = [&](xcb_window_t w, bool inTray) -> std::optional<xcb_window_t> {
        const std::string cls = wmClass(w);
        if (inTray && cls.rfind("fenro", 0) == 0) return w;
        auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr);
        if (!tree) return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        std::optional<xcb_window_t> found;
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
            found = find(children[i], inTray || cls.find("trayer") != std::string::npos);
        std::free(tree);
        return found;
    };
    const auto icon = find(root_, false);
    if (!icon || !viewable(*icon)) return std::nullopt;
    return inner(*icon);
}

std::optional<std::pair<xcb_window_t, Frame>> RoadDesktop::panel() {
    for (const xcb_window_t w : clients("fenro")) {
        const auto f = inner(w);
        if (f && f->width == 320 && viewable(w)) return std::pair{w, *f};
    }
    // A window manager that leaves a popup unmanaged: among the overlays.
    for (const Overlay& o : overlays())
        if (o.frame.width == 320 && o.name != "overlay") return std::pair{o.window, o.frame};
    return std::nullopt;
}

bool RoadDesktop::clickIcon() {
    const auto icon = trayIcon();
    if (!icon) return false;
    click(icon->centreX(), icon->centreY());
    return true;
}

std::optional<std::pair<xcb_window_t, Frame>> RoadDesktop::openPanel() {
    if (!clickIcon()) return std::nullopt;
    std::optional<std::pair<xcb_window_t, Frame>> shown;
    // A click just after the panel closed by itself counts as the click that closed it (the
    // desktop may report it late): a user clicks once more.
    if (!waitFor([&] { return (shown = panel()).has_value(); }, 10.0)) {
        clickIcon();
        if (!waitFor([&] { return (shown = panel()).has_value(); }, 10.0)) return std::nullopt;
    }
    // Let it settle where it grows in, at its full height.
    std::optional<Frame> last;
    waitFor([&] {
        pause(0.15);
        const auto now = panel();
        const bool still = now && last && now->second == *last;
        if (now) last = now->second;
        return still;
    }, 5.0);
    return panel();
}

bool RoadDesktop::held(std::uint32_t symbol, std::uint16_t mods) {
    const xcb_keycode_t code = keycode(symbol);
    xcb_generic_error_t* error =
        xcb_request_check(x_, xcb_grab_key_checked(x_, 1, root_, mods, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    const bool refused = error != nullptr;
    std::free(error);
    if (!refused) xcb_ungrab_key(x_, code, root_, mods);
    xcb_flush(x_);
    return refused;
}

bool RoadDesktop::ready(Program& program, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto left = [&] { return std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count(); };
    if (!waitFor([&] { return program.logHas("automation on the session bus") && iconInTray(); }, left())) return false;
    // A probe grabs the key for a moment, and a registration pass running at that moment would be
    // refused it; so probing starts after the launch's first pass and runs seldom.
    const std::uint16_t mods = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    while (left() > 0) {
        pause(0.25);
        if (held(0xff51, mods)) return true;
        if (!program.running()) return false;
    }
    return false;
}

ToolRun RoadDesktop::run(std::vector<std::string> argv, double seconds) const {
    static int serial = 0;
    const std::string stem = (home_ / ("tool-" + std::to_string(++serial))).string();
    auto env = environment({"DISPLAY=", "XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM=", "LSAN_OPTIONS="},
                           {"DISPLAY=" + session_->display(), "XDG_RUNTIME_DIR=" + (home_ / "runtime").string(),
                            std::string("LSAN_OPTIONS=suppressions=") + FENRO_LSAN_SUPPRESSIONS});
    auto a = pointers(argv), e = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (stem + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (stem + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ToolRun out;
    const int spawned = posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return out;
    int status = 0;
    const bool ended = waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, seconds);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    out.status = !ended ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    out.out = readFile(stem + ".out");
    out.err = readFile(stem + ".err");
    return out;
}

ToolRun RoadDesktop::fenroctl(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{FENROCTL};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv);
}

// ---- windows ----

xcb_atom_t RoadDesktop::atom(const char* name) {
    if (auto it = atoms_.find(name); it != atoms_.end()) return it->second;
    auto reply = xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    if (a != XCB_ATOM_NONE) atoms_[name] = a;
    return a;
}

std::vector<std::uint32_t> RoadDesktop::cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    std::vector<std::uint32_t> out;
    auto reply = xcb_get_property_reply(x_, xcb_get_property(x_, 0, w, property, type, 0, 1024), nullptr);
    if (reply && reply->format == 32) {
        auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(reply));
        out.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return out;
}

std::string RoadDesktop::property(xcb_window_t w, xcb_atom_t p, xcb_atom_t type) {
    auto reply = xcb_get_property_reply(x_, xcb_get_property(x_, 0, w, p, type, 0, 1024), nullptr);
    std::string out;
    if (reply) out.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return out;
}

std::string RoadDesktop::wmClass(xcb_window_t w) { return property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING); }

std::string RoadDesktop::name(xcb_window_t w) {
    const std::string utf8 = property(w, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    return utf8.empty() ? property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : utf8;
}

bool RoadDesktop::viewable(xcb_window_t w) {
    auto attributes = xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, w), nullptr);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return shown;
}

std::vector<xcb_window_t> RoadDesktop::clients(const std::string& cls) {
    std::vector<xcb_window_t> out;
    for (auto w : cardinals(root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))
        if (wmClass(w).find(cls + '\0') != std::string::npos) out.push_back(w);
    return out;
}

std::optional<xcb_window_t> RoadDesktop::client(const std::string& cls) {
    const auto all = clients(cls);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<xcb_window_t> RoadDesktop::ownWindows() {
    std::vector<xcb_window_t> out;
    for (const auto w : clients("fenro"))
        if (viewable(w)) out.push_back(w);
    return out;
}

std::optional<xcb_window_t> RoadDesktop::ownWindow(const std::string& title) {
    for (const auto w : ownWindows())
        if (name(w) == title) return w;
    return std::nullopt;
}

std::vector<Overlay> RoadDesktop::overlays() {
    std::vector<Overlay> out;
    auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, root_), nullptr);
    if (!tree) return out;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        const xcb_window_t w = children[i];
        auto attributes = xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, w), nullptr);
        const bool shown = attributes && attributes->override_redirect && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!shown || wmClass(w).rfind("fenro", 0) != 0) continue;
        if (const auto f = inner(w)) out.push_back(Overlay{w, name(w), *f});
    }
    std::free(tree);
    return out;
}

std::optional<Frame> RoadDesktop::inner(xcb_window_t w) {
    auto geometry = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, w), nullptr);
    auto at = xcb_translate_coordinates_reply(x_, xcb_translate_coordinates(x_, w, root_, 0, 0), nullptr);
    std::optional<Frame> out;
    if (geometry && at) out = Frame{at->dst_x, at->dst_y, geometry->width, geometry->height};
    std::free(geometry);
    std::free(at);
    return out;
}

std::optional<Frame> RoadDesktop::frame(xcb_window_t w) {
    const auto window = inner(w);
    if (!window) return std::nullopt;
    auto extents = cardinals(w, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.empty()) {
        // A window manager that tells no extents: its frame is the window's parent.
        auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr);
        const xcb_window_t parent = tree ? tree->parent : root_;
        std::free(tree);
        if (parent != root_ && parent != XCB_WINDOW_NONE) return inner(parent);
        return window;
    }
    extents.resize(4, 0); // left, right, top, bottom
    return Frame{window->x - static_cast<int>(extents[0]), window->y - static_cast<int>(extents[2]),
                 window->width + static_cast<int>(extents[0] + extents[1]), window->height + static_cast<int>(extents[2] + extents[3])};
}

std::optional<xcb_window_t> RoadDesktop::active() {
    const auto list = cardinals(root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (list.empty() || list.front() == 0) return std::nullopt;
    return list.front();
}

std::vector<xcb_window_t> RoadDesktop::stacked(const std::string& cls) {
    auto topLevel = [&](xcb_window_t w) {
        for (int depth = 0; depth < 8; ++depth) {
            auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr);
            if (!tree) return w;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == root_ || parent == XCB_WINDOW_NONE) return w;
            w = parent;
        }
        return w;
    };
    std::vector<std::pair<xcb_window_t, xcb_window_t>> framed;
    for (const auto w : clients(cls)) framed.emplace_back(topLevel(w), w);
    std::vector<xcb_window_t> out;
    if (auto tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, root_), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            for (const auto& [top, w] : framed)
                if (top == children[i]) out.push_back(w);
        std::free(tree);
    }
    return out;
}

std::vector<std::string> RoadDesktop::screenIds() {
    platform::SimClock clock;
    platform::SimMainQueue queue(clock);
    const auto desktop = platform::x11::X11Desktop::open(queue, session_->display(), nullptr);
    return desktop ? fenro::Screens::displayIdentifiers(*desktop) : std::vector<std::string>{};
}

Frame RoadDesktop::usable() {
    Frame u{0, 0, 1920, 1080};
    auto panel = client("trayer");
    if (panel) {
        if (const auto tray = frame(*panel); tray && tray->y < 100) u = Frame{0, tray->bottom(), 1920, 1080 - tray->bottom()};
    }
    const auto current = cardinals(root_, atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    const auto areas = cardinals(root_, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    const std::size_t at = 4 * (current.empty() ? 0 : current[0]);
    if (areas.size() >= at + 4) {
        const int left = std::max(u.x, static_cast<int>(areas[at])), top = std::max(u.y, static_cast<int>(areas[at + 1]));
        const int right = std::min(u.right(), static_cast<int>(areas[at] + areas[at + 2]));
        const int bottom = std::min(u.bottom(), static_cast<int>(areas[at + 1] + areas[at + 3]));
        u = Frame{left, top, right - left, bottom - top};
    }
    return u;
}

std::pair<int, int> RoadDesktop::steps(xcb_window_t w) {
    const auto hints = cardinals(w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    // Flags, then x, y, width, height, min, max and the increments at 9 and 10 (PResizeInc, 1 << 6).
    if (hints.size() > 10 && (hints[0] & (1u << 6)))
        return {std::max(1, static_cast<int>(hints[9])), std::max(1, static_cast<int>(hints[10]))};
    return {1, 1};
}

bool RoadDesktop::fills(const Frame& f, const Frame& t, std::pair<int, int> steps) {
    auto axis = [](int at, int size, int targetAt, int targetSize, int step) {
        const int shortBy = targetSize - size;
        if (shortBy < -2 || shortBy >= std::max(step, 3)) return false;
        // Flush with the start, or centred in what is left over.
        return std::abs(at - targetAt) <= 2 || std::abs(at - (targetAt + shortBy / 2)) <= 2 ||
               std::abs(at + size - (targetAt + targetSize)) <= 2;
    };
    return axis(f.x, f.width, t.x, t.width, steps.first) && axis(f.y, f.height, t.y, t.height, steps.second);
}

bool RoadDesktop::hasTitleBar(xcb_window_t w) {
    const auto f = frame(w), i = inner(w);
    return f && i && i->y - f->y >= 8;
}

std::pair<int, int> RoadDesktop::titleBarPoint(xcb_window_t w) {
    const auto f = frame(w).value_or(Frame{}), i = inner(w).value_or(Frame{});
    return {f.x + f.width / 2, f.y + std::max(1, (i.y - f.y) / 2)};
}

std::optional<xcb_window_t> RoadDesktop::openXterm(const std::string& geometry, const std::string& title) {
    const auto before = clients("XTerm");
    std::vector<std::string> argv{"xterm", "-geometry", geometry};
    if (!title.empty()) argv.insert(argv.end(), {"-title", title});
    opened_.push_back(session_->spawnInFront(argv));
    std::optional<xcb_window_t> opened;
    waitFor([&] {
        for (const auto w : clients("XTerm"))
            if (std::find(before.begin(), before.end(), w) == before.end() && viewable(w)) opened = w;
        return opened.has_value();
    }, 20.0);
    return opened;
}

std::optional<XvfbSession::Client> RoadDesktop::openClient(const std::vector<std::string>& args) {
    auto c = session_->openClient(args);
    if (c) opened_.push_back(c->pid);
    return c;
}

void RoadDesktop::closeOpened() {
    for (const pid_t pid : std::exchange(opened_, {}))
        if (pid > 0) session_->stop(pid);
    // The window manager lets go of them before the next road begins.
    waitFor([&] { return clients("XTerm").empty() && clients("FenroTestClient").empty(); }, 5.0);
}

// ---- keys and pointer ----

std::optional<std::uint32_t> RoadDesktop::keysym(const std::string& name) const {
    static const std::map<std::string, std::uint32_t> named{
        {"ctrl", 0xffe3},   {"alt", 0xffe9},      {"super", 0xffeb},  {"shift", 0xffe1}, {"Left", 0xff51},
        {"Up", 0xff52},     {"Right", 0xff53},    {"Down", 0xff54},   {"Return", 0xff0d}, {"Escape", 0xff1b},
        {"Tab", 0xff09},    {"BackSpace", 0xff08}, {"space", 0x20},   {"slash", 0x2f},    {"comma", 0x2c},
        {"period", 0x2e},   {"minus", 0x2d},      {"Home", 0xff50},   {"End", 0xff57},    {"bracketleft", 0x5b},
        {"bracketright", 0x5d},
    };
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (c >= 0x20 && c < 0x7f) return std::tolower(c);
    }
    return std::nullopt;
}

std::uint8_t RoadDesktop::keycode(std::uint32_t symbol) {
    const xcb_setup_t* setup = xcb_get_setup(x_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = xcb_get_keyboard_mapping_reply(x_, xcb_get_keyboard_mapping(x_, setup->min_keycode, static_cast<std::uint8_t>(count)),
                                              nullptr);
    std::uint8_t found = 0;
    if (map) {
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
        // The first column wins (a key that gives the symbol unshifted).
        for (int column = 0; column < map->keysyms_per_keycode && !found; ++column)
            for (int k = 0; k < count && !found; ++k)
                if (symbols[k * map->keysyms_per_keycode + column] == symbol)
                    found = static_cast<std::uint8_t>(setup->min_keycode + k);
    }
    std::free(map);
    return found;
}

void RoadDesktop::hold(const std::string& chord, bool down) {
    std::vector<std::uint8_t> codes;
    std::istringstream parts(chord);
    for (std::string part; std::getline(parts, part, '+');)
        if (const auto s = keysym(part)) codes.push_back(keycode(*s));
    if (down)
        for (const auto c : codes) input_->key(c, true);
    else
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) input_->key(*it, false);
}

void RoadDesktop::press(const std::string& chord) {
    hold(chord, true);
    pause(0.02);
    hold(chord, false);
    pause(0.02);
}

void RoadDesktop::type(const std::string& text) {
    for (const char c : text) {
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        const std::string key = c == ' ' ? std::string("space") : std::string(1, c);
        press(upper ? "shift+" + key : key);
    }
}

void RoadDesktop::click(int px, int py, std::uint8_t button) {
    input_->moveTo(px, py);
    pause(0.05);
    input_->button(button, true);
    pause(0.02);
    input_->button(button, false);
}

void RoadDesktop::doubleClick(int px, int py) {
    input_->moveTo(px, py);
    pause(0.05);
    for (int i = 0; i < 2; ++i) {
        input_->button(1, true);
        input_->button(1, false);
        pause(0.03);
    }
}

void RoadDesktop::glide(int dx, int dy, int step) {
    const int steps = std::max(std::abs(dx), std::abs(dy)) / std::max(step, 1) + 1;
    for (int i = 0; i < steps; ++i) {
        input_->moveBy(dx * (i + 1) / steps - dx * i / steps, dy * (i + 1) / steps - dy * i / steps);
        pause(0.012);
    }
}

void RoadDesktop::drag(std::pair<int, int> from, std::pair<int, int> to, bool release, int step, bool flick) {
    input_->moveTo(from.first, from.second);
    pause(0.08);
    input_->button(1, true);
    pause(0.08);
    // A hand starts slowly: a few small steps toward the target first (the window manager moves
    // the window along), then relative motion as a mouse gives it (pointer barriers stop it where
    // the program puts one).
    const int dx = to.first - from.first, dy = to.second - from.second;
    const int length = std::max(1, static_cast<int>(std::hypot(dx, dy)));
    int sx = 0, sy = 0;
    for (int i = 1; !flick && i <= 3 && 3 * i < length; ++i) {
        const int nx = dx * 3 * i / length, ny = dy * 3 * i / length;
        input_->moveBy(nx - sx, ny - sy);
        sx = nx;
        sy = ny;
        pause(0.03);
    }
    glide(dx - sx, dy - sy, step);
    pause(0.15);
    if (release) {
        input_->button(1, false);
        pause(0.05);
    }
}

// ---- the look ----

void RoadDesktop::shot(const std::string& road) {
    const xcb_setup_t* setup = xcb_get_setup(x_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    const int w = screen->width_in_pixels, h = screen->height_in_pixels;
    auto image = xcb_get_image_reply(x_, xcb_get_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, 0, static_cast<std::uint16_t>(w),
                                                      static_cast<std::uint16_t>(h), ~0u),
                                     nullptr);
    if (!image) return;
    const int length = xcb_get_image_data_length(image);
    if (image->depth == 24 && length >= w * h * 4) {
        const QImage picture(xcb_get_image_data(image), w, h, w * 4, QImage::Format_RGB32);
        const char* override = std::getenv("FENRO_DESKTOP_SHOTS");
        const fs::path folder = override && *override ? fs::path(override) : fs::path(FENRO_DESKTOP_SHOTS);
        std::error_code ec;
        fs::create_directories(folder, ec);
        const std::string wm = windowManager();
        const std::string file = road + (wm.empty() || wm == "openbox" ? "" : "@" + wm) + ".png";
        picture.save(QString::fromStdString((folder / file).string()), "PNG");
    }
    std::free(image);
}

} // namespace fenro::roads
