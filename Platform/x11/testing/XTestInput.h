#pragma once

#include "RoundTrip.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform::testing {

// The mouse and keys of a private server, driven through XTest on a connection of the test's own.
// Relative motion goes through pointer barriers as a real mouse does; absolute motion does not.
class XTestInput {
public:
    explicit XTestInput(xcb_connection_t* c) : c_(c), root_(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root) {}

    void button(std::uint8_t xButton, bool down) {
        xcb_test_fake_input(c_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, xButton, XCB_CURRENT_TIME, root_, 0, 0, 0);
        sync();
    }
    void key(std::uint8_t keycode, bool down) {
        xcb_test_fake_input(c_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, root_, 0, 0, 0);
        sync();
    }
    void moveTo(int x, int y) {
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<std::int16_t>(x),
                            static_cast<std::int16_t>(y), 0);
        sync();
    }
    void moveBy(int dx, int dy) {
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE, static_cast<std::int16_t>(dx),
                            static_cast<std::int16_t>(dy), 0);
        sync();
    }
    // The pointer in root coordinates and the button and modifier mask.
    struct Pointer {
        int x = 0, y = 0;
        std::uint16_t mask = 0;
    };
    Pointer pointer() {
        Pointer p;
        if (auto* r = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr)) {
            p = {r->root_x, r->root_y, r->mask};
            std::free(r);
        }
        return p;
    }
    // Whether no client holds the pointer now: nobody has it grabbed, nor frozen (a button grab
    // waiting for its client's answer). Found by grabbing it for a moment and letting go at once;
    // a grab that another client asks for later with the time of an earlier press then fails, as
    // the server refuses a grab older than the last one. A window manager that grabs the pointer
    // for a press on a frame (to move the window) and lets go at the release takes every press
    // made meanwhile for its own, a second click's too: a test that clicks twice waits for this
    // in between, as a hand is slow enough that the window manager is done with the first click.
    bool pointerFree() {
        auto* r = xcb_grab_pointer_reply(c_, xcb_grab_pointer(c_, 0, root_, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                                              XCB_NONE, XCB_CURRENT_TIME),
                                         nullptr);
        const bool free = r && r->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(r);
        if (free) {
            xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
            sync();
        }
        return free;
    }
    // How long a double-click's second press waits for the pointer to be free (see pointerFree)
    // on a desktop whose double-click time is `doubleClickTime` seconds: until a fifth of a second
    // before that time is out, so that the press still counts, and a fifth of a second at least.
    // On a loaded machine the window manager may take longer than a hand to be done with the first
    // click: a suite that double-clicks beside one gives its desktop a longer double-click time.
    static double secondPressWait(double doubleClickTime) { return std::max(0.2, doubleClickTime - 0.2); }
    // Waits until the server has dealt with everything sent so far.
    void sync() { roundTrip(c_); }

private:
    xcb_connection_t* c_;
    xcb_window_t root_;
};

} // namespace platform::testing
