// Dragging to an edge, bound buttons and title-bar double-clicks over the real desktop (Xvfb and
// openbox), with the pointer and keys driven through XTest.

#include "../RecordingPreview.h"
#include "DesktopReader.h"
#include "HeldWindowManager.h"
#include "SharedSession.h"
#include "XTestInput.h"
#include "XvfbSession.h"
#include "ModelScene.h"
#include "fenro/app/watchers/ClickTap.h"
#include "fenro/app/watchers/DragWatch.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/watchers/PointerWatch.h"
#include "fenro/windows/Screens.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimHotKeyService.h"
#include "platform/qt/SteadyClock.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Input.h"
#include "platform/x11/X11Keyboard.h"
#include "wendrix/basics/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using platform::testing::HeldWindowManager;
using platform::testing::SharedSession;
using platform::testing::XTestInput;
using platform::testing::XvfbSession;
using wendrix::Rect;
using Mods = wendrix::Shortcut::Modifiers;

// The controller, the drag watcher and the click tap in this process over the private desktop,
// with an xterm in front: a new one for each test, at the same place.
class MouseOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        session = SharedSession::take(&why);
        if (!session) GTEST_SKIP() << why;
        desktop = platform::x11::X11Desktop::open(queue, session->display(), &why);
        ASSERT_TRUE(desktop) << why;
        platform::x11::X11Input::Options options;
        options.display = session->display();
        options.rootOrigin = [this] { return desktop->rootOrigin(); };
        // A desktop's double-click time of a second: long enough that a double-click's second
        // press can wait for a loaded window manager to be done with the first.
        options.doubleClickTime = doubleClickTime;
        input = platform::x11::X11Input::open(clock, options, &why);
        ASSERT_TRUE(input) << why;
        x = session->connect();
        fake.emplace(x);
        keyboard = platform::x11::X11Keyboard::read(x);
        previousSink = wendrix::Log::setSink([this](std::string_view, std::string_view, std::string_view line) {
            std::lock_guard lock(mutex);
            lines.emplace_back(line);
        });

        folder = std::filesystem::temp_directory_path() / ("fenro-x11-mouse-" + std::to_string(::getpid()));
        model = fenro::sceneModel(fenro::sceneContext(folder, defaults),
                                  fenro::FenroModel::Services(fenro::WindowLayer{*desktop, *desktop, *desktop, noOwnWindows, clock},
                                                              *desktop, *desktop, queue, hotKeys));
        model->start();
        dragWatch = std::make_unique<fenro::DragWatch>(*input, preview, queue, clock);
        clickTap = std::make_unique<fenro::ClickTap>(*input, queue);
        dragWatch->setModel(model.get());
        clickTap->setModel(model.get());

        // Its first line has a word from the start, and once that line is on the xterm's screen
        // its title says so (the xterm reads what its program writes in order): a shell's prompt
        // comes later on a loaded machine, and a double-click on an empty line selects nothing.
        // Its double-click time is a second, not a quarter: on a loaded machine the server can
        // get to a test's second click that much later than to its first.
        session->spawnInFront({"xterm", "-geometry", "80x24+300+200", "-xrm", "XTerm*multiClickTime: 1000", "-e", "sh", "-c",
                               "printf 'fenro xterm\\n\\033]2;" + std::string(textShown) + "\\007'; exec cat"});
        ASSERT_TRUE(XvfbSession::waitFor([&] { return front().has_value(); }, 20.0)) << "no xterm (is it installed?)";
        xterm = *front();
        visible = fenro::Screens::displays(*desktop).at(0).visible;
        // Beside mutter a press on the title bar of a window that has only just appeared starts
        // no move (seen for up to about a second): the window is given that time before a test
        // presses on it.
        if (session->windowManager() == "mutter") pump(1.0);
    }
    void TearDown() override {
        clickTap.reset();
        dragWatch.reset();
        model.reset();
        input.reset();
        if (desktop) wendrix::Log::setSink(previousSink);
        desktop.reset();
        keyboard.reset();
        fake.reset();
        if (x) xcb_disconnect(x);
        x = nullptr;
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
        // The xterm and any other client the test opened are stopped with it.
        SharedSession::giveBack(session);
    }

    std::optional<fenro::AppWindow> front() {
        const auto app = desktop->frontmost();
        if (!app) return std::nullopt;
        const auto w = fenro::WindowMover::front(fenro::WindowLayer{*desktop, *desktop, *desktop, noOwnWindows, clock}, app->pid);
        if (const auto* window = std::get_if<fenro::AppWindow>(&w)) return *window;
        return std::nullopt;
    }
    // Puts the window into `f` for the next case (this thread waits for each step in turn).
    void putBack(const fenro::AppWindow& window, const Rect& f) {
        fenro::WindowMover::place(fenro::WindowLayer{*desktop, *desktop, *desktop, noOwnWindows, clock}, window, f, visible,
                                  [](std::optional<Rect>) {});
    }
    // Waits (the event loop running) until the xterm fills the left half; `now` is its frame last read.
    bool comesToFillTheLeftHalf(Rect& now) {
        return XvfbSession::waitFor([&] {
            pump(0.01);
            now = frame();
            return fillsLeftHalf(now);
        }, 10.0);
    }
    Rect frame() {
        return fenro::WindowMover::frame(fenro::WindowLayer{*desktop, *desktop, *desktop, noOwnWindows, clock}, xterm).value_or(Rect{});
    }
    // Runs the event loop's share for a while: input, then the main queue.
    // The queue's timers run by the clock, as on the program's own event loop.
    void pump(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            input->dispatch();
            const auto now = std::chrono::steady_clock::now();
            queue.advance(std::chrono::duration<double>(now - pumped).count());
            pumped = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < until);
    }
    std::chrono::steady_clock::time_point pumped = std::chrono::steady_clock::now();
    // The xterm's frame is the left half of the visible frame: its left edge within 2 points, and
    // short of the half by less than one character cell where the xterm keeps its size to whole
    // cells (the window manager then centres it in the height it was given).
    bool fillsLeftHalf(const Rect& f) const {
        return std::abs(f.x - visible.x) <= 2 && f.y >= visible.y - 2 && f.maxY() <= visible.maxY() + 2 &&
               f.width <= visible.width / 2 + 2 && f.width > visible.width / 2 - 12 && f.height > visible.height - 20;
    }
    std::string text(const Rect& f) const {
        return std::to_string(f.x) + "," + std::to_string(f.y) + " " + std::to_string(f.width) + "x" + std::to_string(f.height);
    }
    std::string log() {
        std::lock_guard lock(mutex);
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
    // The names of the xterm's window states (_NET_WM_STATE).
    std::vector<std::string> states() {
        const char* name = "_NET_WM_STATE";
        auto* a = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, static_cast<xcb_window_t>(xterm.ref.id & 0xffffffff),
                                                             a ? a->atom : 0, XCB_ATOM_ATOM, 0, 64), nullptr);
        std::vector<std::string> names;
        if (r) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) {
                auto* n = xcb_get_atom_name_reply(x, xcb_get_atom_name(x, atoms[i]), nullptr);
                if (n) names.emplace_back(xcb_get_atom_name_name(n), xcb_get_atom_name_name_length(n));
                std::free(n);
            }
        }
        std::free(a);
        std::free(r);
        return names;
    }
    // The xterm's title.
    std::string title() { return platform::testing::DesktopReader(x).name(static_cast<xcb_window_t>(xterm.ref.id & 0xffffffff)); }
    static constexpr const char* textShown = "fenro xterm: text shown";
    std::uint8_t keycode(std::uint32_t keysym) { return keyboard->keycodeForKeysym(keysym).value_or(0); }
    // Why the xterm cannot be dragged by its title bar here: its frame as read has nothing
    // above the window (KWin without a decoration theme installed gives it none); nothing where
    // it has a title bar.
    std::optional<std::string> noTitleBar() {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        auto* at = xcb_translate_coordinates_reply(
            x, xcb_translate_coordinates(x, static_cast<xcb_window_t>(xterm.ref.id & 0xffffffff), root, 0, 0), nullptr);
        const auto o = desktop->rootOrigin();
        const bool none = !at || at->dst_y - o.y <= frame().y;
        std::free(at);
        if (!none) return std::nullopt;
        return session->windowManager() + " gave the xterm no title bar (no decoration theme installed)";
    }
    // Presses the left button at root (px, py), moves by (dx, dy) in relative steps of at most 20
    // points with the event loop running between them, and lets go.
    void drag(int px, int py, int dx, int dy) {
        fake->moveTo(px, py);
        pump(0.05);
        fake->button(1, true);
        pump(0.05);
        const int steps = std::max(std::abs(dx), std::abs(dy)) / 20 + 1;
        for (int i = 0; i < steps; ++i) {
            fake->moveBy(dx * (i + 1) / steps - dx * i / steps, dy * (i + 1) / steps - dy * i / steps);
            pump(0.03);
        }
        pump(0.1);
    }

    static constexpr double doubleClickTime = 1.0;

    // The program's tests share one desktop (see SharedSession).
    std::shared_ptr<XvfbSession> session;
    platform::SimClock simClock;
    platform::SimMainQueue queue{simClock};
    platform::qt::SteadyClock clock;
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    std::unique_ptr<platform::x11::X11Input> input;
    xcb_connection_t* x = nullptr;
    std::optional<XTestInput> fake;
    std::unique_ptr<platform::x11::X11Keyboard> keyboard;
    platform::SimDesktop noOwnWindows;
    platform::SimHotKeyService keys;
    wendrix::HotKeys hotKeys{&keys};
    std::shared_ptr<platform::SimDefaults> defaults = std::make_shared<platform::SimDefaults>();
    std::filesystem::path folder;
    std::unique_ptr<fenro::FenroModel> model;
    fenro::testing::RecordingPreview preview;
    std::unique_ptr<fenro::DragWatch> dragWatch;
    std::unique_ptr<fenro::ClickTap> clickTap;
    fenro::AppWindow xterm;
    Rect visible;
    std::mutex mutex;
    std::vector<std::string> lines;
    wendrix::Log::Sink previousSink;
};

