#include "RoundTrip.h"
#include "XvfbSession.h"
#include "platform/x11/X11HotKeys.h"

#include <gtest/gtest.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::x11 {
namespace {

using platform::testing::XvfbSession;
using wendrix::Shortcut;
using M = Shortcut::Modifiers;

constexpr std::uint16_t kLeftArrow = 0x7B;

// A private server without window manager, a connection of the test's own for XTest, and the
// service under test.
class HotKeys : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        XvfbSession::Options options;
        options.windowManager = false;
        session = XvfbSession::start(options, &why);
        if (!session) GTEST_SKIP() << why;
        service = X11HotKeys::open(session->display(), &why);
        ASSERT_TRUE(service) << why;
        service->setPressHandler([this](HotKeyService::Id id) { presses.push_back(id); });
        test = session->connect();
        ASSERT_NE(test, nullptr);
        keyboard = X11Keyboard::read(test);
        ASSERT_TRUE(keyboard);
    }
    void TearDown() override {
        if (test) xcb_disconnect(test);
    }
    std::uint8_t code(std::uint32_t keysym) {
        const auto k = keyboard->keycodeForKeysym(keysym);
        EXPECT_TRUE(k) << keysym;
        return k.value_or(0);
    }
    void key(std::uint32_t keysym, bool down) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(test)).data->root;
        xcb_test_fake_input(test, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code(keysym), XCB_CURRENT_TIME, root, 0, 0, 0);
    }
    // Presses the keys in order, then lets them go in reverse, and waits until the server has it all.
    void chord(std::vector<std::uint32_t> keysyms) {
        for (auto k : keysyms) key(k, true);
        for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it) key(*it, false);
        platform::testing::roundTrip(test);
    }
    std::uint16_t modifierState() {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(test)).data->root;
        auto* r = xcb_query_pointer_reply(test, xcb_query_pointer(test, root), nullptr);
        const std::uint16_t mask = r ? r->mask : 0;
        std::free(r);
        return mask;
    }
    bool pressesReach(std::size_t n) {
        return XvfbSession::waitFor([&] {
            service->dispatch();
            return presses.size() >= n;
        });
    }
    // No further press arrives within a short while.
    bool quiet(std::size_t n) {
        return !XvfbSession::waitFor([&] {
            service->dispatch();
            return presses.size() > n;
        }, 0.2);
    }

    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<X11HotKeys> service;
    std::unique_ptr<X11Keyboard> keyboard;
    xcb_connection_t* test = nullptr;
    std::vector<HotKeyService::Id> presses;
};

TEST_F(HotKeys, StoredShortcutsTranslateToTheServersKeysAndModifierBits) {
    const auto& m = keyboard->masks();
    ASSERT_NE(m.alt, 0);
    ASSERT_NE(m.super, 0);
    ASSERT_NE(m.numLock, 0);
    EXPECT_NE(m.alt, m.super);
    struct Case {
        Shortcut shortcut;
        std::optional<std::uint32_t> keysym;
        std::uint16_t mask;
    };
    const Case cases[] = {
        {{kLeftArrow, M::control | M::option | M::command}, XKB_KEY_Left, std::uint16_t(XCB_MOD_MASK_CONTROL | m.alt | m.super)},
        {{0x00, M::command}, XKB_KEY_a, m.super},
        {{0x31, M::option | M::shift}, XKB_KEY_space, std::uint16_t(m.alt | XCB_MOD_MASK_SHIFT)},
        {{0x7A, M()}, XKB_KEY_F1, 0},
        {{0x24, M::control}, XKB_KEY_Return, XCB_MOD_MASK_CONTROL},
        {{0x52, M::control}, XKB_KEY_KP_Insert, XCB_MOD_MASK_CONTROL}, // keypad 0 with Num Lock off
        {{0x34, M::control}, std::nullopt, 0},                         // no such key on a PC keyboard
    };
    for (const auto& c : cases) {
        const auto got = keyboard->translate(c.shortcut);
        SCOPED_TRACE(c.shortcut.displayText());
        if (!c.keysym) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->keycode, code(*c.keysym));
        EXPECT_EQ(got->modifiers, c.mask);
    }
}

