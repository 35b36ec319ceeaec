// The mouse and keyboard of a private X server: raw-event monitors, the button filter's grabs and
// pointer barriers, driven through XTest.

#include "SharedSession.h"
#include "XTestInput.h"
#include "XvfbSession.h"
#include "platform/x11/X11Input.h"
#include "platform/x11/X11Keyboard.h"

#include <xcb/xinput.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::x11 {
namespace {

using platform::testing::SharedSession;
using platform::testing::XTestInput;
using platform::testing::XvfbSession;
using Type = InputEvent::Type;
using Mods = wendrix::Shortcut::Modifiers;

class SteadyClock : public Clock {
public:
    Seconds monotonic() override { return std::chrono::steady_clock::now().time_since_epoch(); }
    std::chrono::system_clock::time_point wall() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::microseconds d) override { std::this_thread::sleep_for(d); }
};

class X11InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        session = SharedSession::take(&why);
        if (!session) GTEST_SKIP() << why;
        X11Input::Options options;
        options.display = session->display();
        input = X11Input::open(clock, options, &why);
        ASSERT_TRUE(input) << why;
        x = session->connect();
        fake.emplace(x);
        keyboard = X11Keyboard::read(x);
        ASSERT_TRUE(keyboard);
        watch = input->monitor(InputSource::Scope::global, InputEvent::everything,
                               [this](const InputEvent& e) { events.push_back(e); });
    }
    void TearDown() override {
        watch.cancel();
        input.reset();
        if (x) xcb_disconnect(x);
        SharedSession::giveBack(session);
    }

    // Dispatches until `n` events have come.
    bool eventsReach(std::size_t n) {
        return XvfbSession::waitFor([&] {
            input->dispatch();
            return events.size() >= n;
        });
    }
    std::vector<Type> types() const {
        std::vector<Type> out;
        for (const auto& e : events) out.push_back(e.type);
        return out;
    }
    std::uint8_t keycode(std::uint32_t keysym) { return keyboard->keycodeForKeysym(keysym).value_or(0); }
    std::string buttonsOf(xcb_window_t w) {
        const char* name = "_FENRO_TEST_BUTTONS";
        auto* a = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = a ? a->atom : 0;
        std::free(a);
        auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, w, atom, XCB_ATOM_STRING, 0, 1024), nullptr);
        std::string text;
        if (r) text.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return text;
    }
    // Presses and lets go of X button `button` at (px, py) with the keys held.
    void clickWith(std::vector<std::uint32_t> keysyms, std::uint8_t button, int px, int py) {
        fake->moveTo(px, py);
        for (auto k : keysyms) fake->key(keycode(k), true);
        fake->button(button, true);
        fake->button(button, false);
        for (auto k : keysyms) fake->key(keycode(k), false);
    }

    // Ends the input before a queue of the test's own that it posts to from its own thread.
    struct InputFirst {
        X11InputTest& test;
        ~InputFirst() {
            test.watch.cancel();
            test.input.reset();
        }
    };
    // Opens the input anew, posting to the test's own `queue`, its time from `c`; its events go
    // to `events`. Why not, when it does not open.
    std::string reopen(MainQueue& queue, Clock& c) {
        watch.cancel();
        input.reset();
        X11Input::Options options;
        options.display = session->display();
        options.queue = &queue;
        std::string why;
        input = X11Input::open(c, options, &why);
        if (input)
            watch = input->monitor(InputSource::Scope::global, InputEvent::everything, [this](const InputEvent& e) { events.push_back(e); });
        return why;
    }

    SteadyClock clock;
    // The program's tests share one desktop (see SharedSession).
    std::shared_ptr<XvfbSession> session;
    std::unique_ptr<X11Input> input;
    xcb_connection_t* x = nullptr;
    std::optional<XTestInput> fake;
    std::unique_ptr<X11Keyboard> keyboard;
    Subscription watch;
    std::vector<InputEvent> events;
};

TEST(X11InputButtons, AreRenumberedAtTheEdgeAndTheWheelIsLeftOut) {
    struct Case {
        std::uint32_t x;
        std::optional<int> design;
    };
    const Case cases[] = {{1, 0}, {3, 1}, {2, 2}, {4, std::nullopt}, {7, std::nullopt}, {8, 3}, {9, 4}, {36, 31}};
    for (const Case& c : cases) {
        EXPECT_EQ(X11Input::fromXButton(c.x), c.design) << c.x;
        if (c.design) {
            EXPECT_EQ(X11Input::toXButton(*c.design), c.x) << c.x;
        }
    }
}

