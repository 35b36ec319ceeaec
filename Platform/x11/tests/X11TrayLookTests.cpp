#include "platform/x11/X11TrayLook.h"

#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using platform::x11::X11TrayLook;
using platform::testing::XvfbSession;

TEST(X11TrayLook, PixelsTurnIntoEightBitChannelsByTheVisualsMasks) {
    struct Case {
        std::uint32_t pixel, red, green, blue;
        platform::Rgb out;
    };
    for (const Case& c : {Case{0x2b2c2d, 0xff0000, 0xff00, 0xff, {0x2b, 0x2c, 0x2d}},
                          Case{0xff2b2c2d, 0xff0000, 0xff00, 0xff, {0x2b, 0x2c, 0x2d}}, // the alpha byte left out
                          Case{0xf800, 0xf800, 0x7e0, 0x1f, {255, 0, 0}},                 // 16 bits: 5, 6 and 5
                          Case{0x07ff, 0xf800, 0x7e0, 0x1f, {0, 255, 255}},
                          Case{0x0410, 0xf800, 0x7e0, 0x1f, {0, 130, 132}}})
        EXPECT_EQ(platform::x11::pixelColor(c.pixel, c.red, c.green, c.blue), c.out) << std::hex << c.pixel;
}

// A stand-in tray on the private server: a window that owns the screen's tray selection,
// announces itself to the root window and may carry colours.
struct FakeTray {
    xcb_connection_t* c;
    xcb_window_t root;
    xcb_window_t window = 0;

    FakeTray(const std::string& display) : c(xcb_connect(display.c_str(), nullptr)) {
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    }
    ~FakeTray() { xcb_disconnect(c); }
    xcb_atom_t atom(const char* name) {
        auto r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }
    void start() {
        window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S0");
        xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.window = root;
        m.type = atom("MANAGER");
        m.format = 32;
        m.data.data32[0] = XCB_CURRENT_TIME;
        m.data.data32[1] = selection;
        m.data.data32[2] = window;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&m));
        xcb_flush(c);
    }
    void setColors(const std::uint32_t (&values)[12]) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom("_NET_SYSTEM_TRAY_COLORS"), XCB_ATOM_CARDINAL, 32, 12, values);
        xcb_flush(c);
    }
    // The root's background in one colour, painted before this returns.
    void paintRoot(std::uint32_t rgb) {
        xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXEL, &rgb);
        xcb_clear_area(c, 0, root, 0, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    void end() {
        xcb_destroy_window(c, window);
        xcb_flush(c);
    }
};

TEST(X11TrayLook, ReadsTheTraysColoursAndBackgroundAndHearsItsChanges) {
    XvfbSession::Options options;
    options.windowManager = false;
    std::string why;
    auto session = XvfbSession::start(options, &why);
    if (!session) GTEST_SKIP() << why;
    FakeTray tray(session->display());
    tray.paintRoot(0x2b2b2b);
    auto look = X11TrayLook::open(session->display(), &why);
    ASSERT_NE(look, nullptr) << why;
    int told = 0;
    auto watch = look->onChanged([&] { ++told; });
    const auto takeUntil = [&](int count) {
        return XvfbSession::waitFor([&] {
            look->takeEvents();
            return told >= count;
        });
    };
    // What an ask is answered with, once the answer is in (asked without waiting, answered from
    // the events taken in).
    const auto read = [&](std::optional<wendrix::Rect> at) {
        std::optional<platform::TrayAppearance> answer;
        look->ask(at, [&](const platform::TrayAppearance& a) { answer = a; });
        EXPECT_TRUE(XvfbSession::waitFor([&] {
            look->takeEvents();
            return answer.has_value();
        })) << "no answer";
        return answer.value_or(platform::TrayAppearance{});
    };

    // No tray yet: no colours; the screen's pixel where an icon would sit is read all the same.
    const wendrix::Rect icon{100, 0, 24, 24};
    auto answer = read(icon);
    EXPECT_FALSE(answer.colors);
    ASSERT_TRUE(answer.background);
    EXPECT_EQ(*answer.background, (platform::Rgb{0x2b, 0x2b, 0x2b}));
    EXPECT_FALSE(read(std::nullopt).background) << "no place, no background";
    // One that asks the server something and one that asks nothing, made together: answered in
    // the order they were made.
    std::vector<int> order;
    look->ask(icon, [&](const platform::TrayAppearance&) { order.push_back(1); });
    look->ask(std::nullopt, [&](const platform::TrayAppearance&) { order.push_back(2); });
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        look->takeEvents();
        return order.size() == 2;
    }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // A tray starts: heard, and its colours read once it sets them.
    tray.start();
    ASSERT_TRUE(takeUntil(1)) << "the tray's announcement was not heard";
    EXPECT_EQ(look->owner(), tray.window);
    EXPECT_FALSE(read(icon).colors);
    tray.setColors({0xdcdc, 0xdcdc, 0xdcdc, 0xf3f3, 0x5f5f, 0x5f5f, 0xffff, 0xc6c6, 0, 0x4e4e, 0x9a9a, 0x0606});
    ASSERT_TRUE(takeUntil(2)) << "the change of its colours was not heard";
    answer = read(icon);
    ASSERT_TRUE(answer.colors);
    EXPECT_EQ((*answer.colors)[0], 0xdcdc);
    EXPECT_EQ((*answer.colors)[11], 0x0606);

    // The tray goes: heard, and nothing of it is read any more.
    tray.end();
    ASSERT_TRUE(takeUntil(3)) << "the tray's end was not heard";
    EXPECT_EQ(look->owner(), 0u);
    EXPECT_FALSE(read(icon).colors);
}

} // namespace

namespace {

// An icon's window taken into a tray's, as a tray reparents the icons it takes in: its place in
// the global space is its parent's plus its own, and a window that is gone has none. Asked without
// waiting, answered from the replies taken in.
TEST(X11TrayLook, LocatesAnIconsWindowInsideTheTraysWithoutWaiting) {
    XvfbSession::Options options;
    options.windowManager = false;
    std::string why;
    auto session = XvfbSession::start(options, &why);
    if (!session) GTEST_SKIP() << why;
    FakeTray tray(session->display());
    xcb_connection_t* c = tray.c;
    const xcb_window_t panel = xcb_generate_id(c), icon = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, panel, tray.root, 900, 4, 200, 28, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, icon, panel, 30, 2, 22, 24, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    auto look = X11TrayLook::open(session->display(), &why);
    ASSERT_NE(look, nullptr) << why;

    const auto locate = [&](xcb_window_t w) {
        std::optional<std::optional<wendrix::Rect>> answer;
        look->locate(w, [&](std::optional<wendrix::Rect> at) { answer = at; });
        EXPECT_TRUE(XvfbSession::waitFor([&] {
            look->takeEvents();
            return answer.has_value();
        })) << "no answer";
        return answer.value_or(std::nullopt);
    };
    const auto at = locate(icon);
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, (wendrix::Rect{930, 6, 22, 24}));

    xcb_destroy_window(c, icon);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    EXPECT_FALSE(locate(icon)) << "a window that is gone has no place";
}

} // namespace
