#pragma once

#include "platform/OverlayStacking.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Records what the overlays ask: "raise <overlay>", "below <overlay> <window>", "above …". An
// overlay is placed as it is shown, unless `placesLate`: then each `whenPlaced` waits for
// `tellPlaced`, as where the window manager places the overlays and does so late.
class SimOverlayStacking final : public OverlayStacking {
public:
    std::vector<std::string> calls;
    bool composited = true;
    bool placesLate = false;

    void raise(Window overlay) override { calls.push_back("raise " + std::to_string(overlay)); }
    void place(Window overlay, Window window, bool below) override {
        calls.push_back(std::string(below ? "below " : "above ") + std::to_string(overlay) + " " + std::to_string(window));
    }
    bool compositing() override { return composited; }
    Subscription onCompositingChanged(std::function<void()> changed) override {
        const int id = nextWatcher++;
        watchers.emplace_back(id, std::move(changed));
        return Subscription([this, id] { std::erase_if(watchers, [id](const auto& w) { return w.first == id; }); });
    }
    // A compositing manager starts (or stops): `composited` takes `now`, and the watchers are told.
    void compositorChanged(bool now) {
        composited = now;
        const auto told = watchers;
        for (const auto& [id, changed] : told) changed();
    }
    void whenPlaced(Window overlay, std::function<void()> placed) override {
        if (!placesLate) return placed();
        unplaced.emplace_back(overlay, std::move(placed));
    }
    // How many `whenPlaced` wait.
    std::size_t waiting() const { return unplaced.size(); }
    // Tells the longest waiting `whenPlaced` that its overlay is placed; false when none waits.
    bool tellPlaced() {
        if (unplaced.empty()) return false;
        auto placed = std::move(unplaced.front().second);
        unplaced.pop_front();
        placed();
        return true;
    }

private:
    std::deque<std::pair<Window, std::function<void()>>> unplaced;
    std::vector<std::pair<int, std::function<void()>>> watchers;
    int nextWatcher = 0;
};

} // namespace platform
