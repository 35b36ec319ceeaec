// The overlays on a real X server, the Qt application on it: a private Xvfb with openbox for
// where they sit, focus and clicks, one with no window manager, where another client's window
// can be stacked over a shown overlay, and two displays with the primary one on the right, where
// the global space starts away from the root's corner.

#include "fenro/app/overlays/DragPreview.h"
#include "fenro/app/overlays/DragSlab.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/app/shelf/ShelfLook.h"
#include "fenro/app/overlays/SnapOutline.h"
#include "fenro/app/overlays/Toast.h"

#include "OverlayServer.h"
#include "ShelfEngineScene.h"
#include "FixedScreens.h"
#include "XvfbSession.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/SteadyClock.h"
#include "platform/qt/X11OverlayStacking.h"
#include "platform/x11/X11Desktop.h"
#include "wendrix/system/KitServices.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fenro {
namespace {

using platform::testing::XvfbSession;
using wendrix::Rect;

using testing::OverlayServer;
using testing::Reply;

class OverlaysBesideOpenbox : public OverlayServer {
protected:
    static void SetUpTestSuite() { startServer(true); }
};

TEST_F(OverlaysBesideOpenbox, APreviewGoesDirectlyUnderTheWindowsFrameOrAboveEveryWindow) {
    const auto front = session->openClient({"--geometry", "400x300+100+100"});
    const auto back = session->openClient({"--geometry", "400x300+300+200"});
    ASSERT_TRUE(front && back);
    const xcb_window_t frontFrame = frameOf(front->window), backFrame = frameOf(back->window);
    ASSERT_NE(frontFrame, front->window) << "openbox frames its windows";

    DragPreview preview(screens, *queue, &overlays);
    preview.show(Rect(120, 120, 300, 200), front->window, DragLook{}, accent, true);
    const xcb_window_t overlay = nativeId(preview.panel());
    EXPECT_TRUE(waitFor([&] { return viewable(overlay) && indexOf(overlay) + 1 == indexOf(frontFrame); }))
        << "overlay at " << indexOf(overlay) << ", the frame at " << indexOf(frontFrame);

    preview.hide(true);
    ASSERT_TRUE(waitFor([&] { return !viewable(overlay); }));
    preview.show(Rect(120, 120, 300, 200), std::nullopt, DragLook{}, accent, true);
    EXPECT_TRUE(waitFor([&] {
        const long at = indexOf(overlay);
        return viewable(overlay) && at > indexOf(frontFrame) && at > indexOf(backFrame);
    })) << "overlay at " << indexOf(overlay);
}

// The frame a window is looked up in ahead (as a drag begins) and the frames kept from earlier
// shows are the window's frame of the moment: after the window manager let go of the window and
// framed it anew, the preview goes directly under the new frame, in a show with or without a
// lookup ahead.
TEST_F(OverlaysBesideOpenbox, APreviewGoesUnderTheFrameTheWindowHasWhenItIsShown) {
    const auto window = session->openClient({"--geometry", "400x300+100+100"});
    const auto other = session->openClient({"--geometry", "400x300+300+200"});
    ASSERT_TRUE(window && other);
    const xcb_window_t firstFrame = frameOf(window->window);
    ASSERT_NE(firstFrame, window->window) << "openbox frames its windows";

    DragPreview preview(screens, *queue, &overlays);
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "looked up ahead" : "not looked up ahead");
        if (ahead) preview.prepare(window->window);
        preview.show(Rect(120, 120, 300, 200), window->window, DragLook{}, accent, true);
        const xcb_window_t overlay = nativeId(preview.panel());
        const xcb_window_t frame = frameOf(window->window);
        EXPECT_TRUE(waitFor([&] { return viewable(overlay) && indexOf(overlay) + 1 == indexOf(frame); }))
            << "overlay at " << indexOf(overlay) << ", the frame at " << indexOf(frame);
        preview.hide(true);
        ASSERT_TRUE(waitFor([&] { return !viewable(overlay); }));

        // Withdrawn and shown again: openbox destroys the frame and makes a new one.
        xcb_unmap_window(c, window->window);
        xcb_flush(c);
        ASSERT_TRUE(waitFor([&] { return frameOf(window->window) == window->window; })) << "openbox let go of the window";
        xcb_map_window(c, window->window);
        xcb_flush(c);
        ASSERT_TRUE(waitFor([&] {
            const xcb_window_t now = frameOf(window->window);
            return now != window->window && now != frame && viewable(now);
        })) << "openbox framed the window anew";
    }
    const xcb_window_t frame = frameOf(window->window);
    preview.show(Rect(120, 120, 300, 200), window->window, DragLook{}, accent, true);
    const xcb_window_t overlay = nativeId(preview.panel());
    EXPECT_TRUE(waitFor([&] { return viewable(overlay) && indexOf(overlay) + 1 == indexOf(frame); }))
        << "overlay at " << indexOf(overlay) << ", the frame at " << indexOf(frame);
}