TEST_F(MouseOnX11, AnXtermDraggedByItsTitleBarToTheLeftEdgeFillsTheLeftHalf) {
    if (const auto why = noTitleBar()) GTEST_SKIP() << *why;
    model->change([](fenro::FenroSettings& s) { s.drag.on = true; });
    dragWatch->setEnabled(true);
    // Dropped once with the window manager answering at once, then with it held up as the drop is
    // written (as a loaded machine does while its move ends): the xterm fills the half both times.
    for (const bool slow : {false, true}) {
        const Rect f = frame();
        const auto o = desktop->rootOrigin();
        const int px = static_cast<int>(f.x + f.width / 2 + o.x), py = static_cast<int>(f.y + 8 + o.y);
        drag(px, py, static_cast<int>(o.x) - px, static_cast<int>(visible.y + visible.height / 2 + o.y) - py);
        // A loaded window manager may carry the xterm to the edge after the pointer has stopped
        // there: the preview shows once the program has read the xterm's frame there.
        XvfbSession::waitFor([&] {
            pump(0.01);
            return !preview.shows.empty() && fillsLeftHalf(preview.shows.back().frame);
        }, 10.0);
        ASSERT_FALSE(preview.shows.empty()) << log();
        EXPECT_TRUE(fillsLeftHalf(preview.shows.back().frame)) << text(preview.shows.back().frame);
        std::optional<HeldWindowManager> held;
        if (slow) held.emplace(*session, std::chrono::milliseconds(400));
        fake->button(1, false);
        Rect now;
        EXPECT_TRUE(comesToFillTheLeftHalf(now)) << "held up " << slow << ": " << text(now) << " in " << text(visible) << "\n" << log();
        held.reset();
        // The line comes once the drop's frame is read back, which may be after the move.
        EXPECT_TRUE(XvfbSession::waitFor([&] {
            pump(0.01);
            return log().find("drop left leftHalf: ") != std::string::npos;
        }, 10.0)) << log();
        // Back where it started for the next drag.
        putBack(xterm, f);
        pump(0.1);
    }
}

