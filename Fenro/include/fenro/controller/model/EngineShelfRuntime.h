#pragma once

#include "fenro/controller/shelf/ShelfEngine.h"
#include "platform/Subscription.h"
#include "fenro/controller/shelf/ShelfRuntime.h"

#include <cstddef>
#include <memory>

namespace fenro {

class FenroModel;

// The controller's shelf: a `ShelfEngine` made when the settings first list a display, fed its
// displays, settings and hooks by the controller, and dropped when the list empties. Main thread;
// the controller owns it and outlives it.
class EngineShelfRuntime final : public ShelfRuntime {
public:
    explicit EngineShelfRuntime(FenroModel& model);
    // The controller's shelf over `model`, as its services make it.
    static std::shared_ptr<ShelfRuntime> make(FenroModel& model) { return std::make_shared<EngineShelfRuntime>(model); }
    ~EngineShelfRuntime() override;
    EngineShelfRuntime(const EngineShelfRuntime&) = delete;
    EngineShelfRuntime& operator=(const EngineShelfRuntime&) = delete;

    bool running() const override { return engine_ != nullptr; }
    int putBackAfterUncleanEnd() override;
    bool follow(const FenroSettings& settings) override;
    void stop() override;
    std::optional<int> findShelfWindow(platform::Pid pid, const wendrix::Rect& frame) override;
    Took runLayoutCommand(Command command, int key) override;
    void runShelfCommand(ShelfCommand command, std::optional<std::string> display) override;
    bool takesNewWindow(const wendrix::Rect& frame) override;
    std::set<std::string> displaysWithShelf() const override;
    std::optional<std::vector<ShelfPlans::Offered>> activeShelf(const std::string& display) const override;
    void arrange(const std::string& display, const ShelfPlan& plan) override;
    std::optional<ShelfPlan> shelfPlan(const std::string& display, std::optional<int> number) const override;
    ShelfEngine* engine() const override { return engine_.get(); }
    const ShelfState* state() const override { return engine_ ? &engine_->state() : nullptr; }

    // Makes the engine over a new port, wires its hooks to the controller and its overlays, and
    // logs "shelf on".
    ShelfEngine& startShelf();

private:
    void end();

    FenroModel& model_;
    std::unique_ptr<ShelfEngine> engine_;
    // The shelf's refusals of commands it took (its `hasShelf` notes), counted.
    std::size_t refusals_ = 0;
    // While the shelf runs: a listed display that connects gets its shelf.
    platform::Subscription screensWatch_;
    // The session file's writer, kept from the first engine on: a write that failed is tried again
    // after its shelf ended, and each later engine writes through it.
    std::shared_ptr<ShelfSessionWriter> sessionWriter_;
};

} // namespace fenro
