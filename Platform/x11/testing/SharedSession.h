#pragma once

// The private desktop the tests of a program share: the first test that asks starts it, and each
// test after finds it as the first one did. When a test gives it back, the programs the test
// started through it are stopped, the windows of other clients that came since are closed, a key
// or button still held down is let go, Caps Lock and Num Lock are as they were, the pointer goes
// back to the middle of the screen, the root shows its own background, and the desktop shown, the
// work area and the windows shown on the root are the ones it came up with (a window manager's
// menu left open is closed, a panel it hid for a full-screen window shown again). A desktop that
// cannot be put back so, or whose server or window manager went, is ended: the next test starts a
// new one. A test asking for other options than the desktop there was started with gets a new one
// too.

#include "XvfbSession.h"

#include <memory>
#include <string>

namespace platform::testing {

class SharedSession {
public:
    // The shared desktop, started with `options` when there is none to hand; nothing when a
    // desktop cannot be started here, with why in `whyNot`.
    static std::shared_ptr<XvfbSession> take(const XvfbSession::Options& options, std::string* whyNot);
    static std::shared_ptr<XvfbSession> take(std::string* whyNot) { return take(XvfbSession::Options{}, whyNot); }
    // Puts `session` back as it came up, for the next test (from a test's TearDown, once the
    // test's own connections to the server are closed); one that is not the shared desktop is left
    // alone. One that cannot be put back is ended, and why goes to the test's error output.
    static void giveBack(const std::shared_ptr<XvfbSession>& session);
};

} // namespace platform::testing