TEST(X11InputScrolls, ValuatorsCountInIncrementsOfTheirDeviceAndMoveTheContentTheOtherWay) {
    using Axis = X11Input::ScrollAxis;
    const double step = X11Input::pointsPerScrollIncrement;
    // A touchpad (device 12) with its vertical valuator 2 and horizontal 3, 15 units an
    // increment; a wheel (device 14) whose driver turns the direction round.
    const std::vector<Axis> axes{{12, 2, false, 15}, {12, 3, true, 15}, {14, 2, false, -1}};
    struct Case {
        const char* what;
        std::uint16_t device;
        std::vector<std::pair<std::uint16_t, double>> values;
        wendrix::Point scroll;
    };
    const Case cases[] = {
        {"down by one increment", 12, {{2, 15}}, {0, -step}},
        {"left by half of one, with pointer motion", 12, {{0, 4}, {1, -3}, {3, -7.5}}, {step / 2, 0}},
        {"both ways at once", 12, {{2, -30}, {3, 15}}, {-step, 2 * step}},
        {"the same valuator of another device", 13, {{2, 15}}, {0, 0}},
        {"a negative increment", 14, {{2, 1}}, {0, step}},
    };
    for (const Case& c : cases) EXPECT_EQ(X11Input::scrollOf(c.device, c.values, axes), c.scroll) << c.what;
}

TEST_F(X11InputTest, MonitorsHearPressesMotionAndReleasesWithPositions) {
    fake->moveTo(100, 120);
    ASSERT_TRUE(eventsReach(1));
    events.clear();
    // Each event is read before the next comes: a press carries the position read when it is.
    fake->button(3, true);
    ASSERT_TRUE(eventsReach(1));
    fake->moveBy(10, 5);
    ASSERT_TRUE(eventsReach(2));
    fake->button(4, true);  // the wheel
    fake->button(4, false);
    fake->button(3, false);
    ASSERT_TRUE(eventsReach(3));
    ASSERT_EQ(types(), (std::vector<Type>{Type::mouseDown, Type::mouseDragged, Type::mouseUp}));
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[0].location, (wendrix::Point{100, 120}));
    EXPECT_EQ(events[1].location, (wendrix::Point{110, 125}));
    EXPECT_EQ(events[1].movement, (wendrix::Point{10, 5}));
    EXPECT_EQ(events[2].button, 1);
    EXPECT_EQ(input->pressedButtons(), 0u);
    EXPECT_LE(events[0].time, events[2].time);
}

// The main thread gets to the presses only after the pointer has moved on: each keeps the place
// and the window it was made at, and the server's time, by which presses are counted.
TEST_F(X11InputTest, APressHandledLateKeepsThePlaceTheWindowAndTheTimeItHappenedAt) {
    const auto client = session->openClient({"--geometry", "200x150+100+100"});
    ASSERT_TRUE(client);
    auto placed = [&](std::size_t n) { return XvfbSession::waitFor([&] { return input->buttonsPlaced() >= n; }); };
    fake->moveTo(150, 150);
    fake->button(1, true);
    ASSERT_TRUE(placed(1));
    fake->moveTo(600, 400);
    fake->button(1, false);
    ASSERT_TRUE(placed(2));
    fake->moveTo(150, 152);
    fake->button(1, true);
    ASSERT_TRUE(placed(3));
    fake->moveTo(160, 450);
    fake->button(1, false);
    ASSERT_TRUE(placed(4));
    // Only now does the main thread read anything.
    std::vector<InputEvent> buttons;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        input->dispatch();
        buttons.clear();
        for (const auto& e : events)
            if (e.type == Type::mouseDown || e.type == Type::mouseUp) buttons.push_back(e);
        return buttons.size() >= 4;
    }));
    struct Want {
        Type type;
        wendrix::Point at;
        std::int64_t window;
        int clicks;
    };
    const Want want[] = {{Type::mouseDown, {150, 150}, client->window, 1},
                         {Type::mouseUp, {600, 400}, 0, 0},
                         {Type::mouseDown, {150, 152}, client->window, 2},
                         {Type::mouseUp, {160, 450}, 0, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i].type, want[i].type) << i;
        EXPECT_EQ(buttons[i].location, want[i].at) << i;
        EXPECT_EQ(buttons[i].window, std::optional<std::int64_t>(want[i].window)) << i;
        EXPECT_EQ(buttons[i].clickCount, want[i].clicks) << i;
        EXPECT_NE(buttons[i].serverTime, 0u) << i;
        if (i > 0) {
            EXPECT_LE(buttons[i - 1].serverTime, buttons[i].serverTime) << i;
        }
    }
}

