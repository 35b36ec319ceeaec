#include "platform/kwin/KWinInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::InputEvent;
using platform::InputSource;
using platform::WindowRef;
using platform::kwin::KWinInput;
using platform::kwin::UserMove;
using Phase = UserMove::Phase;
using Type = InputEvent::Type;

struct StepClock final : platform::Clock {
    double now = 10;
    Seconds monotonic() override { return Seconds(now); }
    std::chrono::system_clock::time_point wall() override { return {}; }
    void sleep(std::chrono::microseconds) override {}
};

class KWinInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        watch = input.monitor(InputSource::Scope::global, InputEvent::everything, [this](const InputEvent& e) { heard.push_back(e); });
        own = input.monitor(InputSource::Scope::local, InputEvent::everything, [this](const InputEvent& e) { ours.push_back(e); });
    }
    void take(Phase phase, std::uint64_t window, wendrix::Point pointer, wendrix::Rect frame) {
        clock.now += 0.01;
        input.take(UserMove{phase, WindowRef{window}, pointer, frame});
    }
    std::vector<Type> types() const {
        std::vector<Type> out;
        for (const InputEvent& e : heard) out.push_back(e.type);
        return out;
    }

    StepClock clock;
    KWinInput input{clock};
    platform::Subscription watch, own;
    std::vector<InputEvent> heard, ours;
};

// A move reads as the left button pressed on the moved window where KWin had the pointer, dragged
// at each step and let go at the end; the button counts as held between.
TEST_F(KWinInputTest, AMoveReadsAsAPressOnTheWindowItsDragsAndTheRelease) {
    take(Phase::start, 7, {300, 200}, {200, 150, 400, 300});
    EXPECT_EQ(input.pressedButtons(), 1u);
    take(Phase::step, 7, {250, 210}, {150, 160, 400, 300});
    take(Phase::step, 7, {2, 400}, {-98, 350, 400, 300});
    take(Phase::end, 7, {2, 400}, {-98, 350, 400, 300});
    EXPECT_EQ(input.pressedButtons(), 0u);

    ASSERT_EQ(types(), (std::vector<Type>{Type::mouseDown, Type::mouseDragged, Type::mouseDragged, Type::mouseUp}));
    EXPECT_EQ(heard[0].window, std::optional<std::int64_t>(7));
    EXPECT_EQ(heard[0].clickCount, 1);
    EXPECT_EQ(heard[0].location, (wendrix::Point{300, 200}));
    EXPECT_EQ(heard[1].location, (wendrix::Point{250, 210}));
    EXPECT_EQ(heard[1].movement, (wendrix::Point{-50, 10}));
    EXPECT_EQ(heard[2].location, (wendrix::Point{2, 400}));
    EXPECT_EQ(heard[3].location, (wendrix::Point{2, 400}));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].button, 0);
        EXPECT_FALSE(heard[i].toOwnWindow);
        if (i > 0) {
            EXPECT_GT(heard[i].time, heard[i - 1].time);
        }
    }
    EXPECT_TRUE(ours.empty()) << "nothing goes to the program's own windows";
}

// KWin puts a window whose move the user cancelled back where the move started: the end is an
// Escape press (as the drag watch hears one) before the release. A move that ends where its last
// step had the window, or somewhere else again, is let go as it is.
TEST_F(KWinInputTest, AMoveEndedWhereItStartedAfterStepsElsewhereIsAnEscape) {
    struct Case {
        const char* name;
        wendrix::Rect end;
        bool escape;
    };
    const Case cases[] = {
        {"where the last step had it", {40, 350, 400, 300}, false},
        {"a point from it", {41, 351, 400, 300}, false},
        {"back at the start", {200, 150, 400, 300}, true},
        {"back at the start, its size changed", {200, 150, 640, 800}, true},
        {"somewhere else", {500, 10, 400, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        take(Phase::start, 7, {300, 200}, {200, 150, 400, 300});
        take(Phase::step, 7, {140, 400}, {40, 350, 400, 300});
        take(Phase::end, 7, {140, 400}, c.end);
        const std::vector<Type> want = c.escape ? std::vector<Type>{Type::mouseDown, Type::mouseDragged, Type::keyDown, Type::mouseUp}
                                                : std::vector<Type>{Type::mouseDown, Type::mouseDragged, Type::mouseUp};
        ASSERT_EQ(types(), want);
        if (c.escape) {
            EXPECT_EQ(heard[2].keyCode, KWinInput::escapeKeyCode);
        }
    }
    // A move with no step is no cancel, wherever it ends.
    heard.clear();
    take(Phase::start, 7, {300, 200}, {200, 150, 400, 300});
    take(Phase::end, 7, {300, 200}, {200, 150, 400, 300});
    EXPECT_EQ(types(), (std::vector<Type>{Type::mouseDown, Type::mouseUp}));
}

// Steps and ends of a window not being moved are passed over; a start heard while another move
// runs (its end never came) lets that one go first.
TEST_F(KWinInputTest, OnlyTheMoveRunningIsHeard) {
    take(Phase::step, 7, {10, 10}, {0, 0, 100, 100});
    take(Phase::end, 7, {10, 10}, {0, 0, 100, 100});
    EXPECT_TRUE(heard.empty());

    take(Phase::start, 7, {300, 200}, {200, 150, 400, 300});
    take(Phase::step, 8, {310, 200}, {0, 0, 100, 100});
    take(Phase::end, 8, {310, 200}, {0, 0, 100, 100});
    take(Phase::step, 7, {320, 210}, {220, 160, 400, 300});
    take(Phase::start, 8, {50, 50}, {0, 0, 100, 100});
    ASSERT_EQ(types(), (std::vector<Type>{Type::mouseDown, Type::mouseDragged, Type::mouseUp, Type::mouseDown}));
    EXPECT_EQ(heard[2].location, (wendrix::Point{320, 210}));
    EXPECT_EQ(heard[3].window, std::optional<std::int64_t>(8));
    EXPECT_EQ(input.pressedButtons(), 1u);

    // A monitor of other types hears none of these.
    std::vector<InputEvent> keys;
    auto keyWatch = input.monitor(InputSource::Scope::global, InputEvent::bit(Type::keyDown), [&](const InputEvent& e) { keys.push_back(e); });
    take(Phase::step, 8, {60, 50}, {10, 0, 100, 100});
    take(Phase::end, 8, {60, 50}, {10, 0, 100, 100});
    EXPECT_TRUE(keys.empty());
}

// Nothing here can take a button, tap the wheel or hold the pointer back; asking for none of them
// is fine.
TEST_F(KWinInputTest, NoFilterNoScrollTapNoBarriers) {
    EXPECT_TRUE(input.setButtonFilter(std::nullopt));
    InputSource::ButtonFilter filter;
    filter.buttons.push_back({2, {}});
    EXPECT_FALSE(input.setButtonFilter(filter));
    EXPECT_EQ(input.startScrollTap({}, [](const InputEvent&) { return true; }), InputSource::ScrollTap::none);
    EXPECT_FALSE(input.barriersAvailable());
    EXPECT_TRUE(input.setBarriers({}));
    EXPECT_FALSE(input.setBarriers({{{0, 0}, {100, 0}}}));
}

} // namespace
