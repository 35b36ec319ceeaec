// The program's own windows as the pointer's watchers list them at every event, on a private X
// server beside openbox, the Qt application on it: each window's frame holds the title bar and
// borders the window manager put around it, and listing them asks the server nothing once they
// are known, however the windows moved since.

#include "../../../../../Platform/qt/tests/QtOnXvfb.h"
#include "XvfbSession.h"
#include "platform/qt/QtOwnWindows.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace fenro {
namespace {

using platform::testing::XvfbSession;

class OwnWindowFramesBesideOpenbox : public platform::testing::QtOnXvfbSuite {
protected:
    static void SetUpTestSuite() {
        XvfbSession::Options options;
        options.windowManagerName = "openbox";
        startQt(options, "FenroOverlayX11Tests");
        if (session) c = session->connect();
    }
    static void TearDownTestSuite() {
        if (c) xcb_disconnect(c);
        c = nullptr;
        QtOnXvfbSuite::TearDownTestSuite();
    }

    static xcb_connection_t* qtConnection() { return app->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

    // The requests `work` sent on Qt's connection: every request takes the next number.
    static int requestsDuring(const std::function<void()>& work) {
        xcb_connection_t* qt = qtConnection();
        const unsigned int before = xcb_no_operation(qt).sequence;
        work();
        const unsigned int after = xcb_no_operation(qt).sequence;
        xcb_flush(qt);
        return static_cast<int>(after - before) - 1;
    }

    static std::optional<wendrix::Rect> listedFrame(platform::qt::QtOwnWindows& own, const QWindow& window) {
        for (const auto& w : own.ownWindows())
            if (w.id == static_cast<std::uint64_t>(window.winId())) return w.frame;
        return std::nullopt;
    }

    static wendrix::Rect framed(const QWindow& window, const QMargins& m) {
        const QRect r = window.geometry().marginsAdded(m);
        return {double(r.x()), double(r.y()), double(r.width()), double(r.height())};
    }

    // Shows `window` and waits until openbox has framed it and the list has its title bar; the
    // title bar and borders.
    static std::optional<QMargins> shownFramed(platform::qt::QtOwnWindows& own, QWindow& window) {
        window.setGeometry(200, 150, 300, 200);
        window.show();
        std::optional<QMargins> m;
        waitFor([&] {
            const auto f = listedFrame(own, window);
            const QRect g = window.geometry();
            if (!f || f->height <= g.height()) return false;
            m = QMargins(int(g.x() - f->x), int(g.y() - f->y), int(f->maxX() - (g.x() + g.width())),
                         int(f->maxY() - (g.y() + g.height())));
            return true;
        });
        return m;
    }

    static inline xcb_connection_t* c = nullptr;
};

TEST_F(OwnWindowFramesBesideOpenbox, AWindowThatMovedIsListedInItsFrameWithoutARequest) {
    platform::qt::QtOwnWindows own;
    QWindow window;
    const auto margins = shownFramed(own, window);
    ASSERT_TRUE(margins) << "openbox framed the window";
    EXPECT_GT(margins->top(), 0) << "its title bar";

    // Qt takes each move as a change of the frame too, and would read it again.
    for (const QPoint to : {QPoint(400, 300), QPoint(120, 90), QPoint(640, 420)}) {
        window.setPosition(to);
        ASSERT_TRUE(waitFor([&] { return window.position() == to; })) << to.x() << "," << to.y();
        std::optional<wendrix::Rect> listed;
        EXPECT_EQ(requestsDuring([&] { listed = listedFrame(own, window); }), 0) << to.x() << "," << to.y();
        ASSERT_TRUE(listed);
        EXPECT_EQ(*listed, framed(window, *margins)) << to.x() << "," << to.y();
    }
    EXPECT_EQ(own.marginWaits(), 1) << "once, for the window shown";
}

TEST_F(OwnWindowFramesBesideOpenbox, ExtentsTheWindowManagerChangesAreTakenFromTheWindowsNotice) {
    platform::qt::QtOwnWindows own;
    QWindow window;
    ASSERT_TRUE(shownFramed(own, window));
    const int waits = own.marginWaits();

    // Told new extents (left, right, top, bottom), as a window manager tells them.
    const std::uint32_t extents[] = {7, 9, 30, 5};
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 18, "_NET_FRAME_EXTENTS"), nullptr);
    ASSERT_TRUE(atom);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom->atom, XCB_ATOM_CARDINAL,
                        32, 4, extents);
    std::free(atom);
    xcb_flush(c);
    const QMargins told(7, 30, 9, 5);
    EXPECT_TRUE(waitFor([&] { return listedFrame(own, window) == std::optional(framed(window, told)); }))
        << "listed " << (listedFrame(own, window) ? listedFrame(own, window)->height : -1.0);
    EXPECT_EQ(own.marginWaits(), waits) << "the new extents were not waited for";
}

} // namespace
} // namespace fenro
