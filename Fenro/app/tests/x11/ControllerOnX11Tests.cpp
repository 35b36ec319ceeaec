// The controller in this process over the real desktop (Xvfb and openbox), as `fenro` runs it:
// how often one command waits for the X server, how many times the window's frame changes, and
// commands on a window that changed or vanished just before them.

#include "DesktopReader.h"
#include "SharedSession.h"
#include "XvfbSession.h"
#include "ModelScene.h"
#include "fenro/controller/model/FenroModel.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimHotKeyService.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"
#include "wendrix/basics/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::testing::SharedSession;
using platform::testing::XvfbSession;
using fenro::Command;

class SteadyClock : public platform::Clock {
public:
    Seconds monotonic() override { return std::chrono::steady_clock::now().time_since_epoch(); }
    std::chrono::system_clock::time_point wall() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::microseconds d) override { std::this_thread::sleep_for(d); }
};

// The window layer's requests pass through unchanged; the round trips of the calling thread's
// connection are noted at the first write of each command.
class FirstWriteNote : public platform::ManagedWindows {
public:
    using WindowRef = platform::WindowRef;
    explicit FirstWriteNote(platform::x11::X11Desktop& d) : d_(d) {}
    std::optional<std::uint64_t> tripsAtFirstWrite;
    void noteWrite() {
        if (!tripsAtFirstWrite) tripsAtFirstWrite = d_.roundTrips();
    }

    bool windowManagerPresent() override { return d_.windowManagerPresent(); }
    std::optional<std::string> windowManagerName() override { return d_.windowManagerName(); }
    bool windowsHaveZoomButtons() override { return d_.windowsHaveZoomButtons(); }
    platform::Subscription onWindowManagerChanged(std::function<void()> h) override { return d_.onWindowManagerChanged(std::move(h)); }
    std::vector<WindowRef> windowsOf(platform::Pid pid) override { return d_.windowsOf(pid); }
    std::optional<WindowRef> focusedWindowOf(platform::Pid pid) override { return d_.focusedWindowOf(pid); }
    std::optional<WindowRef> mainWindowOf(platform::Pid pid) override { return d_.mainWindowOf(pid); }
    std::optional<WindowRef> windowAt(wendrix::Point p) override { return d_.windowAt(p); }
    std::optional<platform::Pid> processOf(WindowRef w) override { return d_.processOf(w); }
    std::optional<wendrix::Point> position(WindowRef w) override { return d_.position(w); }
    std::optional<wendrix::Size> size(WindowRef w) override { return d_.size(w); }
    std::optional<platform::WindowKind> kind(WindowRef w) override { return d_.kind(w); }
    std::optional<bool> minimized(WindowRef w) override { return d_.minimized(w); }
    std::optional<bool> fullScreen(WindowRef w) override { return d_.fullScreen(w); }
    std::optional<wendrix::Rect> zoomButton(WindowRef w) override { return d_.zoomButton(w); }
    std::optional<double> frameTop(WindowRef w) override { return d_.frameTop(w); }
    bool canMove(WindowRef w) override { return d_.canMove(w); }
    bool canResize(WindowRef w) override { return d_.canResize(w); }
    std::optional<wendrix::Size> keptSize(WindowRef w, wendrix::Size s) override { return d_.keptSize(w, s); }
    void move(WindowRef w, wendrix::Point p) override {
        noteWrite();
        d_.move(w, p);
    }
    void resize(WindowRef w, wendrix::Size s) override {
        noteWrite();
        d_.resize(w, s);
    }
    bool setFrame(WindowRef w, const wendrix::Rect& f) override {
        noteWrite();
        return d_.setFrame(w, f);
    }
    void setMinimized(WindowRef w, bool on) override {
        noteWrite();
        d_.setMinimized(w, on);
    }
    void setFullScreen(WindowRef w, bool on) override {
        noteWrite();
        d_.setFullScreen(w, on);
    }
    void raise(WindowRef w) override {
        noteWrite();
        d_.raise(w);
    }
    void activate(WindowRef w) override {
        noteWrite();
        d_.activate(w);
    }
    std::unique_ptr<platform::WindowWatch> watchWindows(platform::Pid pid, platform::WindowWatch::Callback callback) override {
        return d_.watchWindows(pid, std::move(callback));
    }

private:
    platform::x11::X11Desktop& d_;
};

class ControllerOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        session = SharedSession::take(&why);
        if (!session) GTEST_SKIP() << why;
        x = session->connect();
        root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        desktop = platform::x11::X11Desktop::open(queue, session->display(), &why);
        ASSERT_TRUE(desktop) << why;
        note.emplace(*desktop);
        previousSink = wendrix::Log::setSink([this](std::string_view, std::string_view, std::string_view line) {
            std::lock_guard lock(mutex);
            lines.emplace_back(line);
        });
    }
    void TearDown() override {
        model.reset();
        if (desktop) wendrix::Log::setSink(previousSink);
        note.reset();
        desktop.reset();
        if (x) xcb_disconnect(x);
        x = nullptr;
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
        // The windows the test opened are closed with it.
        SharedSession::giveBack(session);
    }

    void startModel() {
        folder = std::filesystem::temp_directory_path() / ("fenro-x11-controller-" + std::to_string(::getpid()));
        model = fenro::sceneModel(fenro::sceneContext(folder, defaults),
                                  fenro::FenroModel::Services(fenro::WindowLayer{*note, *desktop, *desktop, noOwnWindows, clock},
                                                              *desktop, *desktop, queue, hotKeys));
        model->start();
        queue.runPending();
    }

    // The window manager's frame of a client window.
    xcb_window_t frameOf(xcb_window_t w) {
        for (;;) {
            auto* tree = xcb_query_tree_reply(x, xcb_query_tree(x, w), nullptr);
            if (!tree) return w;
            const bool top = tree->parent == tree->root;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (top) return w;
            w = parent;
        }
    }
    void watchFrame(xcb_window_t frame, xcb_window_t client) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(x, frame, XCB_CW_EVENT_MASK, &mask);
        const std::uint32_t properties = XCB_EVENT_MASK_PROPERTY_CHANGE | (client == frame ? mask : 0);
        xcb_change_window_attributes(x, client, XCB_CW_EVENT_MASK, &properties);
        sync();
        drainFrameChanges(frame);
    }
    void sync() { std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr)); }
    // The frame's changes of geometry reported since the last call, once none came for a while
    // (a loaded window manager may report late), nor a change of the client's properties (xterm
    // sets its size hints again after each resize). Meanwhile the desktop takes in its events as
    // the program's main loop has it do between commands, until it asks nothing more.
    int drainFrameChanges(xcb_window_t frame) {
        int changes = 0;
        auto quietSince = std::chrono::steady_clock::now();
        const auto deadline = quietSince + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() - quietSince < std::chrono::milliseconds(300) &&
               std::chrono::steady_clock::now() < deadline) {
            sync();
            if (!desktop->takeEvents()) quietSince = std::chrono::steady_clock::now();
            while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
                if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) quietSince = std::chrono::steady_clock::now();
                if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
                    auto* n = reinterpret_cast<xcb_configure_notify_event_t*>(e);
                    const Geometry g{n->x, n->y, n->width, n->height};
                    if (n->window == frame && !(g == lastFrame)) {
                        ++changes;
                        quietSince = std::chrono::steady_clock::now();
                    }
                    if (n->window == frame) lastFrame = g;
                }
                std::free(e);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return changes;
    }
    xcb_atom_t atom(const char* name) {
        auto* r = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    // The active window once it is one other than `other`, read once a try: while the focus moves
    // the window manager may name no window for a moment.
    std::optional<xcb_window_t> newActiveWindow(std::optional<xcb_window_t> other = std::nullopt) {
        std::optional<xcb_window_t> active;
        XvfbSession::waitFor([&] {
            active = activeWindow();
            return active && active != other;
        }, 20.0);
        return active && active != other ? active : std::nullopt;
    }
    std::optional<xcb_window_t> activeWindow() { return platform::testing::DesktopReader(x).active(); }
    std::string log() {
        std::lock_guard lock(mutex);
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
    void clearLog() {
        std::lock_guard lock(mutex);
        lines.clear();
    }
    bool logged(const std::string& text) {
        std::lock_guard lock(mutex);
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    struct Run {
        std::uint64_t beforeFirstWrite = 0, total = 0;
        bool wrote = false;
    };
    Run run(Command command) {
        note->tripsAtFirstWrite.reset();
        const auto start = desktop->roundTrips();
        {
            // As the program runs a press: one command.
            platform::x11::X11Desktop::OneCommand once(*desktop);
            model->run({command});
        }
        Run r;
        r.total = desktop->roundTrips() - start;
        r.wrote = note->tripsAtFirstWrite.has_value();
        r.beforeFirstWrite = note->tripsAtFirstWrite.value_or(desktop->roundTrips()) - start;
        return r;
    }

    struct Geometry {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Geometry&) const = default;
    };
    // The program's tests share one desktop (see SharedSession).
    std::shared_ptr<XvfbSession> session;
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
    Geometry lastFrame;
    platform::SimClock simClock;
    platform::SimMainQueue queue{simClock};
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    std::optional<FirstWriteNote> note;
    platform::SimDesktop noOwnWindows;
    SteadyClock clock;
    platform::SimHotKeyService keys;
    wendrix::HotKeys hotKeys{&keys};
    std::shared_ptr<platform::SimDefaults> defaults = std::make_shared<platform::SimDefaults>();
    std::filesystem::path folder;
    std::unique_ptr<fenro::FenroModel> model;
    std::mutex mutex;
    std::vector<std::string> lines;
    wendrix::Log::Sink previousSink;
};

// A first press on a window not seen before reads it, its application, the lists and (a window
// came, perhaps a dock) the screens, each in one batch. Between commands the desktop takes in
// what the server reports (as the program's main loop has it do), so a press on the window then
// asks the server nothing before its one write (the pointer is not asked for either: it picks no
// display on a single screen), and waits once more only to read the frame back. A press of the
// same command again writes nothing, as the window is where it would go. Each move changes the
// xterm's frame once.
TEST_F(ControllerOnX11, ThePressRoadOnAnXtermWaitsForTheServerAsLittleAsItCanAndChangesTheFrameOnce) {
    const auto first = session->openClient({"--geometry", "400x300+500+300"});
    ASSERT_TRUE(first);
    ASSERT_TRUE(session->bringToFront(first->window));
    startModel();
    model->run({Command::leftHalf});
    ASSERT_TRUE(logged("leftHalf: ")) << log();

    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    const auto active = newActiveWindow(first->window);
    ASSERT_TRUE(active) << "no xterm (is it installed?)";
    const xcb_window_t xterm = *active;
    // The outermost of the window manager's frames (icewm nests them), below the root.
    const xcb_window_t frame = frameOf(xterm);
    watchFrame(frame, xterm);

    // Fluxbox writes again, after every move, properties the kept state holds (its frame extents,
    // allowed actions and state), and the command that follows reads them once.
    const std::uint64_t rewritten = session->windowManager() == "fluxbox" ? 1 : 0;
    struct Step {
        Command command;
        const char* logLine;
        std::uint64_t beforeWrite, total;
        int frameChanges;
    };
    const Step steps[] = {
        {Command::leftHalf, "leftHalf: ", 10, 11, 1},
        {Command::leftHalf, "leftHalf: ", rewritten, rewritten, 0},
        // The read-back once; once more where xterm's own rewrite of its size hints after the
        // resize lands between the window manager's answer and that read (a race with the
        // client), and once more where the window manager's first report of the window is not
        // its last (on a loaded machine it may report the move before the resize).
        {Command::rightHalf, "rightHalf: ", rewritten, 3 + rewritten, 1},
        {Command::restore, "restore: ", rewritten, 3 + rewritten, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.logLine);
        clearLog();
        const auto r = run(s.command);
        EXPECT_TRUE(r.wrote);
        EXPECT_LE(r.beforeFirstWrite, s.beforeWrite);
        EXPECT_LE(r.total, s.total) << r.beforeFirstWrite << " before the write";
        EXPECT_EQ(drainFrameChanges(frame), s.frameChanges) << log();
        EXPECT_TRUE(logged(s.logLine)) << log();
    }
}

// A window that another client sized off its character cells, as the window manager's own tiling
// keys leave an xterm beside fluxbox, or on them, as beside xfwm4: each half shortcut on it is one
// write and one change of its frame, the size it keeps told ahead as the window manager keeps
// another client's ask (fluxbox gives the size asked, and the ask keeps to whole cells; xfwm4 keeps
// to whole cells only in its own moves).
TEST_F(ControllerOnX11, AHalfShortcutOnAWindowAnotherClientSizedChangesTheFrameOnce) {
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    const auto active = newActiveWindow();
    ASSERT_TRUE(active) << "no xterm (is it installed?)";
    const xcb_window_t xterm = *active;
    const xcb_window_t frame = frameOf(xterm);
    startModel();
    watchFrame(frame, xterm);
    // Sized as a pager asks: north-west gravity, position and size, from a pager.
    auto sizeAsAnotherClient = [&](int cx, int cy, int width, int height) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = xterm;
        m.type = atom("_NET_MOVERESIZE_WINDOW");
        m.data.data32[0] = 1 | (0xfu << 8) | (2u << 12);
        m.data.data32[1] = static_cast<std::uint32_t>(cx);
        m.data.data32[2] = static_cast<std::uint32_t>(cy);
        m.data.data32[3] = static_cast<std::uint32_t>(width);
        m.data.data32[4] = static_cast<std::uint32_t>(height);
        xcb_send_event(x, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(x);
    };
    const struct {
        Command command;
        const char* logLine;
        int width, height; // the client's, asked by the other client
    } cases[] = {
        {Command::leftHalf, "leftHalf: ", 503, 347}, // off whole cells
        {Command::rightHalf, "rightHalf: ", 484, 316}, // on them (xterm's 80x24 and 6x13 cells plus its border)
        {Command::leftHalf, "leftHalf: ", 611, 401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.logLine) + std::to_string(c.width) + "x" + std::to_string(c.height));
        sizeAsAnotherClient(250, 180, c.width, c.height);
        ASSERT_GE(drainFrameChanges(frame), 1) << "the window manager did not size the xterm";
        clearLog();
        const auto r = run(c.command);
        EXPECT_TRUE(r.wrote);
        EXPECT_EQ(drainFrameChanges(frame), 1) << log();
        EXPECT_TRUE(logged(c.logLine)) << log();
    }
}