TEST_F(HotKeys, ARegisteredCombinationFiresOnceAlsoWithNumLockOnAndNotOnceUnregistered) {
    ASSERT_TRUE(service->registerHotKey(7, {kLeftArrow, M::control | M::option | M::command}));
    ASSERT_TRUE(service->registerHotKey(8, {0x7C, M::control | M::option | M::command})); // right arrow

    chord({XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Super_L, XKB_KEY_Left});
    ASSERT_TRUE(pressesReach(1));
    EXPECT_TRUE(quiet(1));
    EXPECT_EQ(presses, (std::vector<HotKeyService::Id>{7}));

    chord({XKB_KEY_Num_Lock}); // Num Lock on
    ASSERT_TRUE(modifierState() & keyboard->masks().numLock);
    chord({XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Super_L, XKB_KEY_Left});
    ASSERT_TRUE(pressesReach(2));
    EXPECT_TRUE(quiet(2));
    EXPECT_EQ(presses, (std::vector<HotKeyService::Id>{7, 7}));
    chord({XKB_KEY_Num_Lock}); // and off again

    // Other modifiers make another combination.
    chord({XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Left});
    EXPECT_TRUE(quiet(2));

    service->unregisterHotKey(7);
    service->unregisterHotKey(99); // unknown: ignored
    chord({XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Super_L, XKB_KEY_Left});
    chord({XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Super_L, XKB_KEY_Right});
    ASSERT_TRUE(pressesReach(3));
    EXPECT_TRUE(quiet(3));
    EXPECT_EQ(presses, (std::vector<HotKeyService::Id>{7, 7, 8}));
}

// A combination held down fires once: the server's repeats of the held key (a release and a
// press at the same time) are not presses; pressed again after, it fires again.
TEST_F(HotKeys, ACombinationHeldDownFiresOnceWhileTheServerRepeatsItsKey) {
    ASSERT_EQ(std::system(("xset -display " + session->display() + " r on r rate 40 50").c_str()), 0);
    ASSERT_TRUE(service->registerHotKey(7, {kLeftArrow, M::control | M::option | M::command}));
    for (auto k : {XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Super_L, XKB_KEY_Left}) key(k, true);
    platform::testing::roundTrip(test);
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        service->dispatch();
        return service->keyPressesHeard() >= 4;
    })) << "the server did not repeat the held key";
    for (auto k : {XKB_KEY_Left, XKB_KEY_Super_L, XKB_KEY_Alt_L, XKB_KEY_Control_L}) key(k, false);
    platform::testing::roundTrip(test);
    ASSERT_TRUE(pressesReach(1));
    EXPECT_TRUE(quiet(1));
    EXPECT_EQ(presses, (std::vector<HotKeyService::Id>{7}));
    chord({XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Super_L, XKB_KEY_Left});
    ASSERT_TRUE(pressesReach(2));
    EXPECT_EQ(presses, (std::vector<HotKeyService::Id>{7, 7}));
}

