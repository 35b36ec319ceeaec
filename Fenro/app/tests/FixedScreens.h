#pragma once

#include "platform/ScreenSource.h"

#include <vector>

namespace fenro::testing {

// Screens the test sets: one 1440 × 900 display with a 25-high top panel unless changed, the
// global space starting at `origin` of the toolkit's; no pointer and no notices.
class FixedScreens final : public platform::ScreenSource {
public:
    std::vector<platform::Screen> list{
        {wendrix::Rect(0, 0, 1440, 900), wendrix::Rect(0, 25, 1440, 875), 0, std::nullopt, "D1"}};
    wendrix::Point origin{0, 0};
    std::vector<platform::Screen> screens() override { return list; }
    wendrix::Point rootOrigin() override { return origin; }
    std::optional<wendrix::Point> pointer() override { return std::nullopt; }
    void warpPointer(wendrix::Point) override {}
    platform::Subscription onScreensChanged(std::function<void()>) override { return {}; }
    platform::Subscription onSpaceChanged(std::function<void()>) override { return {}; }
};

} // namespace fenro::testing
