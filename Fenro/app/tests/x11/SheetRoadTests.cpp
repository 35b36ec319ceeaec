// The shortcut sheet: opened by its shortcut over an xterm, searched by typing at once, run with
// Return on the window that was in front, and closed with Escape or by a click elsewhere.

#include "RoadFaults.h"
#include "RoadTest.h"
#include "fenro/app/sheet/ShortcutSheet.h"

namespace fenro::roads {
namespace {

class SheetRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(""); }

    void SetUp() override {
        RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (const auto fault = faults::openBeside(desk().windowManager(), {"xfwm4"}, faults::sheetNotSeen)) GTEST_SKIP() << *fault;
        xterm = desk().openXterm("80x24+300+200");
        ASSERT_TRUE(xterm) << "no xterm";
        // The program knows the xterm is in front.
        settle();
    }

    // The sheet's window once it shows (the program's window as wide as the sheet).
    std::optional<xcb_window_t> sheet() {
        for (const auto w : desk().ownWindows())
            if (const auto f = desk().inner(w); f && f->width == fenro::ShortcutSheet::width) return w;
        return std::nullopt;
    }
    // Opens the sheet with Control+Alt+Super+/; whether it came to the front.
    bool openSheet() {
        desk().press("ctrl+alt+super+slash");
        std::optional<xcb_window_t> shown;
        if (!RoadDesktop::waitFor([&] { return (shown = sheet()).has_value(); })) {
            std::string own;
            for (const auto w : desk().ownWindows()) own += " \"" + desk().name(w) + "\" " + text(desk().inner(w));
            ADD_FAILURE() << "no sheet " << fenro::ShortcutSheet::width << " wide; the program's windows:" << own << "\n" << log();
            return false;
        }
        // The window manager takes it as the active window, and the keys go to it.
        const bool front = RoadDesktop::waitFor([&] { return desk().active() == shown && desk().hasFocus(*shown); });
        if (!front)
            ADD_FAILURE() << "the sheet is not the focused window: active " << desk().active().value_or(0) << ", focus on "
                          << desk().focused().value_or(0) << ", the sheet " << *shown;
        return front;
    }
    bool closes() { return RoadDesktop::waitFor([&] { return !sheet().has_value(); }); }

    std::optional<xcb_window_t> xterm;
};

TEST_F(SheetRoad, TypingSearchesAndReturnRunsTheFirstMatchOnTheWindowInFront) {
    ASSERT_TRUE(openSheet());
    // Typing goes into the search at once.
    desk().type("left half");
    settle();
    desk().shot("sheet-searched");
    desk().press("Return");
    EXPECT_TRUE(closes()) << "running a command closes the sheet";
    const Frame u = desk().usable();
    landsIn(*xterm, Frame{u.x, u.y, u.width / 2, u.height});
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("leftHalf: "); })) << log();
    desk().shot("sheet-ran");
}

TEST_F(SheetRoad, EscapeClosesIt) {
    ASSERT_TRUE(openSheet());
    desk().shot("sheet");
    desk().press("Escape");
    EXPECT_TRUE(closes()) << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().active() == xterm && desk().hasFocus(*xterm); }))
        << "the xterm is in front again";
}

TEST_F(SheetRoad, AClickElsewhereClosesIt) {
    ASSERT_TRUE(openSheet());
    const auto s = desk().frame(*sheet());
    ASSERT_TRUE(s);
    // On the xterm, where the sheet does not cover it.
    const auto x = desk().inner(*xterm).value_or(Frame{});
    const int px = x.x + 20, py = x.bottom() - 20;
    ASSERT_FALSE(s->contains(px, py));
    desk().click(px, py);
    EXPECT_TRUE(closes()) << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().active() == xterm; })) << "the xterm clicked is in front";
    desk().shot("sheet-clicked-away");
}

} // namespace
} // namespace fenro::roads