// The program held up for the whole of a drag, as a busy machine holds its main thread: it gets
// to the press and the pointer's steps only once the window manager has carried the xterm to the
// left edge and the pointer has stopped there. The drag is taken all the same: the preview shows
// the left half and the release puts the xterm there.
TEST_F(MouseOnX11, AnXtermDraggedToTheLeftEdgeWhileTheProgramIsHeldUpStillFillsTheLeftHalf) {
    if (const auto why = noTitleBar()) GTEST_SKIP() << *why;
    model->change([](fenro::FenroSettings& s) { s.drag.on = true; });
    dragWatch->setEnabled(true);
    const Rect f = frame();
    const auto o = desktop->rootOrigin();
    const int px = static_cast<int>(f.x + f.width / 2 + o.x), py = static_cast<int>(f.y + 8 + o.y);
    const int dx = static_cast<int>(o.x) - px, dy = static_cast<int>(visible.y + visible.height / 2 + o.y) - py;
    fake->moveTo(px, py);
    pump(0.05);
    // From the press on, nothing of the program runs until the window manager has done its part.
    fake->button(1, true);
    const int steps = std::max(std::abs(dx), std::abs(dy)) / 20 + 1;
    // At a hand's pace, as `drag` goes: a window manager may pass over a jump of the pointer.
    for (int i = 0; i < steps; ++i) {
        fake->moveBy(dx * (i + 1) / steps - dx * i / steps, dy * (i + 1) / steps - dy * i / steps);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    Rect carried;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        carried = frame();
        return carried.x - f.x < dx / 2.0;
    }, 10.0)) << "the window manager did not move the xterm with the pointer: " << text(carried);
    EXPECT_TRUE(preview.shows.empty());
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        pump(0.01);
        return !preview.shows.empty();
    }, 10.0)) << "no preview once the program got to the drag, the xterm at " << text(frame()) << "\n" << log();
    if (!preview.shows.empty()) {
        EXPECT_TRUE(fillsLeftHalf(preview.shows.back().frame)) << text(preview.shows.back().frame);
    }
    fake->button(1, false);
    Rect now;
    EXPECT_TRUE(comesToFillTheLeftHalf(now)) << text(now) << " in " << text(visible) << "\n" << log();
}

