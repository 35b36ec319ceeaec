// The drop preview of a title-bar drag shows over the windows for as long as the button is held,
// also over a window the window manager raises meanwhile (the program hears of the change of the
// stacking on a connection of its own, read on a thread that tells it only of such changes).

#include "ProgramDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace fenro::program {
namespace {

class OverlayAbove : public ProgramDesktop {
protected:
    // The root's children, bottom first.
    std::vector<xcb_window_t> stacking() {
        std::vector<xcb_window_t> out;
        if (auto* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr)) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            out.assign(children, children + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        return out;
    }
    // Where `w`, or the child of the root that holds it, is in the stacking; -1 for nowhere.
    long place(xcb_window_t w) {
        for (int depth = 0; depth < 16; ++depth) {
            const auto order = stacking();
            if (const auto it = std::find(order.begin(), order.end(), w); it != order.end()) return it - order.begin();
            auto* tree = xcb_query_tree_reply(x, xcb_query_tree(x, w), nullptr);
            if (!tree) return -1;
            w = tree->parent;
            std::free(tree);
        }
        return -1;
    }
};

TEST_F(OverlayAbove, ADropPreviewStaysOverAWindowRaisedWhileItShows) {
    onboarded();
    writeSettings(R"({"drag": {"on": true}})");
    auto fenro = start("first");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconShown() && fenro->logHas("shortcuts registered: "); }, 30.0)) << fenro->log();

    // A window that is raised during the drag, and the xterm dragged.
    const auto other = session->openClient({"--geometry", "300x200+80+300"});
    ASSERT_TRUE(other) << "no test client";
    const pid_t xterm = session->spawnInFront({"xterm", "-geometry", "80x24+500+300"});
    const auto terminal = xtermInFront();
    ASSERT_TRUE(terminal) << "no xterm in front";
    const auto before = frame(*terminal);
    const auto body = inner(*terminal);
    ASSERT_TRUE(before && body);
    if (body->y <= before->y) GTEST_SKIP() << session->windowManager() << " gave the xterm no title bar";
    ASSERT_TRUE(fenro->settle()) << fenro->log();

    const Box u = usable();
    const int grabX = before->x + before->width / 2, grabY = before->y + (body->y - before->y) / 2;
    std::optional<xcb_window_t> preview;
    long previewAt = -1, otherAt = -1;
    bool raised = false, over = false;
    drag(grabX, grabY, u.x, u.y + u.height / 2, false, {}, [&] {
        const auto shown = reader->overlays("fenro");
        if (shown.empty()) return;
        preview = shown.back();
        // Raised as a client raises its own window.
        const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(x, other->window, XCB_CONFIG_WINDOW_STACK_MODE, above);
        xcb_flush(x);
        raised = XvfbSession::waitFor([&] { return place(other->window) > place(*terminal); }, 10.0);
        over = XvfbSession::waitFor([&] {
            previewAt = place(*preview);
            otherAt = place(other->window);
            return previewAt > otherAt && previewAt > place(*terminal);
        }, 10.0);
    });
    ASSERT_TRUE(preview) << "no drop preview\n" << fenro->log();
    ASSERT_TRUE(raised) << session->windowManager() << " did not raise the other window";
    std::string order;
    for (const xcb_window_t w : stacking()) order += " " + std::to_string(w);
    EXPECT_TRUE(over) << "the preview " << *preview << " at " << previewAt << " in the stacking, the raised window at " << otherAt
                      << ":" << order << "\n" << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("drop left leftHalf"); }, 10.0)) << fenro->log();
    session->stop(xterm);
}

} // namespace
} // namespace fenro::program
