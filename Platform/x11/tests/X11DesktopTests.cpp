#include "DesktopReader.h"
#include "DesktopScene.h"
#include "HeldWindowManager.h"
#include "ProgramProcess.h"
#include "RoundTrip.h"
#include "SettingsDaemon.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::testing {
namespace {

using wendrix::Point;
using wendrix::Rect;
using wendrix::Size;

// A scene on the server the suite's tests share (see X11Scene::startShared).
#define START_SCENE(scene)                          \
    std::string why;                                \
    auto scene = X11Scene::startShared(&why);       \
    if (!scene) GTEST_SKIP() << why
// A scene on a server of its own, started with `options`: for the tests of a desktop without a
// window manager, which start and stop one themselves (the shared desktop comes with one).
#define START_OWN_SCENE(scene, options)             \
    std::string why;                                \
    auto scene = X11Scene::start(&why, options);    \
    if (!scene) GTEST_SKIP() << why

// The geometry asks the desktop sent the window manager (move messages, or configure requests
// where those are quicker), and the barriers (frame-extents requests) seen on a connection of
// its own.
class SentAsks {
public:
    SentAsks(XvfbSession& session, x11::X11Desktop& desktop) : c_(session.connect()), desktop_(desktop) {
        if (!c_) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root, XCB_CW_EVENT_MASK, &mask);
        barrier_ = atom("_NET_REQUEST_FRAME_EXTENTS");
        sync();
        const auto asks = desktop_.recentAsks();
        seen_ = asks.empty() ? 0 : asks.back().number;
    }
    ~SentAsks() {
        if (c_) xcb_disconnect(c_);
    }
    bool watching() const { return c_ && barrier_ != XCB_ATOM_NONE; }
    // The asks sent since the last call, oldest first.
    std::vector<x11::GeometryAsk> taken() {
        sync();
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->type == barrier_) ++barriers_;
            std::free(e);
        }
        std::vector<x11::GeometryAsk> out;
        for (const auto& ask : desktop_.recentAsks())
            if (ask.number > seen_) out.push_back(ask);
        if (!out.empty()) seen_ = out.back().number;
        return out;
    }
    // The move messages and the barriers (frame-extents requests) sent since the last call.
    std::pair<int, int> counted() {
        const int moves = static_cast<int>(taken().size());
        return {moves, std::exchange(barriers_, 0)};
    }

private:
    void sync() { roundTrip(c_); }
    xcb_atom_t atom(const char* name) {
        auto* named = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = named ? named->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(named);
        return a;
    }
    xcb_connection_t* c_ = nullptr;
    x11::X11Desktop& desktop_;
    xcb_atom_t barrier_ = XCB_ATOM_NONE;
    int barriers_ = 0;
    std::uint64_t seen_ = 0;
};

TEST(X11Desktop, TrustFollowsTheWindowManagerAndItsChangeIsNoticed) {
    XvfbSession::Options bare;
    bare.windowManager = false;
    START_OWN_SCENE(scene, bare);
    auto& desktop = *scene->desktop;
    EXPECT_FALSE(desktop.windowManagerPresent());
    int notices = 0;
    auto subscription = desktop.onWindowManagerChanged([&] { ++notices; });

    const pid_t wm = scene->session->spawn({"openbox", "--sm-disable"});
    ASSERT_TRUE(scene->until([&] { return desktop.windowManagerPresent(); }));
    ASSERT_TRUE(scene->until([&] { return notices > 0; }));

    // The window manager quits: its check window goes, and with it the trust.
    const int before = notices;
    scene->session->stop(wm);
    ASSERT_TRUE(scene->until([&] { return notices > before; }));
    EXPECT_FALSE(desktop.windowManagerPresent());
}

// The window manager's window, read now: openbox's own check window, and none once it quits.
TEST(X11Desktop, TheWindowManagersWindowIsItsCheckWindowWhileItRuns) {
    XvfbSession::Options bare;
    bare.windowManager = false;
    START_OWN_SCENE(scene, bare);
    auto& desktop = *scene->desktop;
    EXPECT_EQ(desktop.windowManagerWindow(), std::nullopt);

    const pid_t wm = scene->session->spawn({"openbox", "--sm-disable"});
    ASSERT_TRUE(scene->until([&] { return desktop.windowManagerPresent(); }));
    const auto window = desktop.windowManagerWindow();
    ASSERT_TRUE(window);
    EXPECT_NE(*window, 0u);
    EXPECT_EQ(desktop.windowManagerName(), std::optional<std::string>("Openbox"));

    scene->session->stop(wm);
    EXPECT_TRUE(scene->until([&] { return !desktop.windowManagerWindow(); }));
}

