// A shortcut with window motion turned on in the settings file: the window glides through frames
// between where it was and where it goes, and ends on the right frame. The file also keeps the
// green button's switch on, as a settings file brought from elsewhere may: where windows carry no
// zoom button it holds no glide back.

#include "RoadTest.h"

#include <chrono>
#include <set>

namespace fenro::roads {
namespace {

class GlideRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(R"({"layout": {"animate": true}, "triggers": {"greenButtonOn": true}})"); }
};

TEST_F(GlideRoad, AGlideEndsOnTheRightFrame) {
    const auto xterm = desk().openXterm("80x24+900+500");
    ASSERT_TRUE(xterm);
    const Frame start = *desk().frame(*xterm);
    const Frame u = desk().usable();
    const Frame left{u.x, u.y, u.width / 2, u.height};
    desk().press("ctrl+alt+super+Left");
    // The frames on the way, sampled as fast as the server answers.
    std::set<int> xs;
    std::optional<Frame> now;
    const bool arrived = RoadDesktop::waitFor([&] {
        now = desk().frame(*xterm);
        if (now) xs.insert(now->x);
        return now && RoadDesktop::fills(*now, left, desk().steps(*xterm));
    });
    EXPECT_TRUE(arrived) << "ended at " << text(now) << ", wanted " << text(left) << "\n" << log();
    // Besides the start and the end, the window was seen on its way.
    xs.erase(start.x);
    xs.erase(now ? now->x : 0);
    EXPECT_FALSE(xs.empty()) << "no frame between " << text(start) << " and " << text(now) << ": it jumped\n" << log();
    // And it stays there once the glide is over.
    desktopAtRest();
    now = desk().frame(*xterm);
    EXPECT_TRUE(now && RoadDesktop::fills(*now, left, desk().steps(*xterm))) << text(now);
    desk().shot("glide");
}

} // namespace
} // namespace fenro::roads
