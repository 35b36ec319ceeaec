// The shelf in Plasma's Wayland session: three clients on the shelf's screen, one open before the
// program starts (the shelf starts before KWin's script has reported the screens) and two opened
// after, become its columns, side by side at the screen's full height below the indicator, as
// KWin's own account of their frames shows; the indicator, a window of the program's own, is
// placed by the script in the band above the columns, above the others, on every desktop and out of the task bar.

#include "KWinProgram.h"

#include <gtest/gtest.h>

namespace {

using namespace fenro::kwintests;

bool overlap(const Frame& p, const Frame& q) {
    return p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
}

TEST_F(KWinProgram, TheShelfMakesThreeClientsColumnsAndTheScriptPlacesItsIndicator) {
    const auto ids = screenIds();
    ASSERT_EQ(ids.size(), 1u) << session->log();
    writeSettings(R"({"shelf": {"displays": [")" + ids.front() +
                  R"("], "newWindows": "atEnd", "indicator": "always", "motion": false}})");
    ASSERT_TRUE(watchOverlays());
    const std::vector<std::string> titles{"alpha", "bravo", "charlie"};
    ASSERT_GT(session->openClient(titles[0], 360, 240), 0);
    ASSERT_TRUE(session->waitFrame(titles[0], 60)) << session->log();
    startFenro();
    ASSERT_TRUE(waitUntil([&] { return fenro->logHas("shelf on"); }, 30)) << fenro->log();

    // Each client a column of its own, full height below the indicator, before the next opens:
    // the one open before the program started, and two opened after.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i > 0) {
            ASSERT_GT(session->openClient(titles[i], 360, 240), 0);
        }
        const auto column = session->waitFrame(titles[i], 60);
        ASSERT_TRUE(column) << session->log();
        std::optional<Frame> f;
        ASSERT_TRUE(session->until(
            [&] {
                f = session->waitFrame(titles[i], 5);
                return f && f->height > screenHeight - 100;
            },
            30))
            << titles[i] << " at " << text(f.value_or(Frame{})) << "\n" << fenro->log();
    }
    // The columns side by side: none over another, those in view inside the screen.
    std::map<std::string, Frame> columns;
    const bool sideBySide = session->until(
        [&] {
            const auto all = session->frames();
            if (!all) return false;
            columns.clear();
            for (const auto& t : titles)
                if (all->count(t)) columns[t] = all->at(t);
            if (columns.size() != titles.size()) return false;
            // Those out of view wait parked at the screen's corner.
            std::vector<Frame> inView;
            for (const auto& [t, f] : columns) {
                if (f.height <= screenHeight - 100) return false;
                if (f.x >= 0 && f.x + f.width <= screenWidth) inView.push_back(f);
            }
            for (std::size_t a = 0; a < inView.size(); ++a)
                for (std::size_t b = a + 1; b < inView.size(); ++b)
                    if (overlap(inView[a], inView[b])) return false;
            return inView.size() >= 2;
        },
        30);
    std::string seen;
    for (const auto& [t, f] : columns) seen += t + " " + text(f) + "; ";
    ASSERT_TRUE(sideBySide) << seen << "\n" << fenro->log();

    // The indicator: inside the screen, in the band above the columns, above the other windows, on
    // every desktop, out of the task bar.
    const std::string indicator = "Shelf icons";
    const bool placed = session->until(
        [&] {
            for (const Own& o : ownWindows(indicator)) {
                const Frame& f = o.frame;
                if (!(o.above && o.allDesktops && o.skipTaskbar) || f.width <= 0 || f.height <= 0 || f.x < 0 || f.y < 0 ||
                    f.x + f.width > screenWidth || f.y + f.height > screenHeight)
                    continue;
                // In the band the columns leave free: its middle above every column's top (its
                // shadow's margin may reach a little over them).
                if (std::all_of(columns.begin(), columns.end(), [&](const auto& c) { return f.y + f.height / 2 < c.second.y; })) return true;
            }
            return false;
        },
        20);
    EXPECT_TRUE(placed) << "no indicator placed; the program's windows:\n" << overlaysSeen("") << "columns: " << seen << "\n" << fenro->log();
    shot("kwin-shelf-three-columns");
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

} // namespace