// What the root says of the window manager, for our keys to wait for its own: told on the main
// queue as it changes, and read there without a wait. Openbox names its check window, then
// writes its client list; once it quits, no check window counts.
TEST(X11Desktop, TheRootsWordOnTheWindowManagerIsToldAsItChanges) {
    XvfbSession::Options bare;
    bare.windowManager = false;
    START_OWN_SCENE(scene, bare);
    auto& desktop = *scene->desktop;
    EXPECT_EQ(desktop.windowManagerSeen(), x11::X11Desktop::ManagerSeen{});
    int notices = 0;
    auto subscription = desktop.onWindowManagerSeenChanged([&] { ++notices; });

    const pid_t wm = scene->session->spawn({"openbox", "--sm-disable"});
    ASSERT_TRUE(scene->until([&] { return desktop.windowManagerPresent(); }));
    const auto window = desktop.windowManagerWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(scene->until([&] {
        return notices > 0 && desktop.windowManagerSeen() == x11::X11Desktop::ManagerSeen{static_cast<std::uint32_t>(*window), true};
    })) << "check " << desktop.windowManagerSeen().check << ", client list " << desktop.windowManagerSeen().clientList;

    const int before = notices;
    scene->session->stop(wm);
    EXPECT_TRUE(scene->until([&] { return notices > before && desktop.windowManagerSeen().check == 0; }));
}

// The current desktop as window managers write it: set the first time, written again with the
// same desktop by the next window manager to start, taken away by one that quits. Only a move to
// another desktop is told. Each step ends with a write of the work area, whose screens notice
// comes after any desktop notice of the step.
TEST(X11Desktop, OnlyAMoveToAnotherDesktopIsToldNotTheSameDesktopWrittenAgain) {
    XvfbSession::Options bare;
    bare.windowManager = false;
    START_OWN_SCENE(scene, bare);
    auto& desktop = *scene->desktop;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> own(scene->session->connect(), xcb_disconnect);
    xcb_connection_t* c = own.get();
    ASSERT_TRUE(c);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    DesktopReader look(c);
    const xcb_atom_t current = look.atom("_NET_CURRENT_DESKTOP"), workArea = look.atom("_NET_WORKAREA");
    int desktops = 0, screens = 0;
    auto spaceWatch = desktop.onSpaceChanged([&] { ++desktops; });
    auto screensWatch = desktop.onScreensChanged([&] { ++screens; });

    struct Step {
        const char* what;
        std::optional<std::uint32_t> desktop; // none: the property taken away
        int told;                             // the desktop notices after it, all told
    };
    const Step steps[] = {
        {"first set by a window manager", 0, 0},
        {"the same written again by the next one", 0, 0},
        {"taken away by one that quits", std::nullopt, 0},
        {"the same set by the one after it", 0, 0},
        {"another desktop", 1, 1},
        {"that one written again", 1, 1},
        {"the first one again", 0, 2},
    };
    const std::uint32_t area[] = {0, 0, 1920, 1080};
    for (const Step& step : steps) {
        if (step.desktop) xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, current, XCB_ATOM_CARDINAL, 32, 1, &*step.desktop);
        else xcb_delete_property(c, root, current);
        const int before = screens;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, workArea, XCB_ATOM_CARDINAL, 32, 4, area);
        roundTrip(c);
        ASSERT_TRUE(scene->until([&] { return screens > before; })) << step.what;
        EXPECT_EQ(desktops, step.told) << step.what;
    }
}

TEST(X11Desktop, ScreensLeaveOutDockStrutsAndNoticeTheChange) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    auto screens = desktop.screens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].frame, Rect(0, 0, 1920, 1080));
    // Without docks: the whole screen, less the window manager's own panel where it has one
    // (icewm's taskbar, fluxbox's toolbar).
    const Rect bare = screens[0].visibleFrame;
    EXPECT_TRUE(screens[0].frame.contains(bare)) << bare;
    if (scene->session->windowManager() == "openbox") {
        EXPECT_EQ(bare, screens[0].frame);
    }
    EXPECT_EQ(screens[0].topInset, 0);
    ASSERT_TRUE(screens[0].identifier);
    EXPECT_FALSE(screens[0].identifier->empty());

    int notices = 0;
    auto subscription = desktop.onScreensChanged([&] { ++notices; });
    ASSERT_TRUE(scene->session->openClient({"--type", "dock", "--geometry", "1920x40+0+1040", "--strut", "0,0,0,40"}));
    const Rect withBottom = bare.intersection(Rect(0, 0, 1920, 1040)).value_or(Rect{});
    ASSERT_TRUE(scene->until([&] { return desktop.screens()[0].visibleFrame == withBottom; })) << desktop.screens()[0].visibleFrame;
    EXPECT_TRUE(scene->until([&] { return notices > 0; }));

    ASSERT_TRUE(scene->session->openClient({"--type", "dock", "--geometry", "60x1040+0+0", "--strut", "60,0,0,0"}));
    const Rect withLeft = withBottom.intersection(Rect(60, 0, 1860, 1080)).value_or(Rect{});
    ASSERT_TRUE(scene->until([&] { return desktop.screens()[0].visibleFrame == withLeft; })) << desktop.screens()[0].visibleFrame;

    // A dock is no application window: not in the window list's layer 0, and no application.
    const auto list = desktop.onScreenWindows();
    ASSERT_TRUE(list);
    for (const auto& info : *list) EXPECT_NE(info.layer, 0) << "only docks are open";
    EXPECT_TRUE(desktop.running().empty());
}