TEST_F(OverlaysBesideOpenbox, NoOverlayTakesTheFocusOrTheClicks) {
    const auto window = session->openClient({"--geometry", "600x400+200+150"});
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitFor([&] { return activeWindow() == window->window; })) << "openbox focuses a new window";
    const Rect frame(200, 150, 600, 400);

    Toast toast(screens, *queue, &overlays);
    SnapOutline outline(screens, &overlays);
    DragPreview preview(screens, *queue, &overlays);
    struct Case {
        const char* name;
        std::function<QWidget*()> show;
    };
    const std::vector<Case> cases{
        {"toast", [&]() -> QWidget* {
             toast.show("Moved", "checkmark", accent, false, frame);
             return toast.panel();
         }},
        {"outline", [&]() -> QWidget* {
             outline.show(frame, DragLook{}, accent, false);
             return outline.panel();
         }},
        {"preview under the window", [&]() -> QWidget* {
             preview.show(frame, window->window, DragLook{}, accent, false);
             return preview.panel();
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QWidget* panel = test.show();
        ASSERT_NE(panel, nullptr);
        const xcb_window_t overlay = nativeId(panel);
        EXPECT_TRUE(waitFor([&] { return viewable(overlay); }));
        pass(200); // lets a focus change arrive, were one to come
        EXPECT_EQ(activeWindow(), window->window);
        const auto a = attributes(overlay);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->override_redirect) << "bypasses the window manager";
        EXPECT_EQ(inputRectangles(overlay), 0) << "every click goes through to what lies under it";
    }
}

TEST_F(OverlaysBesideOpenbox, TheShelfBorderIsStackedDirectlyAboveTheFrontXtermsFrame) {
    auto clients = [] {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 256), nullptr),
            &std::free);
        std::vector<xcb_window_t> out;
        if (!r) return out;
        const auto* w = static_cast<xcb_window_t*>(xcb_get_property_value(r.get()));
        out.assign(w, w + xcb_get_property_value_length(r.get()) / 4);
        return out;
    };
    const auto before = clients();
    session->spawn({"xterm", "-geometry", "60x20+100+100"});
    xcb_window_t xterm = XCB_NONE;
    ASSERT_TRUE(waitFor([&] {
        for (const xcb_window_t w : clients())
            if (std::find(before.begin(), before.end(), w) == before.end()) xterm = w;
        return xterm != XCB_NONE;
    }, 20000)) << "no xterm came up";
    // A window of another client above it.
    const auto other = session->openClient({"--geometry", "400x300+600+200"});
    ASSERT_TRUE(other);
    const xcb_window_t xtermFrame = frameOf(xterm), otherFrame = frameOf(other->window);
    ASSERT_TRUE(waitFor([&] { return indexOf(otherFrame) > indexOf(xtermFrame); }));

    // A shelf of the xterm alone, with the border on.
    shelftest::EngineScene scene;
    ShelfWindow w;
    w.frame = {100, 100, 500, 400};
    w.name = "XTerm";
    w.key = scene.port->add(w, 100, static_cast<int>(xterm));
    scene.engine->setHome(w.key, w.frame);
    scene.send(ShelfEvent::Start{"A", {w}});
    ShelfSettings settings;
    settings.border = true;
    ShelfLook look({screens, *queue, &overlays});
    look.update(scene.engine.get(), settings, scene.snapshot);
    ASSERT_NE(look.border(), nullptr);
    const xcb_window_t border = nativeId(look.border());
    EXPECT_TRUE(waitFor([&] { return viewable(border) && indexOf(border) == indexOf(xtermFrame) + 1; }))
        << "border at " << indexOf(border) << ", the xterm's frame at " << indexOf(xtermFrame) << ", the other at "
        << indexOf(otherFrame);
    const auto a = attributes(border);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->override_redirect);
    EXPECT_EQ(inputRectangles(border), 0) << "click-through";
    look.hideAll();
}

class OverlaysWithoutAWindowManager : public OverlayServer {
protected:
    static void SetUpTestSuite() { startServer(false); }
};

