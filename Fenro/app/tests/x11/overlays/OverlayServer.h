#pragma once

// A private X server and the Qt application on it for a whole suite of overlay tests, with a
// connection of the test's own to look at the server's windows.

#include "../../../../../Platform/qt/tests/QtOnXvfb.h"
#include "FixedScreens.h"
#include "XvfbSession.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/SteadyClock.h"
#include "platform/qt/X11OverlayStacking.h"
#include "wendrix/system/KitServices.h"

#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace fenro::testing {

using platform::testing::XvfbSession;
using wendrix::Rect;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// One private server and the Qt application on it for a whole suite, and a connection of the
// test's own to look at the server's windows.
class OverlayServer : public platform::testing::QtOnXvfbSuite {
protected:
    static void startServer(bool windowManager) {
        XvfbSession::Options options;
        options.windowManager = windowManager;
        startServer(options);
    }
    static void startServer(const XvfbSession::Options& options) {
        startQt(options, "FenroOverlayX11Tests");
        if (!session) return;
        queue = std::make_unique<platform::qt::QtMainQueue>();
        wendrix::KitServices::install({queue.get(), &clock, {}, {}, {}});
        c = session->connect();
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    }
    static void TearDownTestSuite() {
        wendrix::KitServices::install({});
        if (c) xcb_disconnect(c);
        c = nullptr;
        queue.reset();
        QtOnXvfbSuite::TearDownTestSuite();
    }
    void SetUp() override {
        QtOnXvfbSuite::SetUp();
        if (IsSkipped()) return;
        screens.list = {{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1080), 0, std::nullopt, "D1"}};
    }

    static void pass(int ms) { waitFor([] { return false; }, ms); }

    static xcb_atom_t atom(const char* name) {
        Reply<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
            &std::free);
        return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    // The root's children, bottom first.
    static std::vector<xcb_window_t> order() {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
        if (!tree) return {};
        const xcb_window_t* w = xcb_query_tree_children(tree.get());
        return {w, w + xcb_query_tree_children_length(tree.get())};
    }
    static long indexOf(xcb_window_t window) {
        const auto order = OverlayServer::order();
        const auto it = std::find(order.begin(), order.end(), window);
        return it == order.end() ? -1 : it - order.begin();
    }
    // The ancestor of a client's window that is a child of the root: the window manager's frame.
    static xcb_window_t frameOf(xcb_window_t window) {
        for (;;) {
            Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
            if (!tree || tree->parent == root) return window;
            window = tree->parent;
        }
    }
    static std::optional<xcb_get_window_attributes_reply_t> attributes(xcb_window_t window) {
        Reply<xcb_get_window_attributes_reply_t> r(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
        if (!r) return std::nullopt;
        return *r;
    }
    static bool viewable(xcb_window_t window) {
        const auto a = attributes(window);
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    static xcb_window_t activeWindow() {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr),
            &std::free);
        if (!r || xcb_get_property_value_length(r.get()) < 4) return XCB_NONE;
        return *static_cast<xcb_window_t*>(xcb_get_property_value(r.get()));
    }
    // The rectangles of a window's input shape; none when no click can reach it.
    static std::optional<int> inputRectangles(xcb_window_t window) {
        Reply<xcb_shape_get_rectangles_reply_t> r(
            xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_INPUT), nullptr), &std::free);
        if (!r) return std::nullopt;
        return xcb_shape_get_rectangles_rectangles_length(r.get());
    }
    // A plain window of another client, mapped at once: over every window when nothing manages it.
    static xcb_window_t mapWindow(bool overrideRedirect) {
        const xcb_window_t w = xcb_generate_id(c);
        const std::uint32_t values[] = {overrideRedirect ? 1u : 0u};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 1200, 900, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, w);
        xcb_flush(c);
        return w;
    }
    static xcb_window_t nativeId(QWidget* panel) { return static_cast<xcb_window_t>(panel->winId()); }
    // A window's frame in root coordinates.
    static std::optional<Rect> rootFrame(xcb_window_t window) {
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
        if (!g) return std::nullopt;
        Reply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr), &std::free);
        if (!at) return std::nullopt;
        return Rect(at->dst_x, at->dst_y, g->width, g->height);
    }

    static inline std::unique_ptr<platform::qt::QtMainQueue> queue;
    static inline platform::qt::SteadyClock clock;
    static inline xcb_connection_t* c = nullptr;
    static inline xcb_window_t root = 0;

    FixedScreens screens;
    platform::qt::X11OverlayStacking overlays;
    const wendrix::AccentPair& accent = wendrix::AccentPair::fenro();
};

} // namespace fenro::testing