TEST(X11Desktop, PointerIsReadAndWarpedInGlobalSpace) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    for (const Point p : {Point{500, 400}, Point{0, 0}, Point{1919, 1079}}) {
        desktop.warpPointer(p);
        EXPECT_EQ(desktop.pointer(), p);
    }
}

TEST(X11Desktop, ApplicationsComeFromTheProcessesOwningWindows) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    std::vector<RunningApp> launched, terminated, activated;
    auto s1 = desktop.onLaunched([&](const RunningApp& a) { launched.push_back(a); });
    auto s2 = desktop.onTerminated([&](const RunningApp& a) { terminated.push_back(a); });
    auto s3 = desktop.onActivated([&](const RunningApp& a) { activated.push_back(a); });
    // The window list as each notice of a change to it found it.
    std::vector<std::set<Pid>> told;
    auto s4 = desktop.onWindowsChanged([&] {
        std::set<Pid> owners;
        for (const auto& w : desktop.onScreenWindows().value_or(std::vector<WindowInfo>{}))
            if (w.ownerPid) owners.insert(static_cast<Pid>(*w.ownerPid));
        told.push_back(owners);
    });
    auto lastTold = [&](Pid pid) { return !told.empty() && told.back().contains(pid); };

    const auto withPid = scene->open({});
    ASSERT_TRUE(withPid);
    // Told once the window manager has made it active: the next window opened only then, so that
    // both activations are seen (the desktop tells the front application as it reads it, and one
    // that was in front for a moment between two reads is never told).
    ASSERT_TRUE(scene->until([&] { return !activated.empty() && activated.back().pid == withPid->pid; }))
        << activated.size() << " activated";
    // Without _NET_WM_PID the process comes from the X server's own knowledge of the client.
    const auto client = scene->session->openClient({"--no-pid", "--class", "probe,ProbeApp"});
    ASSERT_TRUE(client);
    const WindowRef noPid = x11::X11Desktop::windowRef(client->window);
    EXPECT_EQ(desktop.processOf(noPid), client->pid);

    ASSERT_TRUE(scene->until([&] { return launched.size() == 2 && activated.back().pid == client->pid; }))
        << launched.size() << " launched, " << activated.size() << " activated";
    EXPECT_EQ(launched[0].pid, withPid->pid);
    EXPECT_EQ(launched[1].pid, client->pid);
    EXPECT_EQ(activated.back().pid, client->pid);
    EXPECT_TRUE(scene->until([&] { return lastTold(withPid->pid) && lastTold(client->pid); }))
        << "no notice of the list with both windows in it";

    const auto app = desktop.runningApplication(client->pid);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->appId, "ProbeApp");
    EXPECT_EQ(app->name, "ProbeApp");
    EXPECT_TRUE(app->regular);
    EXPECT_FALSE(app->hidden);
    EXPECT_EQ(desktop.frontmost()->pid, client->pid);

    // Hidden and shown again, where the window manager minimizes windows at all.
    const auto noMinimizing = scene->noMinimizing();
    if (!noMinimizing) {
        EXPECT_TRUE(desktop.hide(client->pid));
        ASSERT_TRUE(scene->until([&] { return desktop.runningApplication(client->pid)->hidden; }));
        EXPECT_TRUE(desktop.activate(client->pid));
        ASSERT_TRUE(scene->until([&] { return !desktop.runningApplication(client->pid)->hidden; }));
    }

    scene->session->stop(client->pid);
    ASSERT_TRUE(scene->until([&] { return terminated.size() == 1; }));
    EXPECT_TRUE(scene->until([&] { return !lastTold(client->pid) && lastTold(withPid->pid); }))
        << "no notice of the list without the closed window";
    EXPECT_EQ(terminated[0].pid, client->pid);
    EXPECT_EQ(terminated[0].appId, "ProbeApp");
    EXPECT_FALSE(desktop.runningApplication(client->pid));
    EXPECT_FALSE(desktop.activate(client->pid));
    EXPECT_EQ(desktop.ownPid(), ::getpid());
    if (noMinimizing) GTEST_SKIP() << "hiding and showing not checked: " << *noMinimizing;
}

