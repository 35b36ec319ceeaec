#pragma once

#include "RoundTrip.h"
#include "XvfbSession.h"
#include "wendrix/geometry/Rect.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform::testing {

// A private server with no window manager: the ids are the server's own to give.
inline std::unique_ptr<XvfbSession> bareServer(std::string* whyNot) {
    XvfbSession::Options bare;
    bare.windowManager = false;
    return XvfbSession::start(bare, whyNot);
}

// A client of the test's own whose window, once destroyed, comes back under the same id: what
// the server does with the ids of a client that closed, for the next client that connects.
class ReusedId {
public:
    explicit ReusedId(XvfbSession& session) : c_(session.connect()) {
        if (!c_) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        id_ = xcb_generate_id(c_);
    }
    ~ReusedId() {
        if (c_) xcb_disconnect(c_);
    }
    bool connected() const { return c_ != nullptr; }
    xcb_window_t id() const { return id_; }
    // A window of this id at `frame`, out of any window manager's hands.
    void create(const wendrix::Rect& frame) {
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, id_, root_, static_cast<std::int16_t>(frame.x), static_cast<std::int16_t>(frame.y),
                          static_cast<std::uint16_t>(frame.width), static_cast<std::uint16_t>(frame.height), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_map_window(c_, id_);
        sync();
    }
    void moveTo(wendrix::Point p) {
        const std::uint32_t values[] = {static_cast<std::uint32_t>(p.x), static_cast<std::uint32_t>(p.y)};
        xcb_configure_window(c_, id_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        sync();
    }
    void destroy() {
        xcb_destroy_window(c_, id_);
        sync();
    }

private:
    // Answered once the server has made the change and told the other connections of it.
    void sync() { roundTrip(c_); }
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t id_ = 0;
};

} // namespace platform::testing