TEST_F(HotKeys, ACombinationAnotherClientHoldsIsRefused) {
    const auto left = keyboard->translate({kLeftArrow, M::control | M::option | M::command});
    ASSERT_TRUE(left);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(test)).data->root;
    xcb_generic_error_t* e = xcb_request_check(
        test, xcb_grab_key_checked(test, 1, root, left->modifiers, left->keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(e, nullptr);

    EXPECT_FALSE(service->registerHotKey(1, {kLeftArrow, M::control | M::option | M::command}));
    EXPECT_TRUE(service->registerHotKey(2, {kLeftArrow, M::control | M::option}));
    // One combination under two ids of ours: the second is refused too.
    EXPECT_FALSE(service->registerHotKey(3, {kLeftArrow, M::control | M::option}));
    // Re-registering an id replaces its combination.
    EXPECT_TRUE(service->registerHotKey(2, {kLeftArrow, M::control | M::shift}));
    EXPECT_TRUE(service->registerHotKey(3, {kLeftArrow, M::control | M::option}));
    EXPECT_FALSE(service->registerHotKey(4, {0x34, M::control})) << "a key this keyboard lacks";

    // Once the other client lets go, the combination can be had.
    xcb_ungrab_key(test, left->keycode, root, left->modifiers);
    platform::testing::roundTrip(test);
    EXPECT_TRUE(service->registerHotKey(1, {kLeftArrow, M::control | M::option | M::command}));
}

// Another client that grabs a modifier key of a combination (with modifiers that may be held as
// it goes down) takes the keyboard before the combination is complete: the combination can never
// arrive, so it is refused, one by one and in a batch, still with one wait; combinations that
// key does not shadow are taken, and the tries leave the modifier keys to others.
TEST_F(HotKeys, ACombinationShadowedByAnotherClientsGrabOfOneOfItsModifierKeysIsRefused) {
    using Bindings = std::vector<std::pair<HotKeyService::Id, Shortcut>>;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(test)).data->root;
    const auto& masks = keyboard->masks();
    // As icewm holds its Super keys: Super_L alone and with Control and Alt held.
    const std::uint8_t super = code(XKB_KEY_Super_L);
    for (std::uint16_t held : {std::uint16_t(0), static_cast<std::uint16_t>(masks.control | masks.alt)}) {
        xcb_generic_error_t* e = xcb_request_check(
            test, xcb_grab_key_checked(test, 1, root, held, super, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        ASSERT_EQ(e, nullptr);
    }
    const Shortcut withSuper{kLeftArrow, M::control | M::option | M::command}, withoutSuper{kLeftArrow, M::control | M::option},
        shiftSuper{kLeftArrow, M::shift | M::command}, superAlone{0x7C, M::command};
    const struct {
        Shortcut shortcut;
        bool taken;
        const char* why;
    } cases[] = {
        {withSuper, false, "Super goes down with Control and Alt held, or alone first"},
        {withoutSuper, true, "no Super in it"},
        {superAlone, false, "Super goes down alone"},
        {shiftSuper, false, "Super may go down first, alone"},
    };
    HotKeyService::Id id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(service->registerHotKey(id++, c.shortcut), c.taken);
    }
    for (HotKeyService::Id i = 1; i < id; ++i) service->unregisterHotKey(i);

    const auto before = service->roundTrips();
    const auto refused = service->replaceAll({}, Bindings{{1, withSuper}, {2, withoutSuper}, {3, superAlone}});
    EXPECT_EQ(refused, (std::set<HotKeyService::Id>{1, 3}));
    EXPECT_EQ(service->roundTrips() - before, 1u) << "the tries go with the grabs";
    chord({XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Left});
    ASSERT_TRUE(pressesReach(1));
    EXPECT_EQ(presses, (std::vector<HotKeyService::Id>{2}));

    // Our tries are let go at once: the other client can take the Super key with Shift too.
    xcb_generic_error_t* e = xcb_request_check(
        test, xcb_grab_key_checked(test, 1, root, masks.shift, super, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    EXPECT_EQ(e, nullptr);
    std::free(e);
    // Once the other client lets go of its Super key, combinations with it can be had.
    xcb_ungrab_key(test, super, root, XCB_MOD_MASK_ANY);
    platform::testing::roundTrip(test);
    EXPECT_TRUE(service->registerHotKey(1, withSuper));
}

// Beside icewm with its own default key bindings (Win95Keys=1) the Super keys open its menus,
// whatever else is held: every shortcut with Super is refused, not silently dead. With them off,
// the same shortcuts are taken.
TEST(HotKeysBesideIcewm, ItsOwnSuperKeysRefuseTheShortcutsWithSuper) {
    if (std::system("command -v icewm >/dev/null 2>&1") != 0) GTEST_SKIP() << "icewm is not installed";
    using Bindings = std::vector<std::pair<HotKeyService::Id, Shortcut>>;
    const Bindings bindings{{1, {kLeftArrow, M::control | M::option | M::command}},
                            {2, {0x7C, M::control | M::option | M::command}},
                            {3, {0x00, M::control | M::option}}};
    for (const bool win95Keys : {true, false}) {
        SCOPED_TRACE(win95Keys ? "Win95Keys=1" : "Win95Keys=0");
        std::string why;
        XvfbSession::Options options;
        options.windowManagerName = "icewm";
        options.icewmWin95Keys = win95Keys;
        const auto session = XvfbSession::start(options, &why);
        if (!session) GTEST_SKIP() << why;
        const auto service = X11HotKeys::open(session->display(), &why);
        ASSERT_TRUE(service) << why;
        const std::set<HotKeyService::Id> shadowed = win95Keys ? std::set<HotKeyService::Id>{1, 2} : std::set<HotKeyService::Id>{};
        EXPECT_EQ(service->replaceAll({}, bindings), shadowed);
    }
}

// Replacing the registrations keeps the grabs that stay, lets go of the ones no binding wants
// and grabs the new ones in one batch with one wait; a combination another client holds is
// still a refused registration.
TEST_F(HotKeys, ReplacingTheRegistrationsChangesOnlyWhatChangedWithOneWait) {
    using Bindings = std::vector<std::pair<HotKeyService::Id, Shortcut>>;
    const Shortcut left{kLeftArrow, M::control | M::option | M::command}, right{0x7C, M::control | M::option | M::command},
        a{0x00, M::control | M::option}, b{0x0B, M::control | M::option};
    EXPECT_TRUE(service->replaceAll({}, Bindings{{1, left}, {2, right}, {3, a}}).empty());

    // Another client takes `b`; one binding moves from `a` to `b`, another one from `right` to `a`.
    const auto held = keyboard->translate(b);
    ASSERT_TRUE(held);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(test)).data->root;
    xcb_generic_error_t* e = xcb_request_check(
        test, xcb_grab_key_checked(test, 1, root, held->modifiers, held->keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(e, nullptr);
    const auto before = service->roundTrips();
    const auto refused = service->replaceAll({1, 2, 3}, Bindings{{1, left}, {2, a}, {3, b}});
    EXPECT_EQ(service->roundTrips() - before, 1u) << "`left` and `a` stay grabbed: only `b` is asked for";
    EXPECT_EQ(refused, (std::set<HotKeyService::Id>{3}));

    const auto again = service->roundTrips();
    EXPECT_EQ(service->replaceAll({1, 2}, Bindings{{1, left}, {2, a}}), std::set<HotKeyService::Id>{});
    EXPECT_EQ(service->roundTrips() - again, 0u) << "nothing changed: nothing is asked";
    EXPECT_EQ(service->replaceAll({1, 2}, Bindings{{1, left}, {2, a}, {4, right}}), std::set<HotKeyService::Id>{});
    EXPECT_EQ(service->roundTrips() - again, 1u);

    // What is registered now answers under its new ids; what is let go is free for others.
    chord({XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_a});
    chord({XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Super_L, XKB_KEY_Right});
    ASSERT_TRUE(pressesReach(2));
    EXPECT_EQ(presses, (std::vector<HotKeyService::Id>{2, 4}));
    EXPECT_TRUE(service->replaceAll({1, 2, 4}, {}).empty());
    const auto freed = keyboard->translate(left);
    // The service does not wait for its ungrabs: another client gets the key once they are done.
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        xcb_generic_error_t* error = xcb_request_check(
            test, xcb_grab_key_checked(test, 1, root, freed->modifiers, freed->keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return error == nullptr;
    })) << "every grab was let go";
}

} // namespace
} // namespace platform::x11