TEST(X11Desktop, AnXtermPutInTheLeftHalfKeepsItsLeftAndTopEdgesAndWholeCharacterCells) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    const pid_t pid = scene->session->spawnInFront({"xterm", "-geometry", "80x24+200+200"});
    ASSERT_GT(pid, 0);
    std::optional<WindowRef> window;
    ASSERT_TRUE(scene->until([&] {
        window = desktop.focusedWindowOf(pid);
        return window.has_value();
    }));
    ASSERT_TRUE(desktop.canResize(*window));
    const Rect usable = scene->usable();
    const Rect target(usable.x, usable.y, usable.width / 2, usable.height);
    desktop.resize(*window, target.size());
    desktop.move(*window, target.origin());
    desktop.resize(*window, target.size());
    // Read until the window manager has carried out the three writes: a loaded one may take
    // longer than the read's own wait for it.
    std::optional<Rect> got;
    scene->until([&] {
        got = desktop.frame(*window);
        return got && std::abs(got->x - target.x) <= 1 && std::abs(got->y - target.y) <= 1 && got->width > target.width - 10 &&
               got->height > target.height - 20;
    });
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->x, target.x, 1);
    EXPECT_NEAR(got->y, target.y, 1);
    // Character cells of xterm's default font are at most 10 by 20 pixels.
    EXPECT_LE(got->width, target.width);
    EXPECT_GT(got->width, target.width - 10);
    EXPECT_LE(got->height, target.height);
    EXPECT_GT(got->height, target.height - 20);
}

TEST(X11Desktop, AMaximizedWindowIsTakenOutOfMaximizedStateToBeMoved) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    if (scene->session->windowManager() == "i3") GTEST_SKIP() << "i3 does not maximize windows: it tiles them or makes them full screen";
    const auto w = scene->open({});
    ASSERT_TRUE(w);
    xcb_connection_t* c = scene->session->connect();
    ASSERT_NE(c, nullptr);
    DesktopReader look(c);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = static_cast<xcb_window_t>(w->window.id & 0xffffffffu);
    m.type = look.atom("_NET_WM_STATE");
    m.data.data32[0] = 1;
    m.data.data32[1] = look.atom("_NET_WM_STATE_MAXIMIZED_VERT");
    m.data.data32[2] = look.atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    m.data.data32[3] = 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Asked again until it holds: a window manager busy with a new window may pass over it.
    // Maximized, it spans the usable width (some window managers keep its borders off screen).
    std::optional<Rect> f;
    const bool maximized = scene->until([&] {
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(c);
        f = desktop.frame(w->window);
        return f && f->width >= scene->usable().width;
    });
    xcb_disconnect(c);
    ASSERT_TRUE(maximized) << f.value_or(Rect{});

    const Rect target(960, 0, 960, 540);
    desktop.resize(w->window, target.size());
    desktop.move(w->window, target.origin());
    desktop.resize(w->window, target.size());
    EXPECT_EQ(desktop.frame(w->window), target);
}

TEST(X11Desktop, AWindowIsReadWhereASlowWindowManagerPutsIt) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    const auto w = scene->open({});
    ASSERT_TRUE(w);
    // The window manager answers the write late, though well within the desktop's bound.
    const Rect target(0, 0, 960, 540);
    bool written = false;
    std::optional<Rect> got;
    {
        HeldWindowManager held(*scene->session, std::chrono::milliseconds(400));
        ASSERT_TRUE(held.held());
        written = desktop.setFrame(w->window, target);
        got = desktop.frame(w->window);
    }
    ASSERT_TRUE(written);
    EXPECT_EQ(got, target);
}

// On the thread kept free a write returns at once and so does the wait for its answer: the
// window manager's notices end it later, taken in between commands, with the frame it left. One
// held up beyond the bound ends unanswered, and the window manager's late answer is read after.
TEST(X11Desktop, OnTheThreadKeptFreeAWriteIsAnsweredLaterFromTheWindowManagersNotices) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    const auto w = scene->open({});
    ASSERT_TRUE(w);
    desktop.keepThisThreadFree();
    auto settle = [&](const Rect& target, double bound, std::chrono::milliseconds hold) {
        std::optional<bool> answered;
        {
            HeldWindowManager held(*scene->session, hold);
            EXPECT_TRUE(held.held());
            EXPECT_TRUE(desktop.setFrame(w->window, target));
            desktop.whenSettled(w->window, bound, [&](bool a) { answered = a; });
            EXPECT_FALSE(answered) << "told before the window manager could answer";
            EXPECT_TRUE(scene->until([&] {
                desktop.takeEvents();
                return answered.has_value();
            }));
        }
        return answered;
    };
    const Rect first(0, 0, 960, 540);
    EXPECT_EQ(settle(first, 1.0, std::chrono::milliseconds(300)), std::optional<bool>(true));
    EXPECT_EQ(desktop.frame(w->window), first);

    const Rect second(960, 0, 960, 540);
    EXPECT_EQ(settle(second, 0.2, std::chrono::milliseconds(800)), std::optional<bool>(false));
    EXPECT_TRUE(scene->until([&] {
        desktop.takeEvents();
        return desktop.frame(w->window) == second;
    })) << "the late answer is read";

    // Asked again for where it now is, nothing is written: that wait ends answered, not with the
    // last one's silence.
    EXPECT_TRUE(desktop.setFrame(w->window, second));
    std::optional<bool> again;
    desktop.whenSettled(w->window, 0.2, [&](bool a) { again = a; });
    EXPECT_TRUE(scene->until([&] {
        desktop.takeEvents();
        return again.has_value();
    }));
    EXPECT_EQ(again, std::optional<bool>(true));
}

