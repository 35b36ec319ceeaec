#include "fenro/controller/model/PanelActions.h"

#include "ModelFixture.h"

#include "wendrix/motion/Motion.h"

#include <gtest/gtest.h>

namespace fenro::test {
namespace {

using C = Command;
using Rows = std::vector<std::vector<Command>>;

TEST(PanelDisplayRows, CutTheDisplayTilesIntoRowsOfSix) {
    EXPECT_EQ(PanelActions::displayRows(0), Rows{});
    EXPECT_EQ(PanelActions::displayRows(1), Rows{});
    EXPECT_EQ(PanelActions::displayRows(2), (Rows{{C::previousDisplay, C::nextDisplay, C::display1, C::display2}}));
    EXPECT_EQ(PanelActions::displayRows(5), (Rows{{C::previousDisplay, C::nextDisplay, C::display1, C::display2, C::display3, C::display4},
                                                  {C::display5}}));
    const Rows twelve = PanelActions::displayRows(12);
    ASSERT_EQ(twelve.size(), 2u);
    EXPECT_EQ(twelve[0].size(), 6u);
    EXPECT_EQ(twelve[1], (std::vector<Command>{C::display5, C::display6, C::display7, C::display8, C::display9}));
}

class PanelActionsTest : public ModelFixture {
protected:
    PanelActions::State state;
    bool reduce = false;
    std::vector<wendrix::Animation> played;

    PanelActions actions(FenroModel& m) {
        return PanelActions(m, state, [this] { return reduce; },
                            [this](const wendrix::Animation& animation, const std::function<void()>& change) {
                                played.push_back(animation);
                                change();
                            });
    }

    void ignore(FenroModel& m, const std::string& appId) {
        m.change([&](FenroSettings& s) { s.ignoreApp(IgnoredApp{appId, appId, IgnoreScope::everything}); });
    }
    static bool ignored(const FenroModel& m, const std::string& appId) {
        return !m.settings().notIgnored(std::optional<std::string_view>(appId));
    }
};

TEST_F(PanelActionsTest, TilesRunOnTheTargetApplication) {
    auto& m = make();
    m.start();
    const auto window = frontWindow({100, 100, 600, 400});
    m.noteFrontApp(desktop.runningApplication(pid));
    // This application comes to the front, as it does while its panel shows.
    desktop.activate(platform::SimDesktop::kOwnPid);
    auto panel = actions(m);
    panel.runCommand(C::leftHalf);
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 875}));
    panel.runLayoutOfYours(quarterLayout());
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 438}));
}

TEST_F(PanelActionsTest, PageSwitchesClearTheHoveredTilesInsideTheSpring) {
    auto& m = make();
    auto panel = actions(m);
    for (const bool reduced : {false, true}) {
        reduce = reduced;
        played.clear();
        state.hovered = C::rightHalf;
        state.hoveredYours = quarterLayout();
        panel.setMore(true);
        EXPECT_TRUE(state.more);
        EXPECT_EQ(state.hovered, std::nullopt);
        EXPECT_EQ(state.hoveredYours, std::nullopt);
        state.hovered = C::leftHalf;
        panel.setMore(false);
        EXPECT_FALSE(state.more);
        EXPECT_EQ(state.hovered, std::nullopt);
        EXPECT_EQ(played, std::vector<wendrix::Animation>(2, wendrix::Motion::springAnimation(reduced)));
    }
    // Without a player the change happens at once.
    PanelActions still(m, state, {});
    still.setMore(true);
    EXPECT_TRUE(state.more);
}

TEST_F(PanelActionsTest, StopIgnoringTakesTheRecordsIdElseTheFrontApplications) {
    auto& m = make();
    m.start();
    ignore(m, "com.example.editor");
    ignore(m, "com.example.mail");
    auto panel = actions(m);

    panel.stopIgnoring({"Mail", "com.example.mail", 77});
    EXPECT_FALSE(ignored(m, "com.example.mail"));
    EXPECT_TRUE(ignored(m, "com.example.editor"));

    // A record without a application id: the front application's.
    frontWindow({100, 100, 600, 400});
    panel.stopIgnoring({"Editor", std::nullopt, pid});
    EXPECT_FALSE(ignored(m, "com.example.editor"));

    // This application in front and a target without a application id: nothing changes.
    ignore(m, "com.example.editor");
    const auto nameless = desktop.addApp("", "Nameless");
    desktop.app(nameless).info.appId = std::nullopt;
    m.noteFrontApp(desktop.runningApplication(nameless));
    desktop.activate(platform::SimDesktop::kOwnPid);
    const FenroSettings before = m.settings();
    panel.stopIgnoring({"Nameless", std::nullopt, nameless});
    EXPECT_EQ(m.settings(), before);
}

TEST_F(PanelActionsTest, DoNothingOnceTheControllerIsGone) {
    auto& m = make();
    auto panel = actions(m);
    model.reset();
    panel.runCommand(C::leftHalf);
    panel.runLayoutOfYours(quarterLayout());
    panel.stopIgnoring({"Mail", "com.example.mail", 77});
    EXPECT_TRUE(desktop.writes().empty());
    panel.setMore(true);
    EXPECT_TRUE(state.more) << "the page is the panel's own";
}

} // namespace
} // namespace fenro::test