// A press on a window that moves before the main thread gets to the press (a window manager
// carries a window pressed on its title bar with the pointer) says how far the window went
// meanwhile; one on a window that stayed says it went nowhere, and one on the desktop says nothing.
TEST_F(X11InputTest, APressHandledLateSaysHowFarItsWindowMovedMeanwhile) {
    const auto client = session->openClient({"--geometry", "200x150+100+100"});
    ASSERT_TRUE(client);
    auto placed = [&](std::size_t n) { return XvfbSession::waitFor([&] { return input->buttonsPlaced() >= n; }); };
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // Where the client lies on the root (its window manager moves its frame around it).
    auto origin = [&] {
        std::optional<std::pair<int, int>> at;
        if (auto* r = xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, client->window, root, 0, 0), nullptr)) {
            at = std::pair{int(r->dst_x), int(r->dst_y)};
            std::free(r);
        }
        return at;
    };
    // Asks for the move and waits until it is made: a window manager makes it when it gets to it.
    auto moveClient = [&](int px, int py) {
        const auto before = origin();
        const std::uint32_t at[] = {static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py)};
        xcb_configure_window(x, client->window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
        xcb_flush(x);
        return XvfbSession::waitFor([&] { return origin() != before; });
    };
    fake->moveTo(150, 150);
    fake->button(1, true);
    ASSERT_TRUE(placed(1));
    ASSERT_TRUE(moveClient(400, 250)) << "the client did not move";
    fake->moveTo(450, 300);
    fake->button(1, false);
    ASSERT_TRUE(placed(2));
    fake->moveTo(420, 270);
    fake->button(1, true);
    ASSERT_TRUE(placed(3));
    fake->button(1, false);
    ASSERT_TRUE(placed(4));
    // A spot of the bare desktop: no window of any client there.
    auto bare = [&](int px, int py) {
        auto* r = xcb_translate_coordinates_reply(
            x, xcb_translate_coordinates(x, root, root, static_cast<int16_t>(px), static_cast<int16_t>(py)), nullptr);
        const bool none = r && r->child == XCB_WINDOW_NONE;
        std::free(r);
        return none;
    };
    std::optional<std::pair<int, int>> desk;
    for (const auto& [px, py] : {std::pair{900, 700}, std::pair{1800, 1000}, std::pair{40, 1000}, std::pair{1800, 60}})
        if (!desk && bare(px, py)) desk = std::pair{px, py};
    ASSERT_TRUE(desk) << "no bare spot of the desktop";
    fake->moveTo(desk->first, desk->second);
    fake->button(1, true);
    ASSERT_TRUE(placed(5));
    fake->button(1, false);
    ASSERT_TRUE(placed(6));
    // Only now does the main thread read anything.
    std::vector<InputEvent> presses;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        input->dispatch();
        presses.clear();
        for (const auto& e : events)
            if (e.type == Type::mouseDown) presses.push_back(e);
        return presses.size() >= 3;
    }));
    EXPECT_EQ(presses[0].window, std::optional<std::int64_t>(client->window));
    EXPECT_EQ(presses[0].windowMoved, std::optional<wendrix::Point>(wendrix::Point{300, 150}));
    EXPECT_EQ(presses[1].window, std::optional<std::int64_t>(client->window));
    EXPECT_EQ(presses[1].windowMoved, std::optional<wendrix::Point>(wendrix::Point{0, 0}));
    // Away from the client: on the desktop it names no window and says nothing of a move. (On a
    // loaded machine another client's window may map there after the spot was found bare; it
    // stayed where it was.)
    EXPECT_NE(presses[2].window, std::optional<std::int64_t>(client->window));
    if (presses[2].window == std::optional<std::int64_t>(0)) {
        EXPECT_EQ(presses[2].windowMoved, std::nullopt);
    } else {
        EXPECT_EQ(presses[2].windowMoved, std::optional<wendrix::Point>(wendrix::Point{0, 0}));
    }
    for (const auto& e : events) {
        if (e.type != Type::mouseDown) {
            EXPECT_EQ(e.windowMoved, std::nullopt);
        }
    }
}