// What a desktop asks of its main queue, counted; its posted work runs when the test says. Posted
// to from any thread, as the desktop's notice thread may.
class CountingQueue final : public MainQueue {
public:
    void post(Task task) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    TaskId after(double, Task task) override {
        std::lock_guard lock(mutex_);
        ++timersSet_;
        timers_.emplace(next_, std::move(task));
        return next_++;
    }
    void cancel(TaskId id) override {
        std::lock_guard lock(mutex_);
        if (timers_.erase(id)) ++timersCancelled_;
    }
    void runPosted() {
        std::vector<Task> due;
        {
            std::lock_guard lock(mutex_);
            due = std::exchange(posted_, {});
        }
        for (auto& task : due) task();
    }
    // Timers set and cancelled so far, and those waiting.
    std::tuple<int, int, std::size_t> timers() {
        std::lock_guard lock(mutex_);
        return {timersSet_, timersCancelled_, timers_.size()};
    }

private:
    std::mutex mutex_;
    std::vector<Task> posted_;
    std::map<TaskId, Task> timers_;
    TaskId next_ = 1;
    int timersSet_ = 0, timersCancelled_ = 0;
};

// The event loop takes in the desktop's events each time before it waits. While a settle on the
// thread kept free waits for the window manager, that leaves the settle's timer as it is when
// nothing new came: a timer cancelled and set again each time hands the loop work at once (a Qt
// timer goes by a posted deletion), and the loop turned without waiting until the window manager
// answered, taking the processor from the window manager it waited for. The settle still ends
// from the window manager's notices, and its timer goes with it.
TEST(X11Desktop, WhileASettleWaitsTakingInNothingNewLeavesItsTimerAsItIs) {
    START_SCENE(scene);
    const auto w = scene->open({});
    ASSERT_TRUE(w);
    CountingQueue queue;
    auto desktop = x11::X11Desktop::open(queue, scene->session->display(), &why);
    ASSERT_TRUE(desktop) << why;
    desktop->keepThisThreadFree();
    const Rect target(0, 0, 960, 540);
    ASSERT_NE(desktop->frame(w->window), target);
    std::optional<bool> answered;
    {
        HeldWindowManager held(*scene->session, std::chrono::milliseconds(300));
        ASSERT_TRUE(held.held());
        ASSERT_TRUE(desktop->setFrame(w->window, target));
        desktop->whenSettled(w->window, 1.0, [&](bool a) { answered = a; });
        queue.runPosted(); // the settle's first move-on, which sets its timer
        const auto [set, cancelled, waiting] = queue.timers();
        EXPECT_EQ(waiting, 1u);
        for (int i = 0; i < 20; ++i) desktop->takeEvents();
        EXPECT_FALSE(answered) << "the window manager is held";
        EXPECT_EQ(queue.timers(), std::make_tuple(set, cancelled, std::size_t{1})) << "the timer was set again";
        EXPECT_TRUE(scene->until([&] {
            desktop->takeEvents();
            return answered.has_value();
        }));
    }
    EXPECT_EQ(answered, std::optional<bool>(true));
    EXPECT_EQ(std::get<2>(queue.timers()), 0u) << "the settle's timer outlives it";
    EXPECT_EQ(desktop->frame(w->window), target);
}

// Openbox keeps a tenth of a window on screen when another client moves it: asked again for the
// same spot from the spot it was kept at, the window would stay, and nothing is sent; moved away
// meanwhile, it is asked again and kept at that spot again. Only a refusal makes the window
// manager answer a barrier (a frame-extents request) before it counts as its last word: a move
// carried out as asked is read back once the window manager reports it.
TEST(X11Desktop, AMoveTheWindowManagerRefusedIsNotAskedAgainFromWhereItLeftTheWindow) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    if (const auto& wm = scene->session->windowManager(); wm == "kwin" || wm == "i3")
        GTEST_SKIP() << wm << " lets another program move a window almost wholly off the screen: no move is refused";
    const auto w = scene->open({});
    ASSERT_TRUE(w);
    SentAsks messages(*scene->session, desktop);
    ASSERT_TRUE(messages.watching());
    // The move requests and the barriers sent to the window manager since the last call.
    auto asked = [&] { return messages.counted(); };

    const Point corner{1919, 1079};
    desktop.move(w->window, corner);
    const auto kept = desktop.frame(w->window);
    ASSERT_TRUE(kept);
    // Some window managers (fluxbox) put a window wherever another client asks, off screen too.
    if (kept->origin() == corner)
        GTEST_SKIP() << scene->session->windowManager() << " lets another client move a window off screen: it refuses no move";
    EXPECT_EQ(asked(), std::pair(1, 1));

    desktop.move(w->window, corner);
    EXPECT_EQ(desktop.frame(w->window), kept);
    EXPECT_EQ(asked(), std::pair(0, 0));

    desktop.move(w->window, Point{100, 100});
    ASSERT_EQ(desktop.frame(w->window)->origin(), (Point{100, 100}));
    // An accepted move is read back at the window manager's own report, with no barrier where the
    // report comes in the short while the read waits for it. One that comes later (mutter answers
    // at its next frame; on a loaded machine, any window manager may: xfwm4 did with the tests on
    // two cores) is followed by a barrier, a round trip more for the same frame.
    const auto accepted = asked();
    EXPECT_EQ(accepted.first, 1);
    EXPECT_LE(accepted.second, 1);
    desktop.move(w->window, corner);
    EXPECT_EQ(desktop.frame(w->window), kept);
    EXPECT_EQ(asked(), std::pair(1, 1));
}