TEST_F(OverlaysWithoutAWindowManager, AFloatingOverlayComesBackOnTopAfterEachChangeWhileItIsShown) {
    DragPreview preview(screens, *queue, &overlays);
    preview.show(Rect(100, 100, 400, 300), std::nullopt, DragLook{}, accent, true);
    const xcb_window_t overlay = nativeId(preview.panel());
    ASSERT_TRUE(waitFor([&] { return viewable(overlay) && order().back() == overlay; }));

    // Another client's window mapped over it, then raised once more.
    const xcb_window_t other = mapWindow(false);
    EXPECT_TRUE(waitFor([&] { return viewable(other) && order().back() == overlay; }));
    const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c, other, XCB_CONFIG_WINDOW_STACK_MODE, above);
    xcb_flush(c);
    // The server reads the stacking asked for below after that raise (one connection's requests
    // in order), so the overlay on top is the program's answer to it.
    EXPECT_TRUE(waitFor([&] { return order().back() == overlay; }));

    // A pop-up that bypasses the window manager may cover it.
    const xcb_window_t popup = mapWindow(true);
    pass(300);
    EXPECT_EQ(order().back(), popup);

    // Hidden, it stays where it was.
    preview.hide(true);
    ASSERT_TRUE(waitFor([&] { return !viewable(overlay); }));
    const xcb_window_t later = mapWindow(false);
    pass(300);
    EXPECT_GT(indexOf(later), indexOf(overlay));
    for (const xcb_window_t w : {other, popup, later}) xcb_destroy_window(c, w);
    xcb_flush(c);
}

// The outline flashed over a window lands above it and every other window, raised by the
// stacking alone, each time it flashes.
TEST_F(OverlaysWithoutAWindowManager, TheOutlineFlashesAboveEveryWindow) {
    SnapOutline outline(screens, &overlays);
    for (int flash = 0; flash < 2; ++flash) {
        const xcb_window_t other = mapWindow(false);
        ASSERT_TRUE(waitFor([&] { return viewable(other); }));
        outline.show(Rect(100 + 50 * flash, 100, 400, 300), DragLook{}, accent, false);
        const xcb_window_t overlay = nativeId(outline.panel());
        EXPECT_TRUE(waitFor([&] { return viewable(overlay) && order().back() == overlay; })) << "flash " << flash;
        xcb_destroy_window(c, other);
        xcb_flush(c);
    }
}

