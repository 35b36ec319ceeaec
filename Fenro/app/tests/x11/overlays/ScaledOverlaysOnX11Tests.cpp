// The overlays and the program's own windows on a real X server beside openbox, the Qt application
// on it at a scale of 2 (QT_SCALE_FACTOR=2): the controller's frames are in the desktop's pixels,
// Qt's geometry in its own, half as many; each overlay still lands on the desktop's pixels the
// controller meant, its margins and its views twice their number of Qt's pixels, and an own
// window goes to the frame asked to the pixel, odd pixels too. And two displays, each at a scale
// of its own (QT_SCREEN_SCALE_FACTORS): each overlay by the scale of its display.

#include "fenro/app/overlays/DragPreview.h"
#include "fenro/app/overlays/SnapOutline.h"
#include "fenro/app/overlays/ThrowTargets.h"
#include "fenro/app/overlays/Toast.h"

#include "OverlayServer.h"
#include "XvfbSession.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/QtOwnWindows.h"
#include "platform/qt/SteadyClock.h"
#include "platform/qt/X11OverlayStacking.h"
#include "platform/x11/X11Desktop.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/views/panels/HostedPanel.h"

#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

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

class ScaledOverlays : public testing::OverlayServer {
protected:
    // The server of `options` and the application on it, with the variable `scale` set to `value`
    // as it is made.
    static void startScaled(const XvfbSession::Options& options, const char* scale, const char* value) {
        ::setenv(scale, value, 1);
        startServer(options);
        ::unsetenv(scale);
    }
    void SetUp() override {
        OverlayServer::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0) << "the primary display is at a scale of 2";
        std::string why;
        desktop = platform::x11::X11Desktop::open(*queue, session->display(), &why);
        ASSERT_TRUE(desktop) << why;
    }

    static std::string text(const std::optional<Rect>& r) {
        if (!r) return "none";
        return std::to_string(int(r->x)) + "," + std::to_string(int(r->y)) + " " + std::to_string(int(r->width)) + "x" +
               std::to_string(int(r->height));
    }

    std::unique_ptr<platform::x11::X11Desktop> desktop;
};

class ScaledOverlaysBesideOpenbox : public ScaledOverlays {
protected:
    static void SetUpTestSuite() {
        XvfbSession::Options options;
        options.windowManagerName = "openbox";
        startScaled(options, "QT_SCALE_FACTOR", "2");
    }
};

TEST_F(ScaledOverlaysBesideOpenbox, EachOverlaySitsOnTheDesktopsPixelsTheControllerMeant) {
    // A window at odd pixels, which no pixel of Qt's starts at; its frame read as the controller
    // reads it.
    const auto window = session->openClient({"--geometry", "601x401+301+151"});
    ASSERT_TRUE(window);
    const auto read = desktop->frame(platform::x11::X11Desktop::windowRef(window->window));
    ASSERT_TRUE(read);
    const Rect frame = *read;
    ASSERT_TRUE(int(frame.x) % 2 != 0 || int(frame.width) % 2 != 0) << "odd pixels: " << text(frame);

    Toast toast(*desktop, *queue, &overlays);
    SnapOutline outline(*desktop, &overlays);
    DragPreview preview(*desktop, *queue, &overlays);
    ThrowTargets ring(desktop.get());
    // The margins are 22 of Qt's pixels: 44 of the desktop's.
    const Rect grown = frame.insetBy(-2 * DragPreview::margin, -2 * DragPreview::margin);
    const Rect ringFrame = ThrowTargets::ringFrame({frame.midX(), frame.midY()}, Rect(0, 0, 1920, 1080), ring.pixelRatio({0, 0}));
    EXPECT_EQ(ringFrame.width, 608) << "304 of Qt's pixels";
    struct Case {
        const char* name;
        std::function<QWidget*()> show;
        Rect over; // where it is seen, in root coordinates (the global space starts at the root's corner)
    };
    const std::vector<Case> cases{
        {"snap outline: the frame grown by its margin", [&]() -> QWidget* {
             outline.show(frame, DragLook{}, accent, false);
             return outline.panel();
         }, grown},
        {"drop preview: the frame grown by its margin", [&]() -> QWidget* {
             preview.show(frame, std::nullopt, DragLook{}, accent, true);
             return preview.panel();
         }, grown},
        {"throw ring: at its frame", [&]() -> QWidget* {
             ring.show(ringFrame, {}, {}, accent, true);
             return ring.panel();
         }, ringFrame},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QWidget* panel = test.show();
        ASSERT_NE(panel, nullptr);
        const auto overlay = static_cast<xcb_window_t>(panel->winId());
        ASSERT_TRUE(waitFor([&] { return viewable(overlay); }));
        std::optional<Rect> seen;
        EXPECT_TRUE(waitFor([&] { return (seen = rootFrame(overlay)) == test.over; }))
            << "at " << text(seen) << ", asked for " << text(test.over);
        // Its content is laid out in Qt's pixels, one of them two of the desktop's (an odd
        // number of the desktop's falls a pixel short).
        EXPECT_LE(std::abs(panel->width() * 2 - test.over.width), 1) << panel->width();
        EXPECT_LE(std::abs(panel->height() * 2 - test.over.height), 1) << panel->height();
    }
    // The preview tells where its slab is seen in the desktop's pixels: over the frame.
    const auto presented = preview.presented();
    ASSERT_TRUE(presented);
    EXPECT_EQ(*presented, QRect(int(frame.x), int(frame.y), int(frame.width), int(frame.height)));

    // The toast is centred on the window in the desktop's pixels, at twice its size in Qt's.
    toast.show("Moved", "checkmark", accent, true, frame);
    ASSERT_NE(toast.panel(), nullptr);
    const auto overlay = static_cast<xcb_window_t>(toast.panel()->winId());
    const QSize size = wendrix::HostedPanel::fittingSize(*toast.panel()->content()) * 2;
    std::optional<Rect> seen;
    EXPECT_TRUE(waitFor([&] {
        seen = rootFrame(overlay);
        return viewable(overlay) && seen && std::abs(seen->midX() - frame.midX()) <= 1 && std::abs(seen->midY() - frame.midY()) <= 1 &&
               seen->width == size.width() && seen->height == size.height();
    })) << "the toast at " << text(seen) << ", " << size.width() << "x" << size.height() << " centred on " << text(frame);
    preview.hide(true);
    ring.hide(true);
    session->stop(window->pid);
}