// Every geometry ask carries a size: the client's own one when only the position changes (a
// window manager may take a missing size from its frame, as fluxbox does, which grew the window
// by its title bar and handle on every move), and beside fluxbox and i3, which give any size
// asked, whole size steps the application allows when the size changes.
TEST(X11Desktop, AMoveMessageCarriesTheClientsOwnSizeOrWholeSizeStepsOfIt) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    const auto client = scene->session->openClient({"--geometry", "400x300+100+100", "--inc", "7x13"});
    ASSERT_TRUE(client);
    const WindowRef w = x11::X11Desktop::windowRef(client->window);
    ASSERT_TRUE(scene->until([&] { return desktop.frame(w).has_value(); }));
    SentAsks messages(*scene->session, desktop);
    ASSERT_TRUE(messages.watching());
    // Closed however the test ends, before the shared desktop is put back.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> own(scene->session->connect(), xcb_disconnect);
    xcb_connection_t* c = own.get();
    ASSERT_NE(c, nullptr);
    auto clientSize = [&] {
        auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, client->window), nullptr);
        const Size size = g ? Size{double(g->width), double(g->height)} : Size{};
        std::free(g);
        return size;
    };

    struct Case {
        const char* what;
        std::optional<Point> position;
        std::optional<Size> size;
    };
    const Case cases[] = {
        {"moved", Point{200, 150}, std::nullopt},
        {"sized", std::nullopt, Size{613, 507}},
        {"moved and sized", Point{50, 60}, Size{555, 444}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const auto before = desktop.frame(w);
        ASSERT_TRUE(before);
        const Size own = clientSize();
        const Size decorations{before->width - own.width, before->height - own.height};
        messages.taken();
        if (k.size) desktop.resize(w, *k.size);
        if (k.position) desktop.move(w, *k.position);
        ASSERT_TRUE(desktop.frame(w));
        const auto sent = messages.taken();
        ASSERT_FALSE(sent.empty());
        const auto& m = sent.back();
        if (m.message) {
            EXPECT_EQ(m.flags & 0xc00u, 0xc00u) << "flags " << m.flags;
        }
        const Size asked = m.size;
        if (!k.size) {
            EXPECT_EQ(asked, own);
            continue;
        }
        const Size wanted{k.size->width - decorations.width, k.size->height - decorations.height};
        // Elsewhere the window manager applies the steps itself (or gives the size as asked):
        // the size message asks for the size as it stands.
        if (const auto& wm = scene->session->windowManager(); wm != "fluxbox" && wm != "i3") {
            EXPECT_EQ(sent.front().size, wanted);
            continue;
        }
        // Whole steps of 7 × 13 (no base size: from nothing), the largest within the size asked.
        EXPECT_EQ(std::fmod(asked.width, 7), 0) << asked;
        EXPECT_EQ(std::fmod(asked.height, 13), 0) << asked;
        EXPECT_TRUE(asked.width <= wanted.width && asked.width > wanted.width - 7) << asked << " for " << wanted;
        EXPECT_TRUE(asked.height <= wanted.height && asked.height > wanted.height - 13) << asked << " for " << wanted;
    }
}

