#pragma once

#include "FakeShelfPort.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimDisplayLink.h"
#include "platform/sim/SimMainQueue.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace fenro {

// One shelf engine over the in-memory port on the simulated desktop, for the tests and the
// benchmarks: the settings and the displays it reads are the members here, and its watchdog never
// steps in. The engine is made by `makeEngine`, once the displays are set.
struct ShelfEngineRig {
    platform::SimClock clock;
    platform::SimDesktop desk{&clock};
    platform::SimMainQueue queue{clock};
    platform::SimDisplayLink link{queue};
    std::shared_ptr<FakeShelfPort> port = std::make_shared<FakeShelfPort>();
    FenroSettings settings;
    DisplaySnapshot snapshot;
    std::unique_ptr<ShelfEngine> engine;

    // The engine, keeping its session in `sessionFile` when one is given.
    ShelfEngine& makeEngine(std::optional<std::filesystem::path> sessionFile = std::nullopt) {
        engine = std::make_unique<ShelfEngine>(
            port, [this] { return settings; }, [this] { return snapshot; }, std::move(sessionFile),
            ShelfEngine::Services{clock, queue, link, desk, desk},
            std::make_unique<ShelfWatchdog>(queue, ShelfWatchdog::Options{.checkEvery = 1e6, .stuckAfter = 1e9, .marker = {}, .end = [] {}}));
        return *engine;
    }
};

} // namespace fenro