TEST_F(MouseOnX11, WithTheGuardOnTheDraggedPointerStopsOneBelowTheTopEdge) {
    if (const auto why = noTitleBar()) GTEST_SKIP() << *why;
    model->change([](fenro::FenroSettings& s) {
        s.drag.on = true;
        s.drag.topEdgeGuard = true;
    });
    dragWatch->setEnabled(true);
    ASSERT_TRUE(dragWatch->setGuard(true));
    const Rect f = frame();
    const auto o = desktop->rootOrigin();
    const int px = static_cast<int>(f.x + f.width / 2 + o.x), py = static_cast<int>(f.y + 8 + o.y);
    drag(px, py, 0, 100);
    ASSERT_EQ(dragWatch->tracker().phase(), fenro::DragTracker::Phase::moving) << log();
    fake->moveBy(0, -2000);
    pump(0.05);
    EXPECT_EQ(fake->pointer().y, 1);
    fake->button(1, false);
    // The release heard (on a loaded machine the button thread's reading of it may take a while).
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        pump(0.01);
        return dragWatch->tracker().phase() == fenro::DragTracker::Phase::idle;
    }, 10.0));
    // Without a window moving, the top edge is open again once the server has taken the barrier's
    // removal (sent on the program's connection; the pointer moves on the test's own, which the
    // server may serve first).
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        pump(0.01);
        return input->lettingGoDone();
    }, 10.0));
    fake->moveBy(0, -50);
    EXPECT_EQ(fake->pointer().y, 0);
}

TEST_F(MouseOnX11, ABoundButtonWithSuperRunsItsCommandAndTheWindowNeverSeesIt) {
    const auto client = session->openClient({"--geometry", "400x300+600+300", "--report-buttons"});
    ASSERT_TRUE(client);
    model->change([](fenro::FenroSettings& s) {
        s.triggers.mouseOn = true;
        s.triggers.mouse = {fenro::MouseBinding{3, Mods::command, fenro::Command::leftHalf}};
    });
    ASSERT_TRUE(clickTap->setEnabled(true));
    const auto o = desktop->rootOrigin();
    const char* property = "_FENRO_TEST_BUTTONS";
    auto buttons = [&] {
        auto* a = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(property)), property), nullptr);
        auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, client->window, a ? a->atom : 0, XCB_ATOM_STRING, 0, 1024), nullptr);
        std::string t = r ? std::string(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r)) : "";
        std::free(a);
        std::free(r);
        return t;
    };
    // The client is the front window before the click (some window managers, fluxbox among them,
    // activate a new window a moment after they map it).
    const platform::WindowRef clientWindow = platform::x11::X11Desktop::windowRef(client->window);
    std::optional<fenro::AppWindow> window;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        pump(0.01);
        window = front();
        return window && window->ref == clientWindow;
    }, 10.0)) << "the new client never came to the front";
    for (bool numLock : {false, true}) {
        if (numLock) {
            fake->key(keycode(0xff7f), true);
            fake->key(keycode(0xff7f), false);
        }
        fake->moveTo(static_cast<int>(800 + o.x), static_cast<int>(450 + o.y));
        fake->key(keycode(0xffeb), true);  // Super_L
        fake->button(8, true);
        fake->button(8, false);
        fake->key(keycode(0xffeb), false);
        Rect now;
        EXPECT_TRUE(XvfbSession::waitFor([&] {
            pump(0.01);
            now = fenro::WindowMover::frame(fenro::WindowLayer{*desktop, *desktop, *desktop, noOwnWindows, clock}, *window)
                      .value_or(Rect{});
            return std::abs(now.x - visible.x) <= 2 && std::abs(now.width - visible.width / 2) <= 2;
        }, 10.0)) << "num lock " << numLock << ": " << text(now) << "\n" << log();
        EXPECT_EQ(buttons(), "") << "num lock " << numLock;
        putBack(*window, Rect{600, 300, 400, 300});
    }
}

