/*
 * Checks how Screens turns the desk's screen list into displays, a pointer position and
 * identifiers, and how coordinates are flipped between a bottom-left and a top-left origin. The
 * desk's list already has its origin at the top left and passes through unchanged, while
 * Display::fromScreens takes bottom-left rectangles and flips them. Both directions use the same
 * formula, based on the height of the first screen.
 */
#include "WindowScene.h"
#include "fenro/windows/Screens.h"

#include <gtest/gtest.h>

using fenro::Display;
using fenro::Screens;
using platform::Screen;
using wendrix::Point;
using wendrix::Rect;

// A pointer position is set on purpose: without a screen it is still not reported.
TEST(Screens, NoScreenGivesNoPointerNoDisplaysNoIdentifiers) {
    WindowScene s;
    s.desk.setPointer(Point{10, 10});
    EXPECT_FALSE(Screens::pointer(s.desk));
    EXPECT_TRUE(Screens::displays(s.desk).empty());
    EXPECT_TRUE(Screens::displayIdentifiers(s.desk).empty());
}

TEST(Screens, DisplaysFollowTheScreenListWithoutAnotherFlip) {
    WindowScene s;
    s.desk.setScreens({
        Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 32, std::string("UUID-A"), "Built-in"},
        Screen{{1440, -300, 1920, 1200}, {1440, -300, 1920, 1160}, 0, std::nullopt, "Side"},
    });
    s.desk.setPointer(Point{1500, -100});
    const auto displays = Screens::displays(s.desk);
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0], (Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}, true}));
    EXPECT_EQ(displays[1], (Display{{1440, -300, 1920, 1200}, {1440, -300, 1920, 1160}, false}));
    EXPECT_EQ(Screens::pointer(s.desk), std::optional<Point>(Point{1500, -100}));
    // The second screen has no identifier and is named by its full frame, 1200 high, not by the
    // visible 1160.
    EXPECT_EQ(Screens::displayIdentifiers(s.desk), (std::vector<std::string>{"UUID-A", "1920x1200"}));
}

TEST(Screens, FlipFromBottomLeftSpace) {
    // First screen 1080 high in bottom-left space; a second screen above it.
    const std::vector<Display::Screen> screens = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1055}},
                                                  {{0, 1080, 1920, 1200}, {0, 1080, 1920, 1200}}};
    const auto displays = Display::fromScreens(screens);
    ASSERT_EQ(displays.size(), 2u);
    // The top of the first screen, 1080, is the reference for every screen, including those above
    // it.
    const double h = screens[0].first.maxY();
    // A point flips to h - y: 1080 - 1000 = 80.
    EXPECT_EQ(Screens::flip(Point{100, 1000}, h), (Point{100, 80}));
    // A rectangle flips by its upper edge, h - maxY: 1080 - (1080 + 1200) = -1200, so a screen
    // above the first gets a negative y.
    EXPECT_EQ(displays[1].frame, (Rect{0, -1200, 1920, 1200}));
    EXPECT_EQ(Screens::flip(screens[1].first, h), displays[1].frame);
    EXPECT_EQ(Screens::flip(screens[0].second, h), (Rect{0, 25, 1920, 1055}));
}

// An identifier that is present wins over the size. In the fallback, fractions are cut off and not
// rounded: 600.9 becomes 600.
TEST(Screens, IdentifierFallsBackToTheWholeSize) {
    struct Case {
        std::optional<std::string> identifier;
        Rect frame;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {std::string("37D8832A-2D66-02CA-B9F7-8F30A301B230"), {-1920, 0, 1920, 1080},
         "37D8832A-2D66-02CA-B9F7-8F30A301B230"},
        {std::nullopt, {0, 0, 800.5, 600.9}, "800x600"},
        {std::string(), {0, 0, 1024, 768}, "1024x768"},
    };
    for (const auto& c : cases) {
        Screen screen{c.frame, c.frame, 0, c.identifier, ""};
        EXPECT_EQ(Screens::displayIdentifier(screen), c.expected);
    }
}