// The program's own window goes to the frame asked, its title bar and borders around it, to the
// pixel of the desktop, and is read back there; its limits are counted in the desktop's pixels.
TEST_F(ScaledOverlaysBesideOpenbox, AnOwnWindowTakesAndReportsItsFrameInTheDesktopsPixels) {
    platform::qt::QtOwnWindows own;
    QWidget window;
    window.setWindowTitle(QStringLiteral("scaled"));
    window.setMinimumSize(200, 100);
    window.setGeometry(100, 100, 300, 200);
    window.show();
    const auto id = static_cast<std::uint64_t>(window.winId());
    // Framed by openbox: the title bar known.
    std::optional<platform::OwnWindow> listed;
    ASSERT_TRUE(waitFor([&] {
        listed = own.ownWindow(id);
        return listed && listed->frame.height > 400;
    })) << "openbox framed the window";
    EXPECT_GE(listed->minSize.width, 400) << "200 of Qt's pixels";
    EXPECT_GE(listed->minSize.height, 200) << "100 of Qt's pixels";

    for (const Rect asked : {Rect(0, 24, 960, 1056), Rect(1, 25, 701, 501), Rect(961, 24, 959, 1056)}) {
        SCOPED_TRACE(text(asked));
        ASSERT_TRUE(own.setOwnFrame(id, asked));
        std::optional<platform::OwnWindow> now;
        EXPECT_TRUE(waitFor([&] { return (now = own.ownWindow(id)) && now->frame == asked; })) << "at " << text(now ? now->frame : Rect());
        // The server's own account: the window inside the frame by the extents openbox tells.
        const auto inner = rootFrame(static_cast<xcb_window_t>(id));
        ASSERT_TRUE(inner);
        EXPECT_GE(inner->x, asked.x);
        EXPECT_LE(inner->maxX(), asked.maxX());
        EXPECT_LE(inner->maxY(), asked.maxY());
    }
}

// Two displays side by side, the primary one at a scale of 2 and the one right of it at 1: Qt's
// coordinates leave a gap between them (the primary one is 960 of its pixels wide, the other
// starts at 1920), the desktop's do not.
class ScaledOverlaysOnTwoDisplays : public ScaledOverlays {
protected:
    static void SetUpTestSuite() {
        XvfbSession::Options options;
        options.monitors = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
        startScaled(options, "QT_SCREEN_SCALE_FACTORS", "2;1");
    }
};

TEST_F(ScaledOverlaysOnTwoDisplays, EachOverlayTakesTheScaleOfItsDisplay) {
    const auto screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[1]->devicePixelRatio(), 1.0) << "the second display is at a scale of 1";
    ASSERT_EQ(screens[1]->geometry(), QRect(1920, 0, 1920, 1080));

    SnapOutline outline(*desktop, &overlays);
    DragPreview preview(*desktop, *queue, &overlays);
    struct Case {
        const char* where;
        Rect frame;  // the controller's, in the global space (the root's, the primary display at its corner)
        int margin;  // in the desktop's pixels
    };
    const std::vector<Case> cases{
        {"on the primary display", Rect(301, 151, 601, 401), 2 * DragPreview::margin},
        {"on the second display", Rect(2221, 151, 601, 401), DragPreview::margin},
        {"on the primary display again", Rect(0, 0, 960, 1080), 2 * DragPreview::margin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Rect grown = c.frame.insetBy(-c.margin, -c.margin);
        outline.show(c.frame, DragLook{}, accent, false);
        preview.show(c.frame, std::nullopt, DragLook{}, accent, true);
        for (QWidget* panel : {static_cast<QWidget*>(outline.panel()), static_cast<QWidget*>(preview.panel())}) {
            ASSERT_NE(panel, nullptr);
            const auto overlay = static_cast<xcb_window_t>(panel->winId());
            std::optional<Rect> seen;
            EXPECT_TRUE(waitFor([&] { return viewable(overlay) && (seen = rootFrame(overlay)) == grown; }))
                << panel->objectName().toStdString() << " at " << text(seen) << ", asked for " << text(grown);
        }
        const auto presented = preview.presented();
        ASSERT_TRUE(presented);
        EXPECT_EQ(*presented, QRect(int(c.frame.x), int(c.frame.y), int(c.frame.width), int(c.frame.height)));
    }
    preview.hide(true);
}

} // namespace
} // namespace fenro