// Openbox answers a move message only after a round trip of its own and a configure request on
// the window at once: beside it a window of north-west gravity is asked by configure request,
// where the request's position is the frame's. A window of another gravity, and every window
// beside the other window managers, is asked by message. Either way it lands where asked.
TEST(X11Desktop, BesideOpenboxAWindowOfNorthWestGravityIsAskedByConfigureRequest) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    const bool openbox = scene->session->windowManager() == "openbox";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool request;
    };
    const Case cases[] = {
        {"no gravity given", {}, openbox},
        {"north-west gravity", {"--gravity", "1"}, openbox},
        {"static gravity", {"--gravity", "10"}, false},
        {"south-east gravity", {"--gravity", "9"}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> args{"--geometry", "400x300+100+100"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        const auto client = scene->session->openClient(args);
        ASSERT_TRUE(client);
        const WindowRef w = x11::X11Desktop::windowRef(client->window);
        ASSERT_TRUE(scene->until([&] { return desktop.frame(w).has_value(); }));
        SentAsks messages(*scene->session, desktop);
        ASSERT_TRUE(messages.watching());
        const Rect target(240, 120, 500, 400);
        ASSERT_TRUE(desktop.setFrame(w, target));
        EXPECT_EQ(desktop.frame(w), target);
        const auto sent = messages.taken();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].window, client->window);
        EXPECT_EQ(sent[0].message, !k.request);
        scene->session->stop(client->pid);
    }
}

// A kept window that changes between commands is asked for again as the change is taken in, and
// the next read finds it without a wait; a change made after that question (its answer is
// outdated) or not taken in yet is never missed.
// A client window whose type another client changes, and the kind the desktop reads of it.
class RetypedWindow {
public:
    RetypedWindow(XvfbSession& session, x11::X11Desktop& desktop) : desktop_(desktop), c_(session.connect()) {
        if (auto w = session.openClient({"--geometry", "400x300+500+300"})) window_ = w->window;
    }
    ~RetypedWindow() {
        if (c_) xcb_disconnect(c_);
    }
    bool opened() const { return c_ && window_; }
    void setType(const char* type) {
        const xcb_atom_t value = atom(type);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &value);
        // Answered once the server has made the change and told the desktop's connection of it.
        roundTrip(c_);
    }
    std::optional<WindowKind> kind() { return desktop_.kind(x11::X11Desktop::windowRef(window_)); }

private:
    xcb_atom_t atom(const char* name) {
        auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    x11::X11Desktop& desktop_;
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
};

TEST(X11Desktop, AKeptWindowChangedBetweenCommandsIsReadAheadAndNoLaterChangeIsMissed) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    RetypedWindow w(*scene->session, desktop);
    ASSERT_TRUE(w.opened());
    // Between commands: the window manager has done what it does about the change (metacity
    // writes the window's state anew for its new type, a little after the type's notice), and
    // what it all changed is taken in and asked for again.
    auto betweenCommands = [&] {
        const pid_t wm = scene->session->windowManagerProcess();
        return (!wm || comesToRest(wm, 30.0)) && scene->until([&] { return desktop.takeEvents(); });
    };
    ASSERT_EQ(w.kind(), WindowKind::normal); // kept from here on

    w.setType("_NET_WM_WINDOW_TYPE_DIALOG");
    ASSERT_TRUE(betweenCommands()) << "the window manager never came to rest, or the events never came";
    auto trips = desktop.roundTrips();
    EXPECT_EQ(w.kind(), WindowKind::dialog);
    EXPECT_EQ(desktop.roundTrips() - trips, 0u) << "read ahead between commands";

    // Asked again, then changed once more before the answer is taken in: that answer is dropped.
    w.setType("_NET_WM_WINDOW_TYPE_UTILITY");
    desktop.takeEvents();
    w.setType("_NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_EQ(w.kind(), WindowKind::normal);
    // Changed with nothing taken in since: the read takes the change in and asks once (twice
    // where the window manager refits the frame for the new type meanwhile, as marco does).
    w.setType("_NET_WM_WINDOW_TYPE_DIALOG");
    trips = desktop.roundTrips();
    EXPECT_EQ(w.kind(), WindowKind::dialog);
    EXPECT_GE(desktop.roundTrips() - trips, 1u);
    EXPECT_LE(desktop.roundTrips() - trips, 2u);
}

// Within one command the server's reports are looked for once, at its first read: a change made
// before the command began is seen, one made after that read waits for the next command.
TEST(X11Desktop, ACommandTakesInWhatChangedBeforeItBeganAndLeavesWhatCameAfterToTheNext) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    RetypedWindow w(*scene->session, desktop);
    ASSERT_TRUE(w.opened());
    ASSERT_EQ(w.kind(), WindowKind::normal); // kept from here on

    w.setType("_NET_WM_WINDOW_TYPE_DIALOG");
    {
        x11::X11Desktop::OneCommand command(desktop);
        EXPECT_EQ(w.kind(), WindowKind::dialog);
        w.setType("_NET_WM_WINDOW_TYPE_UTILITY");
        EXPECT_EQ(w.kind(), WindowKind::dialog);
        {
            x11::X11Desktop::OneCommand within(desktop); // nested: still the same command
            EXPECT_EQ(w.kind(), WindowKind::dialog);
        }
        EXPECT_EQ(w.kind(), WindowKind::dialog);
    }
    EXPECT_EQ(w.kind(), WindowKind::utility);
    {
        x11::X11Desktop::OneCommand next(desktop);
        w.setType("_NET_WM_WINDOW_TYPE_DIALOG");
        EXPECT_EQ(w.kind(), WindowKind::dialog);
    }
}