// A compositing manager is whoever owns the screen's `_NET_WM_CM_S0`: taking it, then going (its
// window destroyed), is told to those watching, on the event loop, and `compositing` answers so;
// one who stopped watching is told nothing.
TEST_F(OverlaysWithoutAWindowManager, ACompositingManagerThatStartsAndStopsIsToldAndAnswered) {
    ASSERT_FALSE(overlays.compositing()) << "Xvfb alone composes nothing";
    int told = 0, toldLeft = 0;
    const platform::Subscription watch = overlays.onCompositingChanged([&] { ++told; });
    platform::Subscription left = overlays.onCompositingChanged([&] { ++toldLeft; });
    left.cancel();

    const xcb_window_t manager = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, manager, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    xcb_set_selection_owner(c, manager, atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
    xcb_flush(c);
    EXPECT_TRUE(waitFor([&] { return told == 1; })) << "told of the start";
    EXPECT_TRUE(overlays.compositing());

    xcb_destroy_window(c, manager);
    xcb_flush(c);
    EXPECT_TRUE(waitFor([&] { return told == 2; })) << "told of the stop";
    EXPECT_FALSE(overlays.compositing());
    pass(200);
    EXPECT_EQ(told, 2) << "once each";
    EXPECT_EQ(toldLeft, 0);
}

// Where a compositing manager runs, the outline fades by its window's opacity, which the
// compositing manager applies: the fade's frames draw nothing of the panel again.
TEST_F(OverlaysWithoutAWindowManager, WithACompositingManagerTheOutlineFadesByItsWindowsOpacity) {
    const xcb_window_t manager = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, manager, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    xcb_set_selection_owner(c, manager, atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
    xcb_flush(c);
    ASSERT_TRUE(waitFor([&] { return overlays.compositing(); }));

    SnapOutline outline(screens, &overlays);
    outline.show(Rect(100, 100, 400, 300), DragLook{}, accent, false);
    const xcb_window_t overlay = nativeId(outline.panel());
    const auto windowOpacity = [&]() -> std::optional<std::uint32_t> {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, overlay, atom("_NET_WM_WINDOW_OPACITY"), XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &std::free);
        if (!r || xcb_get_property_value_length(r.get()) != 4) return std::nullopt;
        return *static_cast<std::uint32_t*>(xcb_get_property_value(r.get()));
    };
    int drawn = 0;
    struct PaintCount : QObject {
        int* count;
        explicit PaintCount(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++*count;
            return false;
        }
    } counter(&drawn);
    ASSERT_TRUE(waitFor([&] {
        const auto now = windowOpacity();
        return viewable(overlay) && now && *now > 0 && *now < 0xffffffffu;
    })) << "the window's opacity falls";
    outline.slab()->installEventFilter(&counter);
    outline.panel()->installEventFilter(&counter);
    ASSERT_TRUE(waitFor([&] { return !viewable(overlay); })) << "gone at the fade's end";
    EXPECT_EQ(drawn, 0) << "no frame of the fade drew the panel";
    EXPECT_EQ(outline.panel()->effect()->opacity(), 1) << "the content's effect stands aside";

    xcb_destroy_window(c, manager);
    xcb_flush(c);
    ASSERT_TRUE(waitFor([&] { return !overlays.compositing(); }));
    // Without one, the outline shows at full strength, its window's opacity too.
    outline.show(Rect(100, 100, 400, 300), DragLook{}, accent, false);
    EXPECT_TRUE(waitFor([&] { return viewable(overlay) && windowOpacity().value_or(0xffffffffu) == 0xffffffffu; }));
}

// Two displays side by side, the primary one on the right: the global space starts at the
// root's (1920, 0).
class OverlaysBesideADisplayLeftOfThePrimary : public OverlayServer {
protected:
    static void SetUpTestSuite() {
        XvfbSession::Options options;
        options.monitors = {{1920, 0, 1920, 1080}, {0, 0, 1920, 1080}};
        startServer(options);
    }
};

TEST_F(OverlaysBesideADisplayLeftOfThePrimary, EachOverlayLandsOverTheWindowItIsShownFor) {
    std::string why;
    const auto desktop = platform::x11::X11Desktop::open(*queue, session->display(), &why);
    ASSERT_TRUE(desktop) << why;
    ASSERT_EQ(desktop->rootOrigin(), (wendrix::Point{1920, 0}));
    const auto displays = desktop->screens();
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[1].frame, Rect(-1920, 0, 1920, 1080)) << "the other display, left of the primary one";
    // The program's own windows are read through the toolkit's primary screen: the same corner.
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().topLeft(), QPoint(1920, 0));

    // A window on the primary display; its frame read as the controller reads it, in the global
    // space.
    const auto window = session->openClient({"--geometry", "600x400+2120+150"});
    ASSERT_TRUE(window);
    const auto read = desktop->frame(platform::x11::X11Desktop::windowRef(window->window));
    ASSERT_TRUE(read);
    const Rect frame = *read;
    const auto onRoot = rootFrame(frameOf(window->window));
    ASSERT_TRUE(onRoot);
    ASSERT_EQ(frame.origin(), (wendrix::Point{onRoot->x - 1920, onRoot->y})) << "the window's frame in the global space";
    ASSERT_GT(onRoot->x, 1920) << "the window is on the primary display";

    Toast toast(*desktop, *queue, &overlays);
    SnapOutline outline(*desktop, &overlays);
    DragPreview preview(*desktop, *queue, &overlays);
    struct Case {
        const char* name;
        std::function<QWidget*()> show;
        Rect over; // where the overlay is seen, in root coordinates
    };
    const Rect grown = onRoot->insetBy(-DragPreview::margin, -DragPreview::margin);
    const std::vector<Case> cases{
        {"snap outline: the window's frame grown by its margin", [&]() -> QWidget* {
             outline.show(frame, DragLook{}, accent, false);
             return outline.panel();
         }, grown},
        {"drop preview: the window's frame grown by its margin", [&]() -> QWidget* {
             preview.show(frame, std::nullopt, DragLook{}, accent, true);
             return preview.panel();
         }, grown},
        {"toast: centred on the window", [&]() -> QWidget* {
             toast.show("Moved", "checkmark", accent, true, frame);
             return toast.panel();
         }, Rect()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QWidget* panel = test.show();
        ASSERT_NE(panel, nullptr);
        const xcb_window_t overlay = nativeId(panel);
        ASSERT_TRUE(waitFor([&] { return viewable(overlay); }));
        std::optional<Rect> seen;
        if (test.over.isEmpty()) {
            // Centred on the window, a point either way for rounding.
            EXPECT_TRUE(waitFor([&] {
                seen = rootFrame(overlay);
                return seen && std::abs(seen->midX() - onRoot->midX()) <= 1 && std::abs(seen->midY() - onRoot->midY()) <= 1;
            })) << "the toast at " << (seen ? seen->x : -1) << ", " << (seen ? seen->y : -1) << ", the window centred at "
                << onRoot->midX() << ", " << onRoot->midY();
        } else {
            EXPECT_TRUE(waitFor([&] {
                seen = rootFrame(overlay);
                return seen == test.over;
            })) << "at " << (seen ? seen->x : -1) << ", " << (seen ? seen->y : -1) << " " << (seen ? seen->width : -1) << " × "
                << (seen ? seen->height : -1) << ", asked for " << test.over.x << ", " << test.over.y;
        }
    }
    preview.hide(true);
}

} // namespace
} // namespace fenro