// Work for "later", run when the test says. Posted to from any thread, as the input's own
// thread does.
class StepQueue final : public MainQueue {
public:
    void post(Task task) override {
        std::lock_guard lock(mutex_);
        tasks_.emplace_back(next_++, std::move(task));
    }
    TaskId after(double, Task task) override {
        std::lock_guard lock(mutex_);
        tasks_.emplace_back(next_, std::move(task));
        return next_++;
    }
    void cancel(TaskId id) override {
        std::lock_guard lock(mutex_);
        std::erase_if(tasks_, [id](const auto& t) { return t.first == id; });
    }
    // How many tasks wait.
    std::size_t size() {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }
    // Runs what is due now (not what that schedules).
    void step() {
        std::vector<std::pair<TaskId, Task>> due;
        {
            std::lock_guard lock(mutex_);
            due = std::exchange(tasks_, {});
        }
        for (auto& [id, task] : due) task();
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<TaskId, Task>> tasks_;
    TaskId next_ = 1;
};

// A pointer moved by warping it (as `xdotool mousemove` moves it) makes no raw motion: while a
// button is held the source reads the pointer at its own pace and hears the drag all the same;
// with no button held it reads nothing.
TEST_F(X11InputTest, APointerWarpedWhileAButtonIsHeldIsHeardAsADrag) {
    StepQueue queue;
    const InputFirst inputFirst{*this};
    const std::string why = reopen(queue, clock);
    ASSERT_TRUE(input) << why;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    auto warp = [&](int px, int py) {
        xcb_warp_pointer(x, XCB_NONE, root, 0, 0, 0, 0, std::int16_t(px), std::int16_t(py));
        fake->sync();
    };
    auto settle = [&] {
        XvfbSession::waitFor([&] {
            input->dispatch();
            queue.step();
            return false;
        }, 0.2);
    };

    warp(100, 100);
    fake->button(1, true);
    ASSERT_TRUE(eventsReach(1));
    warp(300, 180);
    settle();
    warp(420, 200);
    settle();
    fake->button(1, false);
    settle();
    // The warp to the start may be heard as a move of its own, before the press.
    if (!events.empty() && events.front().type == Type::mouseMoved) {
        EXPECT_EQ(events.front().location, (wendrix::Point{100, 100}));
        events.erase(events.begin());
    }
    ASSERT_EQ(types(), (std::vector<Type>{Type::mouseDown, Type::mouseDragged, Type::mouseDragged, Type::mouseUp}));
    EXPECT_EQ(events[1].location, (wendrix::Point{300, 180}));
    EXPECT_EQ(events[2].location, (wendrix::Point{420, 200}));
    EXPECT_EQ(events[2].movement, (wendrix::Point{120, 20}));

    // Nothing held: the pointer is not read.
    events.clear();
    warp(500, 500);
    settle();
    EXPECT_TRUE(events.empty());
}

// A clock that, once armed, runs a piece of work the first time the test's own thread asks it the
// time: there the test steps in while the main thread is in the middle of its work.
class SteppedInClock : public SteadyClock {
public:
    Seconds monotonic() override {
        if (std::this_thread::get_id() == main_ && armed_) std::exchange(armed_, nullptr)();
        return SteadyClock::monotonic();
    }
    void arm(std::function<void()> work) { armed_ = std::move(work); }
    bool fired() const { return !armed_; }

private:
    std::thread::id main_ = std::this_thread::get_id();
    std::function<void()> armed_;
};

// The main thread gets to a release before the button thread has placed it, and in the meantime
// the thread places it and reads the pointer where the hand took it next: that place is heard
// after the release, as a move, not as a drag before it (a drop would be missed where it was let
// go, and taken where the hand went on to).
TEST_F(X11InputTest, APlaceReadAfterAReleaseComesAfterTheRelease) {
    StepQueue queue;
    SteppedInClock stepped;
    const InputFirst inputFirst{*this};
    const std::string why = reopen(queue, stepped);
    ASSERT_TRUE(input) << why;
    auto turnUntil = [&](const std::function<bool()>& done) {
        return XvfbSession::waitFor([&] {
            input->dispatch();
            queue.step();
            return done();
        });
    };
    auto heard = [&](Type type) {
        return std::any_of(events.begin(), events.end(), [type](const InputEvent& e) { return e.type == type; });
    };

    fake->moveTo(100, 100);
    fake->button(1, true);
    ASSERT_TRUE(turnUntil([&] { return heard(Type::mouseDown); }));
    fake->moveTo(300, 180);
    ASSERT_TRUE(turnUntil([&] { return heard(Type::mouseDragged) && events.back().location == wendrix::Point{300, 180}; }));
    events.clear();
    // The button thread cannot read the pointer for the release while the server is held; the
    // main thread hears the release all the same.
    xcb_grab_server(x);
    fake->button(1, false);
    fake->sync();
    stepped.arm([&] {
        // The main thread has the release and waits for its place: the server goes on, the button
        // thread places the release, the hand goes on, and the thread reads the pointer at its new
        // place (each wakes the main thread through its queue).
        xcb_ungrab_server(x);
        xcb_flush(x);
        XvfbSession::waitFor([&] { return input->buttonsPlaced() >= 2; });
        fake->moveTo(600, 500);
        fake->sync();
        XvfbSession::waitFor([&] { return queue.size() >= 2; });
    });
    const bool moved = turnUntil([&] {
        return heard(Type::mouseUp) &&
               std::any_of(events.begin(), events.end(), [](const InputEvent& e) { return e.location == wendrix::Point{600, 500}; });
    });
    if (!stepped.fired()) {
        xcb_ungrab_server(x);
        xcb_flush(x);
    }
    ASSERT_TRUE(stepped.fired()) << "the main thread never waited for the release's place";
    ASSERT_TRUE(moved);
    ASSERT_EQ(types(), (std::vector<Type>{Type::mouseUp, Type::mouseMoved}));
    EXPECT_EQ(events[0].location, (wendrix::Point{300, 180}));
    EXPECT_EQ(events[1].location, (wendrix::Point{600, 500}));
}

TEST_F(X11InputTest, TheFirstMotionANewListenerHearsCarriesItsMovement) {
    watch.cancel();
    fake->moveTo(200, 200);
    // Heard by nobody, so the source forgets where the pointer was.
    XvfbSession::waitFor([&] {
        input->dispatch();
        return false;
    }, 0.1);
    watch = input->monitor(InputSource::Scope::global, InputEvent::bit(Type::mouseMoved),
                           [this](const InputEvent& e) { events.push_back(e); });
    fake->moveBy(7, -3);
    ASSERT_TRUE(eventsReach(1));
    EXPECT_EQ(events[0].location, (wendrix::Point{207, 197}));
    EXPECT_EQ(events[0].movement, (wendrix::Point{7, -3}));
}

TEST_F(X11InputTest, ModifierChangesAndKeysArriveWithTheDesignsCodes) {
    fake->key(keycode(0xffeb), true);  // Super_L
    fake->key(keycode('a'), true);
    fake->key(keycode('a'), false);
    fake->key(keycode(0xffeb), false);
    ASSERT_TRUE(eventsReach(3));
    ASSERT_EQ(types(), (std::vector<Type>{Type::modifiersChanged, Type::keyDown, Type::modifiersChanged}));
    EXPECT_EQ(events[0].modifiers, Mods::command);
    EXPECT_EQ(events[1].keyCode, 0);  // the key that types A
    EXPECT_EQ(events[1].modifiers, Mods::command);
    EXPECT_EQ(events[2].modifiers, Mods{});
}

TEST_F(X11InputTest, KeysAndClicksAreReadOnlyAsFarAsSomeoneListens) {
    // Listening for the buttons alone: typing, modifier keys and the pointer's buttons' own change
    // of the keyboard's state leave nothing for this connection to read; each click is read as its
    // press and its release, and carries the modifiers held.
    watch.cancel();
    watch = input->monitor(InputSource::Scope::global, InputEvent::bit(Type::mouseDown) | InputEvent::bit(Type::mouseUp),
                           [this](const InputEvent& e) { events.push_back(e); });
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        input->dispatch();
        return input->lettingGoDone();
    }));
    const std::size_t before = input->eventsRead();
    for (int i = 0; i < 3; ++i) {
        fake->key(keycode('a'), true);
        fake->key(keycode('a'), false);
    }
    fake->moveTo(300, 300);
    fake->moveBy(5, 5);
    clickWith({}, 1, 300, 300);
    ASSERT_TRUE(eventsReach(2));
    // Held through the click (the place and the keys are read as the click is heard).
    for (const std::uint32_t keysym : {0xffeb, 0xffe1}) fake->key(keycode(keysym), true); // Super_L, Shift_L
    clickWith({}, 1, 300, 300);
    ASSERT_TRUE(eventsReach(4));
    for (const std::uint32_t keysym : {0xffeb, 0xffe1}) fake->key(keycode(keysym), false);
    clickWith({}, 1, 300, 300);
    ASSERT_TRUE(eventsReach(6));
    EXPECT_EQ(types(), (std::vector<Type>{Type::mouseDown, Type::mouseUp, Type::mouseDown, Type::mouseUp, Type::mouseDown, Type::mouseUp}));
    EXPECT_EQ(input->eventsRead() - before, 6u);
    EXPECT_EQ(events[0].modifiers, Mods{});
    EXPECT_EQ(events[2].modifiers, Mods::command | Mods::shift);
    EXPECT_EQ(events[3].modifiers, Mods::command | Mods::shift);

    // Modifier changes are heard by a listener that comes while a key is held already.
    events.clear();
    fake->key(keycode(0xffe3), true); // Control_L
    Subscription changes = input->monitor(InputSource::Scope::global, InputEvent::bit(Type::modifiersChanged),
                                          [this](const InputEvent& e) { events.push_back(e); });
    clickWith({}, 1, 300, 300);
    ASSERT_TRUE(eventsReach(2));
    EXPECT_EQ(events[0].modifiers, Mods::control);
    fake->key(keycode(0xffe3), false);
    ASSERT_TRUE(eventsReach(3));
    EXPECT_EQ(events[2].type, Type::modifiersChanged);
    EXPECT_EQ(events[2].modifiers, Mods{});
    changes.cancel();

    // Keys are heard again by a listener that comes later, each time one comes.
    for (const std::uint32_t keysym : {std::uint32_t('b'), std::uint32_t('c')}) {
        events.clear();
        Subscription keys = input->monitor(InputSource::Scope::global, InputEvent::bit(Type::keyDown),
                                           [this](const InputEvent& e) { events.push_back(e); });
        fake->key(keycode(keysym), true);
        fake->key(keycode(keysym), false);
        ASSERT_TRUE(eventsReach(1)) << keysym;
        EXPECT_EQ(events[0].type, Type::keyDown);
        EXPECT_EQ(events[0].keyCode, keysym == 'b' ? 11 : 8); // the keys that type B and C
        keys.cancel();
        fake->key(keycode('a'), true);
        fake->key(keycode('a'), false);
        clickWith({}, 1, 300, 300);
        ASSERT_TRUE(eventsReach(3));
        EXPECT_EQ(types(), (std::vector<Type>{Type::keyDown, Type::mouseDown, Type::mouseUp}));
    }
}

