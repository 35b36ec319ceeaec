#include "RoadDesktop.h"

#include "EdgeTilingOff.h"
#include "ProgramStalls.h"
#include "ShortcutsTaken.h"

#include "fenro/windows/Screens.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"
#include "BuiltPaths.h"

#include <nlohmann/json.hpp>

#include <png.h>

#include <csetjmp>
#include <cstdio>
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

namespace fenro::roads {

std::string text(const Frame& f) { return f.text(); }

std::string text(const std::optional<Frame>& f) { return f ? f->text() : std::string("(none)"); }

// ---- the desktop ----

std::unique_ptr<RoadDesktop> RoadDesktop::start(std::string* why) {
    using platform::testing::onPath;
    if (!onPath("trayer")) {
        *why = "trayer is not installed (scripts/setup installs it)";
        return nullptr;
    }
    if (!onPath("xterm")) {
        *why = "xterm is not installed (scripts/setup installs it)";
        return nullptr;
    }
    char tmpl[] = "/tmp/fenro-road-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        *why = "no temporary folder";
        return nullptr;
    }
    const fs::path home = tmpl;
    auto fail = [&] {
        std::error_code ec;
        fs::remove_all(home, ec);
        return nullptr;
    };
    // The window manager's own edge tiling is off, so a window dragged to an edge is the
    // program's to place: in the settings files the window manager and the program both read.
    XvfbSession::Options options;
    const auto tiling = platform::testing::EdgeTilingOff::write(home, options);
    // Every process of the desktop talks to a bus of its own; none may autolaunch one. It starts
    // the settings service xfwm4 reads (over the files above) when asked for it.
    auto bus = platform::testing::ProcessBus::start(
        why, platform::testing::PrivateBus::Activation{tiling.services, tiling.servicesEnvironment});
    if (!bus) return fail();
    auto session = XvfbSession::start(options, why);
    if (!session) return fail();
    xcb_connection_t* x = session->connect();
    if (!x) {
        *why = "no connection to " + session->display();
        return fail();
    }
    std::unique_ptr<RoadDesktop> d(new RoadDesktop(std::move(bus), std::move(session), home, x));
    // Onboarded already, so the first-run guide opens no window of its own over the desktop.
    fs::create_directories(d->defaultsFile().parent_path());
    std::ofstream(d->defaultsFile()) << R"({"onboarded": true})";
    d->session_->spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                        "--SetDockType", "true", "--SetPartialStrut", "true"});
    // The tray is up once trayer is on screen.
    if (!waitFor([&] { return d->client("trayer").has_value() || d->usable().y > 0; })) {
        *why = "trayer did not come up";
        return nullptr;
    }
    return d;
}

RoadDesktop::RoadDesktop(std::unique_ptr<platform::testing::ProcessBus> bus, std::unique_ptr<XvfbSession> session, fs::path home,
                         xcb_connection_t* x)
    : DesktopReader(x), bus_(std::move(bus)), session_(std::move(session)), home_(std::move(home)),
      input_(std::make_unique<XTestInput>(x)) {}

RoadDesktop::~RoadDesktop() {
    settingsDaemon_.reset();
    input_.reset();
    pictures_.reset();
    xcb_disconnect(connection());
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

Program::~Program() { platform::testing::expectNoStalls(*this); }

std::unique_ptr<Program> RoadDesktop::launch(const std::string& name, const std::vector<std::string>& args) {
    // The system D-Bus library keeps a buffer until exit that the leak checker reports; the
    // suppressions name that library alone, so the program's own leaks still fail its exit status.
    return std::make_unique<Program>(Program::Start{fenro::testing::built::program(), session_->display(), home_, name, args,
                                                    {platform::testing::EdgeTilingOff::keyFileSettings,
                                                     fenro::testing::built::leakChecks()}});
}

std::optional<Frame> RoadDesktop::trayIcon() {
    const auto icon = DesktopReader::trayIcon("fenro");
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

std::optional<std::pair<xcb_window_t, Frame>> RoadDesktop::showPanel() {
    if (!clickIcon()) return std::nullopt;
    std::optional<std::pair<xcb_window_t, Frame>> shown;
    if (!waitFor([&] { return (shown = panel()).has_value(); }, patience)) return std::nullopt;
    return shown;
}

std::optional<std::pair<xcb_window_t, Frame>> RoadDesktop::openPanel(std::optional<int> height) {
    auto shown = showPanel();
    if (!shown) return std::nullopt;
    if (!height) return panelAtRest();
    // Its frame is placed before it maps (its growing in is drawn inside that frame), and the
    // program resizes it as its content measures itself, keeping its top edge: at the height
    // asked for, it is where it stays. It is open for the user once it also has the keyboard (it
    // asks for it as it shows): only then does a click elsewhere close it.
    if (!waitFor([&] {
            shown = panel();
            return shown && shown->second.height == *height && (focused() == shown->first || active() == shown->first);
        }))
        return panelAtRest();
    return shown;
}

// Without a height to wait for, nothing tells when the content has measured itself for the last
// time (and an open panel keeps the program from resting): its frame is watched until it keeps
// still.
std::optional<std::pair<xcb_window_t, Frame>> RoadDesktop::panelAtRest() {
    std::optional<Frame> last;
    waitFor([&] {
        pause(0.15);
        const auto now = panel();
        const bool still = now && last && now->second == *last;
        last = now ? std::optional<Frame>(now->second) : std::nullopt;
        return still;
    });
    return panel();
}

bool RoadDesktop::ready(Program& program, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto left = [&] { return std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count(); };
    if (!waitFor([&] { return program.logHas("automation on the session bus") && iconInTray(); }, left())) return false;
    return x11tests::shortcutsTaken(program, *this, std::max(0.0, left()));
}

ToolRun RoadDesktop::run(std::vector<std::string> argv, double seconds) const {
    static int serial = 0;
    const std::string stem = (home_ / ("tool-" + std::to_string(++serial))).string();
    auto env = platform::testing::environment({"QT_QPA_PLATFORM="},
                                              {"DISPLAY=" + session_->display(), "XDG_RUNTIME_DIR=" + (home_ / "runtime").string(),
                                               fenro::testing::built::leakChecks()});
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& text : strings) out.push_back(text.data());
        out.push_back(nullptr);
        return out;
    };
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
    std::vector<std::string> argv{fenro::testing::built::control()};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv);
}

