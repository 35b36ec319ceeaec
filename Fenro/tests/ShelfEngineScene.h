/*
 * Drives one shelf engine through the fake port and records what it reports. The constructor sets
 * the displays, makes the engine, hooks up the recorders and can start a shelf. Tests then send
 * events through `send`, which checks the reducer's invariants after each, and read the outcome
 * from the recorders, the port's calls or the engine's state.
 */
#pragma once

#include "ShelfEngineRig.h"
#include "fenro/shelf/ShelfReducer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fenro::shelftest {

using Call = FakeShelfPort::Call;

// One engine over the fake port: display "A" is 1440 × 900 with its usable area below y = 25;
// columns start half the area wide, so two are in view at a time.
struct EngineScene : ShelfEngineRig {
    std::vector<std::string> maps;
    std::vector<bool> glideTold;
    std::vector<ShelfNote> notes;
    std::vector<std::optional<wendrix::Rect>> marks;
    int layouts = 0;

    explicit EngineScene(int windows = 0, std::optional<std::filesystem::path> sessionFile = std::nullopt) {
        // Set before `makeEngine`, which expects the displays to be known. `displays` and
        // `identifiers` run in parallel: entry 0 of each is display "A".
        snapshot.desk.displays = {Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}}};
        snapshot.identifiers = {"A"};
        makeEngine(std::move(sessionFile));
        engine->onMap = [this](const std::string& d) { maps.push_back(d); };
        engine->onGlide = [this](bool on) { glideTold.push_back(on); };
        engine->onLayout = [this] { ++layouts; };
        engine->note = [this](const ShelfNote& n) { notes.push_back(n); };
        engine->onDropMark = [this](std::optional<wendrix::Rect> r) { marks.push_back(r); };
        if (windows > 0) start(windows);
    }
    // Starts display "A"'s shelf with `n` windows, each with its home where it was.
    void start(int n, const std::string& display = "A", double x0 = 0) {
        std::vector<ShelfWindow> list;
        for (int i = 0; i < n; ++i) {
            ShelfWindow w;
            // Each window sits 10 points right of the one before: with x0 = 0, three windows start
            // at x = 0, 10 and 20.
            w.frame = {x0 + 10.0 * i, 100, 500, 400};
            w.app = "org.example.app" + std::to_string(i);
            w.name = "App";
            const int key = port->add(w, 100 + i);
            w.key = key;
            engine->setHome(key, w.frame);
            list.push_back(w);
        }
        send(ShelfEvent::Start{display, list});
        // The starting writes land and their calls are forgotten, so a test's `callsOf` counts
        // only what came after the start.
        port->landWrites();
        port->clearCalls();
    }
    // Display "B", 1440 wide, right of "A".
    void twoDisplays() {
        snapshot.desk.displays.push_back(Display{{1440, 0, 1440, 900}, {1440, 0, 1440, 900}});
        snapshot.identifiers.push_back("B");
    }
    void send(const ShelfEvent& e, bool animated = true, double velocity = 0) {
        engine->send(e, animated, velocity);
        // ADD_FAILURE reports each broken invariant and lets the test go on, so one event can show
        // several.
        for (const auto& problem : ShelfReducer::verifyInvariants(engine->state())) ADD_FAILURE() << problem;
    }
    void command(ShelfCommand c, std::optional<int> window = std::nullopt) { send(ShelfEvent::Command{c, "A", window}); }
    std::vector<Call> callsOf(Call::Kind kind) const {
        std::vector<Call> out;
        for (const auto& c : port->calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    const Shelf& shown() const { return engine->state().sets.at("A").current(); }
    double now() { return clock.monotonic().count(); }
};

} // namespace fenro::shelftest