// The left half keeps inside the window manager's own work area (fluxbox's toolbar sets no strut:
// only its _NET_WORKAREA leaves the toolbar out), and restore puts the window back where it was
// within a point: an xterm of whole character cells and a plain window alike.
TEST_F(ControllerOnX11, TheLeftHalfKeepsInsideTheWorkAreaAndRestoreReturnsTheFrame) {
    startModel();
    // The work area of the first desktop, once the window manager has published it (some do a
    // moment after they start); the whole screen where it publishes none (KWin without a panel).
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    wendrix::Rect workArea(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    XvfbSession::waitFor([&] {
        auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, root, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
        const bool published = r && xcb_get_property_value_length(r) == 16;
        if (published) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
            workArea = wendrix::Rect(v[0], v[1], v[2], v[3]);
        }
        std::free(r);
        return published;
    }, 10.0);

    struct Case {
        const char* what;
        std::vector<std::string> xterm, client; // what to start: one of the two
    };
    const Case cases[] = {
        {"xterm", {"xterm", "-geometry", "80x24+300+200"}, {}},
        {"plain window", {}, {"--geometry", "400x300+500+300"}},
    };
    std::optional<xcb_window_t> previous;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        pid_t pid = 0;
        if (!k.xterm.empty()) {
            pid = session->spawnInFront(k.xterm);
        } else {
            const auto client = session->openClient(k.client);
            ASSERT_TRUE(client);
            pid = client->pid;
        }
        previous = newActiveWindow(previous);
        ASSERT_TRUE(previous) << "no window";
        const auto window = platform::x11::X11Desktop::windowRef(*previous);
        auto frame = [&] { return desktop->frame(window).value_or(wendrix::Rect{}); };
        // The command acts on the front window as the desktop has heard of it, which on a loaded
        // machine may be a while after the server made it the active one.
        ASSERT_TRUE(XvfbSession::waitFor([&] {
            desktop->takeEvents();
            const auto front = desktop->frontmost();
            return front && front->pid == pid && desktop->frame(window).has_value();
        }, 10.0)) << "the desktop did not hear of the new front window";
        const wendrix::Rect before = frame();

        model->run({Command::leftHalf});
        const wendrix::Rect half = frame();
        EXPECT_TRUE(workArea.contains(half)) << half << " outside " << workArea;
        EXPECT_EQ(half.x, workArea.x) << half;
        EXPECT_LE(std::abs(half.width - workArea.width / 2), 12) << half;

        model->run({Command::restore});
        const wendrix::Rect back = frame();
        EXPECT_TRUE(std::abs(back.x - before.x) <= 1 && std::abs(back.y - before.y) <= 1 &&
                    std::abs(back.width - before.width) <= 1 && std::abs(back.height - before.height) <= 1)
            << back << " restored for " << before << "\n" << log();
    }
}