// ---- windows ----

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
    for (const xcb_window_t w : DesktopReader::overlays("fenro"))
        if (const auto f = inner(w)) out.push_back(Overlay{w, name(w), *f});
    return out;
}

std::vector<std::string> RoadDesktop::screenIds() {
    platform::SimClock clock;
    platform::SimMainQueue queue(clock);
    const auto desktop = platform::x11::X11Desktop::open(queue, session_->display(), nullptr);
    return desktop ? fenro::Screens::displayIdentifiers(*desktop) : std::vector<std::string>{};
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

bool RoadDesktop::lands(xcb_window_t w, const Frame& target, std::optional<Frame>* last) {
    std::optional<Frame> now;
    const bool ok = waitFor([&] {
        now = frame(w);
        return now && fills(*now, target, steps(w));
    });
    if (last) *last = now;
    return ok;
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
    });
    // The roads act on the window in front: a window manager slow to focus the new one is asked
    // to, as a pager would.
    if (opened && !session_->bringToFront(*opened, patience)) return std::nullopt;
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
    waitFor([&] { return clients("XTerm").empty() && clients("FenroTestClient").empty(); });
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
        // The second click once everyone is done with the first: a window manager that grabs the
        // pointer for a press on a title bar (marco and metacity, to move the window) until it has
        // read the release would take the second press too, and count the double-click as its
        // own. A window manager that freezes the pointer until it answers (fluxbox, busy) holds a
        // second press sent meanwhile back in order, its time kept.
        if (i == 1) waitFor([&] { return input_->pointerFree(); }, XTestInput::secondPressWait(doubleClickTime_));
        input_->button(1, true);
        input_->button(1, false);
    }
}

void RoadDesktop::publishDoubleClickTime(int milliseconds) {
    settingsDaemon_ = std::make_unique<platform::testing::SettingsDaemon>(
        *session_, platform::testing::SettingsDaemon::Integers{{"Net/DoubleClickTime", milliseconds}});
    doubleClickTime_ = milliseconds / 1000.0;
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

namespace {

// Writes the server's 32-bit pixels (blue, green, red and an unused byte, in that order in memory)
// as an RGB PNG. Written fast rather than small: zlib's first level and no row filters. A road
// writes a dozen of these: the row filters libpng tries by default (and Qt's writer with them)
// made each one take a seventh of a second of the test's processor time, four times this.
bool writePng(const char* file, const std::uint32_t* pixels, int w, int h) {
    std::FILE* out = std::fopen(file, "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (int y = 0; y < h; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w)));
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return std::fclose(out) == 0 && written;
}

} // namespace

void RoadDesktop::shot(const std::string& road) {
    const xcb_setup_t* setup = xcb_get_setup(connection());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    const int w = screen->width_in_pixels, h = screen->height_in_pixels;
    if (!pictures_) pictures_ = std::make_unique<platform::testing::ImageReader>(connection());
    const auto* image = pictures_->read(root(), 0, 0, w, h);
    if (!image) return;
    const char* override = std::getenv("FENRO_DESKTOP_SHOTS");
    const fs::path folder = override && *override ? fs::path(override) : fs::path(fenro::testing::built::desktopShots());
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string wm = windowManager();
    const std::string file = road + (wm.empty() || wm == "openbox" ? "" : "@" + wm) + ".png";
    if (!writePng((folder / file).c_str(), image->pixels, w, h))
        std::fprintf(stderr, "[road] the picture of the desktop was not written to %s\n", (folder / file).c_str());
}

} // namespace fenro::roads