TEST_F(MouseOnX11, ATitleBarDoubleClickRunsTheTitleBarCommandInPlaceOfMaximizing) {
    model->change([](fenro::FenroSettings& s) {
        s.triggers.titleBarOn = true;
        s.triggers.titleBarCommand = fenro::Command::leftHalf;
    });
    ASSERT_TRUE(clickTap->setEnabled(true));
    const Rect f = frame();
    const auto o = desktop->rootOrigin();
    // Double-clicked once with the window manager held up while the command runs, as on a loaded
    // machine (the window found under the pointer is still read where the window manager puts
    // it), then with it answering at once: the xterm fills the left half both times.
    for (const bool slow : {true, false}) {
        if (!slow && session->windowManager() == "xfwm4")
            GTEST_SKIP() << "xfwm4 holds the pointer for its own double-click time after a press on a title bar, so "
                            "the second press never reaches the button grab and xfwm4 maximizes the window";
        fake->moveTo(static_cast<int>(f.x + f.width / 2 + o.x), static_cast<int>(f.y + 8 + o.y));
        const std::size_t logged = log().size();
        {
            std::optional<HeldWindowManager> held;
            if (slow) {
                held.emplace(*session, std::chrono::milliseconds(400));
                ASSERT_TRUE(held->held());
            }
            for (int i = 0; i < 2; ++i) {
                // Answering at once, the window manager is done with the first click before the
                // second (see XTestInput::pointerFree): metacity would take the second press for
                // its own. Held up, the second press comes while it is held, as it is to.
                if (i == 1 && !slow) XvfbSession::waitFor([&] {
                    pump(0.005);
                    return fake->pointerFree();
                }, XTestInput::secondPressWait(doubleClickTime));
                fake->button(1, true);
                fake->button(1, false);
                pump(0.03);
            }
        }
        // The title-bar command ran on the xterm: it fills the left half.
        Rect now;
        EXPECT_TRUE(comesToFillTheLeftHalf(now)) << "held up " << slow << ": " << text(now) << "\n" << log();
        EXPECT_NE(log().find("leftHalf: {{300, 200}", logged), std::string::npos) << "held up " << slow << ": " << log();
        // The window manager's own double-click maximizes: the window would be as wide as the
        // visible frame, and maximized.
        pump(0.3);
        now = frame();
        EXPECT_LT(now.width, visible.width / 2 + 2) << "held up " << slow << ": " << text(now);
        for (const auto& n : states()) EXPECT_EQ(n.find("MAXIMIZED"), std::string::npos) << "held up " << slow << ": " << n;
        if (slow) {
            // Back where it started, and past the double-click time, for the next double-click.
            putBack(xterm, f);
            pump(doubleClickTime);
        }
    }
}