// A window whose type changed to a dock just before the command, and one destroyed just before
// it, leave no front application to act on, as when nothing was kept: the kept state is never
// used once the server said it changed, and nothing is written.
TEST_F(ControllerOnX11, AWindowThatChangedOrVanishedJustBeforeTheCommandIsRefusedAsItIsNow) {
    const auto w = session->openClient({"--geometry", "400x300+500+300"});
    ASSERT_TRUE(w);
    startModel();
    ASSERT_TRUE(session->bringToFront(w->window));
    model->run({Command::leftHalf}); // the window's state is kept from here on
    ASSERT_TRUE(logged("leftHalf: "));

    xcb_change_property(x, XCB_PROP_MODE_REPLACE, w->window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        std::vector<xcb_atom_t>{atom("_NET_WM_WINDOW_TYPE_DOCK")}.data());
    sync();
    clearLog();
    EXPECT_FALSE(run(Command::rightHalf).wrote);
    EXPECT_TRUE(logged("refused: no front app (rightHalf)")) << log();

    session->stop(w->pid);
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        auto* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, w->window), nullptr);
        std::free(g);
        return g == nullptr;
    }, 10.0));
    clearLog();
    const auto r = run(Command::rightHalf);
    EXPECT_FALSE(r.wrote);
    EXPECT_TRUE(logged("refused: no front app (rightHalf)")) << log();
}

// The window manager draws the frames here, so no window carries a zoom button: a green button
// left on in the stored settings (its card is not offered here) watches no click and holds back
// no glide, and stays stored as it was.
TEST_F(ControllerOnX11, AStoredGreenButtonHoldsBackNoGlideAndStaysStored) {
    const auto client = session->openClient({"--geometry", "400x300+500+300"});
    ASSERT_TRUE(client);
    // The command is for the front window: a window manager may make the new one active a
    // moment after it maps it.
    ASSERT_TRUE(session->bringToFront(client->window));
    startModel();
    model->change([](fenro::FenroSettings& s) {
        s.layout.animate = true;
        s.triggers.greenButtonOn = true;
    });
    EXPECT_FALSE(desktop->windowsHaveZoomButtons());
    clearLog();
    model->run({Command::leftHalf});
    queue.advance(1.0); // the glide's steps come by the queue's clock
    EXPECT_TRUE(logged("leftHalf: ")) << log();
    EXPECT_TRUE(logged("glide: ")) << "the glide was held back\n" << log();
    EXPECT_TRUE(model->settings().triggers.greenButtonOn) << "the stored setting stays";
}

} // namespace
