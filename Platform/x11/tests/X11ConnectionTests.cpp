// The states a connection keeps of the windows it read, on a bare server (no window manager).

#include "X11Connection.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace platform::testing {
namespace {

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
    void sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t id_ = 0;
};

// A window read (and so watched) is destroyed; a read after that (a client list read before its
// end still names it) finds it gone. A new window that comes with its id is a window of its own:
// watched and read afresh, its moves seen.
TEST(X11Connection, ANewWindowWithTheIdOfAGoneOneIsWatchedAfresh) {
    XvfbSession::Options bare;
    bare.windowManager = false;
    std::string why;
    const auto session = XvfbSession::start(bare, &why);
    if (!session) GTEST_SKIP() << why;
    const auto x = x11::X11Connection::open(session->display());
    ASSERT_TRUE(x);
    x->keepWhatIsRead();
    ReusedId client(*session);
    ASSERT_TRUE(client.connected());

    client.create({10, 10, 200, 100});
    ASSERT_TRUE(x->read(client.id()));
    client.destroy();
    EXPECT_FALSE(x->read(client.id())) << "the destroyed window is found gone";

    client.create({20, 30, 300, 150});
    const auto opened = x->read(client.id());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->client, (wendrix::Rect{20, 30, 300, 150}));
    client.moveTo({400, 250});
    const auto moved = x->read(client.id());
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->client, (wendrix::Rect{400, 250, 300, 150})) << "the new window's move was not heard";
}

} // namespace
} // namespace platform::testing