// The title strip is the window manager's frame above the window, not a fixed height: a
// double-click on the xterm's first line of text, just below the title bar, is the xterm's own
// (it selects the word there) and runs no title-bar command.
TEST_F(MouseOnX11, ADoubleClickOnTheXtermsFirstLineReachesTheXtermNotTheTitleBarCommand) {
    if (const auto why = noTitleBar()) GTEST_SKIP() << *why;
    model->change([](fenro::FenroSettings& s) {
        s.triggers.titleBarOn = true;
        s.triggers.titleBarCommand = fenro::Command::leftHalf;
    });
    ASSERT_TRUE(clickTap->setEnabled(true));
    const Rect f = frame();
    const auto o = desktop->rootOrigin();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    auto* at = xcb_translate_coordinates_reply(
        x, xcb_translate_coordinates(x, static_cast<xcb_window_t>(xterm.ref.id & 0xffffffff), root, 0, 0), nullptr);
    ASSERT_NE(at, nullptr);
    const int clientTop = at->dst_y;
    std::free(at);
    // Beside openbox the press lands within the 28 points a fixed strip took, where it was the
    // title-bar command's; beside window managers with taller title bars it lies below them.
    const int pressY = clientTop + 4;
    const auto primaryOwner = [this] {
        auto* r = xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, XCB_ATOM_PRIMARY), nullptr);
        const xcb_window_t owner = r ? r->owner : 0;
        std::free(r);
        return owner;
    };
    ASSERT_EQ(primaryOwner(), 0u);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return title() == textShown; }, 10.0)) << "the xterm shows no text: its title is " << title();
    // The first line's first word, past the xterm's inner border.
    fake->moveTo(static_cast<int>(f.x + 12 + o.x), pressY);
    pump(0.1);
    const std::size_t logged = log().size();
    // The two clicks go out one after the other, as a hand's do: the server stamps each with its
    // time as it gets to it, and the xterm counts a double-click only within its double-click time,
    // so nothing of this test's own runs between them. The second waits only for the window
    // manager to be done with the first (at most a fifth of a second; see XTestInput::pointerFree).
    for (int i = 0; i < 2; ++i) {
        if (i == 1) XvfbSession::waitFor([&] { return fake->pointerFree(); }, 0.2);
        fake->button(1, true);
        fake->button(1, false);
    }
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        pump(0.01);
        return primaryOwner() != 0;
    }, 5.0)) << "the xterm selected nothing: the double-click did not reach it";
    pump(0.3);
    EXPECT_EQ(log().find("leftHalf:", logged), std::string::npos) << log();
    EXPECT_EQ(text(frame()), text(f)) << "the xterm stays where it was";
}

TEST_F(MouseOnX11, HoldingTheMoveKeysMovesTheXtermWithThePointer) {
    fenro::PointerWatch pointer(fenro::PointerWatch::Services{fenro::WindowLayer{*desktop, *desktop, *desktop, noOwnWindows, clock},
                                                              *desktop, queue, *input, preview});
    pointer.setModel(model.get());
    model->change([](fenro::FenroSettings& s) { s.pointer.moveOn = true; });
    pointer.update(model->settings().pointer, false);
    // The event loop's share, with the main queue's time moving on as the real time does.
    const auto run = [&](double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            input->dispatch();
            queue.advance(0.005);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < until);
    };
    const Rect start = frame();
    const auto o = desktop->rootOrigin();
    fake->moveTo(static_cast<int>(start.x + start.width / 2 + o.x), static_cast<int>(start.y + start.height / 2 + o.y));
    run(0.05);
    fake->key(keycode(0xffe3), true);  // Control_L
    fake->key(keycode(0xffeb), true);  // Super_L
    run(fenro::PointerGesture::armDelay + 0.1);
    ASSERT_EQ(pointer.gesture().phase(), fenro::PointerGesture::Phase::armed(fenro::PointerGesture::Kind::move)) << log();
    // The travel that starts the gesture; the window follows the pointer from here. Travel counts
    // once the keys have been held for the arm delay from when they were seen, which on a loaded
    // machine can be well after they were pressed; and the motion can take a while to arrive.
    run(fenro::PointerGesture::armDelay + 0.05);
    fake->moveBy(6, 0);
    for (int i = 0; i < 40 && pointer.gesture().phase() != fenro::PointerGesture::Phase::engaged(fenro::PointerGesture::Kind::move); ++i)
        run(0.05);
    ASSERT_EQ(pointer.gesture().phase(), fenro::PointerGesture::Phase::engaged(fenro::PointerGesture::Kind::move)) << log();
    const auto engagedAt = desktop->pointer();
    ASSERT_TRUE(engagedAt);
    for (int i = 0; i < 12; ++i) {
        fake->moveBy(10, 3);
        run(0.03);
    }
    const auto now = desktop->pointer();
    ASSERT_TRUE(now);
    Rect moved;
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        run(0.01);
        moved = frame();
        return std::abs(moved.x - (start.x + now->x - engagedAt->x)) <= 2 && std::abs(moved.y - (start.y + now->y - engagedAt->y)) <= 2;
    }, 5.0)) << text(start) << " moved by " << now->x - engagedAt->x << "," << now->y - engagedAt->y << " to " << text(moved) << "\n"
             << log();
    fake->key(keycode(0xffeb), false);
    fake->key(keycode(0xffe3), false);
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        run(0.01);
        return log().find("pointer: ") != std::string::npos;
    }, 5.0)) << log();
    EXPECT_FALSE(pointer.watchingMoves());
    pointer.setModel(nullptr);
}

} // namespace