TEST_F(X11InputTest, ABarrierHoldsRelativeMotionUpwardsAtItsLine) {
    ASSERT_TRUE(input->barriersAvailable());
    ASSERT_TRUE(input->setBarriers({{{0, 1}, {1920, 1}}}));
    fake->moveTo(500, 40);
    fake->moveBy(0, -100);
    EXPECT_EQ(fake->pointer().y, 1);
    // Downwards it lets the pointer through.
    fake->moveTo(500, 0);
    fake->moveBy(0, 30);
    EXPECT_EQ(fake->pointer().y, 30);
    ASSERT_TRUE(input->setBarriers({}));
    // Taken down without a wait: done once the server has dealt with it.
    ASSERT_TRUE(XvfbSession::waitFor([&] { return input->lettingGoDone(); }));
    fake->moveTo(500, 40);
    fake->moveBy(0, -100);
    EXPECT_EQ(fake->pointer().y, 0);
}

TEST_F(X11InputTest, ABoundButtonIsTakenFromTheApplicationAlsoWithNumLockOn) {
    const auto client = session->openClient({"--geometry", "400x300+200+200", "--report-buttons"});
    ASSERT_TRUE(client);
    std::vector<InputEvent> decided;
    InputSource::ButtonFilter filter;
    filter.buttons = {{3, Mods::command}};
    filter.decide = [&](const InputEvent& e) {
        decided.push_back(e);
        return true;
    };
    ASSERT_TRUE(input->setButtonFilter(filter));

    // Without Super the button reaches the window: the window reports what it gets.
    clickWith({}, 8, 350, 350);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return buttonsOf(client->window) == "P8 R8 "; })) << buttonsOf(client->window);

    for (bool numLock : {false, true}) {
        if (numLock) {
            fake->key(keycode(0xff7f), true);  // Num_Lock
            fake->key(keycode(0xff7f), false);
        }
        decided.clear();
        clickWith({0xffeb}, 8, 350, 350);
        ASSERT_TRUE(XvfbSession::waitFor([&] {
            input->dispatch();
            return decided.size() >= 2;
        })) << "num lock " << numLock;
        EXPECT_EQ(decided[0].type, Type::mouseDown);
        EXPECT_EQ(decided[0].button, 3);
        EXPECT_EQ(decided[0].modifiers, Mods::command);
        EXPECT_EQ(decided[1].type, Type::mouseUp);
        fake->sync();
        EXPECT_EQ(buttonsOf(client->window), "P8 R8 ") << "num lock " << numLock;
    }

    // No filter: the window gets the button again.
    ASSERT_TRUE(input->setButtonFilter(std::nullopt));
    ASSERT_TRUE(XvfbSession::waitFor([&] { return input->lettingGoDone(); }));
    clickWith({0xffeb}, 8, 350, 350);
    EXPECT_TRUE(XvfbSession::waitFor([&] { return buttonsOf(client->window) == "P8 R8 P8 R8 "; }));
}

