#pragma once

#include "fenro/controller/shelf/ShelfRuntime.h"

namespace fenro::test {

// A shelf runtime for tests that override only what they watch: no shelf runs, nothing is put
// back and commands do nothing.
class IdleShelf : public ShelfRuntime {
public:
    bool running() const override { return false; }
    int putBackAfterUncleanEnd() override { return 0; }
    bool follow(const FenroSettings&) override { return false; }
    void stop() override {}
    std::optional<int> findShelfWindow(platform::Pid, const wendrix::Rect&) override { return std::nullopt; }
    Took runLayoutCommand(Command, int) override { return Took::no; }
    void runShelfCommand(ShelfCommand, std::optional<std::string>) override {}
    bool takesNewWindow(const wendrix::Rect&) override { return false; }
    std::set<std::string> displaysWithShelf() const override { return {}; }
    std::optional<std::vector<ShelfPlans::Offered>> activeShelf(const std::string&) const override { return std::nullopt; }
    void arrange(const std::string&, const ShelfPlan&) override {}
    std::optional<ShelfPlan> shelfPlan(const std::string&, std::optional<int>) const override { return std::nullopt; }
    ShelfEngine* engine() const override { return nullptr; }
};

} // namespace fenro::test