TEST(X11Desktop, KillingTheWindowBetweenReadAndWriteIsNoCrash) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    const auto w = scene->open({});
    ASSERT_TRUE(w);
    ASSERT_TRUE(desktop.frame(w->window));
    ::kill(w->pid, SIGKILL);
    // No waiting: the writes race the window's end.
    desktop.resize(w->window, Size{960, 1080});
    desktop.move(w->window, Point{0, 0});
    desktop.raise(w->window);
    desktop.setFullScreen(w->window, true);
    ASSERT_TRUE(scene->until([&] { return !desktop.frame(w->window); }));
    EXPECT_FALSE(desktop.canMove(w->window));
    EXPECT_FALSE(desktop.focusedWindowOf(w->pid));
}

TEST(X11Desktop, WindowsMayBeReadAndWrittenFromAnotherThread) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    const auto w = scene->open({});
    ASSERT_TRUE(w);
    std::optional<Rect> fromThread;
    std::thread worker([&] {
        desktop.move(w->window, Point{40, 30});
        fromThread = desktop.frame(w->window);
    });
    worker.join();
    ASSERT_TRUE(fromThread);
    EXPECT_EQ(fromThread->origin(), (Point{40, 30}));
    EXPECT_EQ(desktop.frame(w->window), fromThread);
}

TEST(X11Desktop, ReduceMotionFollowsTheSettingsDaemonsAnimationSwitch) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    EXPECT_FALSE(desktop.reduceMotion()) << "no settings daemon";
    {
        SettingsDaemon daemon(*scene->session, {{"Gtk/EnableAnimations", 0}});
        ASSERT_TRUE(daemon.running());
        EXPECT_TRUE(desktop.reduceMotion());
    }
    EXPECT_TRUE(scene->until([&] { return !desktop.reduceMotion(); })) << "the daemon went";
}

// What the settings daemon publishes is read once; its change notices (a new owner of the
// selection, a new value of its property, its end) bring in the new values, and until one comes
// a read asks the server nothing.
TEST(X11Desktop, TheSettingsDaemonsValuesAreReadOnceAndKeptCurrentByItsChangeNotices) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    auto asksNothing = [&] {
        const auto trips = desktop.roundTrips();
        for (int i = 0; i < 3; ++i) {
            desktop.reduceMotion();
            desktop.doubleClick();
            desktop.themeName();
        }
        return desktop.roundTrips() == trips;
    };
    EXPECT_FALSE(desktop.reduceMotion()) << "no settings daemon";
    EXPECT_TRUE(asksNothing()) << "no settings daemon";
    {
        SettingsDaemon daemon(*scene->session, {{"Gtk/EnableAnimations", 0}, {"Net/DoubleClickTime", 250}});
        ASSERT_TRUE(daemon.running());
        EXPECT_TRUE(scene->until([&] { return desktop.reduceMotion(); })) << "a daemon came";
        EXPECT_TRUE(asksNothing()) << "a daemon came";
        daemon.publish({{"Gtk/EnableAnimations", 1}, {"Net/DoubleClickTime", 250}});
        EXPECT_TRUE(scene->until([&] { return !desktop.reduceMotion(); })) << "animations on";
        EXPECT_EQ(desktop.doubleClick().first, 0.25);
        EXPECT_TRUE(asksNothing()) << "animations on";
    }
    EXPECT_TRUE(scene->until([&] { return desktop.doubleClick().first == 0.4; })) << "the daemon went";
    EXPECT_TRUE(asksNothing()) << "the daemon went";
}

// The time and distance within which a second press of the left button makes a double-click.
TEST(X11Desktop, TheDoubleClickTimeAndDistanceAreTheSettingsDaemonsElseTheDefaults) {
    START_SCENE(scene);
    auto& desktop = *scene->desktop;
    EXPECT_EQ(desktop.doubleClick(), (std::pair{0.4, 5.0})) << "no settings daemon";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::int32_t>> published;
        std::pair<double, double> read;
    };
    const Case cases[] = {
        {"both published", {{"Gtk/CursorBlink", 1}, {"Net/DoubleClickTime", 250}, {"Net/DoubleClickDistance", 8}}, {0.25, 8.0}},
        {"the time only", {{"Net/DoubleClickTime", 600}}, {0.6, 5.0}},
        {"no time and a distance below none", {{"Net/DoubleClickTime", 0}, {"Net/DoubleClickDistance", -1}}, {0.4, 5.0}},
        {"a distance of none", {{"Net/DoubleClickDistance", 0}}, {0.4, 0.0}},
    };
    for (const Case& c : cases) {
        SettingsDaemon daemon(*scene->session, c.published);
        ASSERT_TRUE(daemon.running()) << c.name;
        EXPECT_EQ(desktop.doubleClick(), c.read) << c.name;
    }
}

} // namespace
} // namespace platform::testing
