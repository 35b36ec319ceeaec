#pragma once

#include "platform/OverlayStacking.h"

#include <string>
#include <vector>

namespace platform {

// Records what the overlays ask: "raise <overlay>", "below <overlay> <window>", "above …".
class SimOverlayStacking final : public OverlayStacking {
public:
    std::vector<std::string> calls;
    bool composited = true;

    void raise(Window overlay) override { calls.push_back("raise " + std::to_string(overlay)); }
    void place(Window overlay, Window window, bool below) override {
        calls.push_back(std::string(below ? "below " : "above ") + std::to_string(overlay) + " " + std::to_string(window));
    }
    bool compositing() override { return composited; }
};

} // namespace platform