TEST_F(X11InputTest, AButtonAnotherClientHoldsIsRefused) {
    xcb_connection_t* other = session->connect();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    std::free(xcb_request_check(other, xcb_grab_button_checked(other, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                                                              XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, 9, XCB_MOD_MASK_ANY)));
    InputSource::ButtonFilter filter;
    filter.buttons = {{3, Mods{}}, {4, Mods::control}};
    filter.decide = [](const InputEvent&) { return true; };
    EXPECT_FALSE(input->setButtonFilter(filter));
    // What was grabbed before the refusal was let go: button 8 reaches a window again.
    const auto client = session->openClient({"--geometry", "400x300+200+200", "--report-buttons"});
    ASSERT_TRUE(client);
    clickWith({}, 8, 350, 350);
    EXPECT_TRUE(XvfbSession::waitFor([&] { return buttonsOf(client->window) == "P8 R8 "; })) << buttonsOf(client->window);
    xcb_disconnect(other);
}

TEST_F(X11InputTest, LeftPressesAreAnsweredOffTheMainThread) {
    const auto client = session->openClient({"--geometry", "400x300+200+200", "--report-buttons"});
    ASSERT_TRUE(client);
    std::atomic<int> asked{0};
    std::atomic<bool> take{false};
    const auto main = std::this_thread::get_id();
    std::atomic<bool> offMain{true};
    InputSource::ButtonFilter filter;
    filter.leftOffMainThread = true;
    filter.decideLeft = [&](const InputEvent& e) {
        if (std::this_thread::get_id() == main) offMain = false;
        if (e.type == Type::mouseDown) ++asked;
        return take.load();
    };
    ASSERT_TRUE(input->setButtonFilter(filter));
    clickWith({}, 1, 350, 350);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return buttonsOf(client->window) == "P1 R1 "; })) << buttonsOf(client->window);
    take = true;
    clickWith({}, 1, 350, 350);
    fake->sync();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return asked == 2; }));
    EXPECT_FALSE(XvfbSession::waitFor([&] { return buttonsOf(client->window) != "P1 R1 "; }, 0.3)) << buttonsOf(client->window);
    EXPECT_TRUE(offMain);
}

// Sideways wheel presses with the tap's keys held go to the tap and never reach the window under
// the pointer; without the keys they reach both.
TEST_F(X11InputTest, TheScrollTapTakesWheelPressesMadeWithItsKeys) {
    const auto client = session->openClient({"--geometry", "400x300+200+200", "--report-buttons"});
    ASSERT_TRUE(client);
    std::vector<InputEvent> scrolls;
    const auto tap = input->startScrollTap(Mods::control | Mods::option, [&](const InputEvent& e) {
        scrolls.push_back(e);
        return true;
    });
    ASSERT_EQ(tap, InputSource::ScrollTap::taking);
    auto scrollsReach = [&](std::size_t n) {
        return XvfbSession::waitFor([&] {
            input->dispatch();
            return scrolls.size() >= n;
        });
    };
    const double step = X11Input::pointsPerScrollIncrement;

    for (bool numLock : {false, true}) {
        SCOPED_TRACE(numLock ? "num lock on" : "num lock off");
        if (numLock) {
            fake->key(keycode(0xff7f), true);  // Num_Lock
            fake->key(keycode(0xff7f), false);
        }
        scrolls.clear();
        clickWith({0xffe3, 0xffe9}, 7, 350, 350);  // Control_L, Alt_L
        clickWith({0xffe3, 0xffe9}, 6, 350, 350);
        clickWith({0xffe3, 0xffe9}, 5, 350, 350);
        ASSERT_TRUE(scrollsReach(3));
        EXPECT_EQ(scrolls[0].type, Type::scrollWheel);
        EXPECT_EQ(scrolls[0].scroll, (wendrix::Point{-step, 0})) << "scrolling right moves the content left";
        EXPECT_EQ(scrolls[1].scroll, (wendrix::Point{step, 0}));
        EXPECT_EQ(scrolls[2].scroll, (wendrix::Point{0, -step}));
        EXPECT_EQ(scrolls[0].location, (wendrix::Point{350, 350}));
        EXPECT_EQ(scrolls[0].modifiers, Mods::control | Mods::option);
        fake->sync();
        EXPECT_EQ(buttonsOf(client->window), "");
    }

    // Other keys: the window gets the presses, and the tap still hears them.
    scrolls.clear();
    clickWith({0xffe3}, 7, 350, 350);
    ASSERT_TRUE(scrollsReach(1));
    EXPECT_EQ(scrolls[0].modifiers, Mods::control);
    EXPECT_TRUE(XvfbSession::waitFor([&] { return buttonsOf(client->window) == "P7 R7 "; })) << buttonsOf(client->window);

    // Ended: nothing is taken or heard.
    input->stopScrollTap();
    ASSERT_TRUE(XvfbSession::waitFor([&] { return input->lettingGoDone(); }));
    scrolls.clear();
    clickWith({0xffe3, 0xffe9}, 6, 350, 350);
    EXPECT_TRUE(XvfbSession::waitFor([&] { return buttonsOf(client->window) == "P7 R7 P6 R6 "; })) << buttonsOf(client->window);
    input->dispatch();
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(X11InputTest, AScrollTapWhoseButtonsAnotherClientHoldsOnlyListens) {
    // Another client holds button 6 with Control through XInput 2.
    xcb_connection_t* other = session->connect();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    const std::uint32_t mask = XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS;
    const std::uint32_t control = keyboard->masks().control;
    std::free(xcb_input_xi_passive_grab_device_reply(
        other,
        xcb_input_xi_passive_grab_device(other, XCB_CURRENT_TIME, root, XCB_NONE, 6, XCB_INPUT_DEVICE_ALL_MASTER, 1, 1,
                                         XCB_INPUT_GRAB_TYPE_BUTTON, XCB_INPUT_GRAB_MODE_22_ASYNC,
                                         XCB_INPUT_GRAB_MODE_22_ASYNC, 0, &mask, &control),
        nullptr));
    std::vector<InputEvent> scrolls;
    EXPECT_EQ(input->startScrollTap(Mods::control, [&](const InputEvent& e) {
        scrolls.push_back(e);
        return true;
    }), InputSource::ScrollTap::listening);
    xcb_disconnect(other);
    // Nothing of the refused grab is left: the window gets button 7 with the keys.
    const auto client = session->openClient({"--geometry", "400x300+200+200", "--report-buttons"});
    ASSERT_TRUE(client);
    clickWith({0xffe3}, 7, 350, 350);
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        input->dispatch();
        return scrolls.size() == 1 && buttonsOf(client->window) == "P7 R7 ";
    })) << buttonsOf(client->window);
}

} // namespace
} // namespace platform::x11
