// Our shortcuts are registered once the window manager has taken its own keys.

#include "fenro/app/services/KeysAfterWindowManager.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fenro {
namespace {

using Seen = KeysAfterWindowManager::Seen;

// The root as the window manager changes it, the registry the gate holds back, and the passes
// the registry runs (none while held).
struct Desk {
    platform::SimClock clock;
    platform::SimMainQueue queue{clock};
    wendrix::HotKeys keys;
    Seen root;
    std::function<void()> changed;
    int passes = 0;
    int settled = 0; // told before a registration that follows a wait
    std::vector<std::string> lines;
    // For each line: the passes run, and whether the keys were held, as it was said.
    std::vector<std::pair<int, bool>> atLine;

    Desk() {
        keys.onPass = [this](const wendrix::HotKeys::Names&) { ++passes; };
    }
    KeysAfterWindowManager gate() {
        return KeysAfterWindowManager(queue, keys,
                                      {[this] { return root; }, [this](std::function<void()> c) { changed = std::move(c); },
                                       [this] { ++settled; }},
                                      [this](const std::string& line) {
                                          lines.push_back(line);
                                          atLine.emplace_back(passes, keys.isHeld());
                                      });
    }
    void set(Seen now) {
        root = now;
        changed();
    }
};

TEST(KeysAfterWindowManager, HoldsTheShortcutsUntilTheWindowManagerManagesWindowsAndTheRootIsQuiet) {
    Desk d;
    auto gate = d.gate();
    d.keys.set({{"leftHalf", wendrix::Shortcut{}}}, [](const std::string&) {});
    EXPECT_TRUE(d.keys.isHeld());
    EXPECT_EQ(d.passes, 0) << "no pass while held";
    d.queue.advance(1.0);
    d.set({7, false}); // its check window, no client list yet
    d.queue.advance(1.0);
    EXPECT_TRUE(gate.holding());
    d.set({7, true});
    d.queue.advance(0.3);
    d.set({7, true}); // the client list changed again: the quiet moment starts over
    d.queue.advance(0.3);
    EXPECT_TRUE(gate.holding());
    d.queue.advance(0.15);
    EXPECT_FALSE(gate.holding());
    EXPECT_FALSE(d.keys.isHeld());
    EXPECT_EQ(d.passes, 1);
    ASSERT_FALSE(d.lines.empty());
    EXPECT_EQ(d.lines.back(), "shortcuts registered: the window manager has taken its own keys");

    // The same window manager's later changes leave the shortcuts alone; a new one holds them
    // back until it has settled in, and they are registered again.
    d.set({7, true});
    EXPECT_FALSE(gate.holding());
    d.set({9, false});
    EXPECT_TRUE(gate.holding());
    EXPECT_TRUE(d.keys.isHeld());
    d.set({9, true});
    d.queue.advance(0.5);
    EXPECT_FALSE(gate.holding());
    EXPECT_EQ(d.passes, 2);
}

TEST(KeysAfterWindowManager, RegistersWithinTheLongestWaitWithoutAWindowManagerOrItsClientList) {
    struct Case {
        const char* name;
        Seen at;         // what the root says from 2.9 s on
        double released; // seconds after the start
        const char* why;
    };
    const Case cases[] = {
        {"no window manager", {0, false}, 3.0, "no window manager manages windows"},
        // One that comes just before the bound gets the whole while again.
        {"a window manager that publishes no client list", {5, false}, 2.9 + 3.0, "the window manager took long to manage windows"},
    };
    for (const auto& c : cases) {
        Desk d;
        auto gate = d.gate();
        d.queue.advance(2.9);
        d.set(c.at);
        d.queue.advance(c.released - 2.9 - 0.05);
        EXPECT_TRUE(gate.holding()) << c.name;
        d.queue.advance(0.1);
        EXPECT_FALSE(gate.holding()) << c.name;
        ASSERT_FALSE(d.lines.empty()) << c.name;
        EXPECT_EQ(d.lines.back(), std::string("shortcuts registered: ") + c.why) << c.name;
    }
}

// A window manager that announces new key bindings gets its keys back before ours: every
// shortcut is let go at once and registered again after the quiet moment (a refused one is asked
// for again then); an announcement with no window manager, or while held back already, starts
// no new wait of its own.
TEST(KeysAfterWindowManager, AnAnnouncementOfNewKeyBindingsLetsOursGoUntilTheRootIsQuietAgain) {
    Desk d;
    auto gate = d.gate();
    d.keys.set({{"leftHalf", wendrix::Shortcut{}}}, [](const std::string&) {});
    d.set({7, true});
    d.queue.advance(0.5);
    ASSERT_FALSE(gate.holding());
    ASSERT_EQ(d.passes, 1);

    gate.announced("its key settings changed");
    EXPECT_TRUE(gate.holding());
    EXPECT_TRUE(d.keys.isHeld()) << "ours let go, so the window manager can take its new keys";
    ASSERT_FALSE(d.lines.empty());
    EXPECT_EQ(d.lines.back(), "shortcuts held back while the window manager takes its new keys (its key settings changed)");
    d.queue.advance(0.3);
    gate.announced("its key settings changed"); // a second key changed: the quiet moment starts over
    d.queue.advance(0.3);
    EXPECT_TRUE(gate.holding());
    EXPECT_EQ(d.passes, 1);
    d.queue.advance(0.15);
    EXPECT_FALSE(gate.holding());
    EXPECT_EQ(d.passes, 2) << "registered again";
    EXPECT_EQ(d.settled, 2) << "the owner told before each registration";
    EXPECT_EQ(d.lines.back(), "shortcuts registered: the window manager has taken its own keys");

    // A window manager that quit announces nothing that counts.
    d.set({0, false});
    gate.announced("its key settings changed");
    EXPECT_FALSE(gate.holding());
    d.queue.advance(5.0);
    EXPECT_EQ(d.passes, 2);
}

// "shortcuts registered" is what tests and users wait for before pressing a shortcut: it is said
// once the registration pass has run, never before it, whichever way the wait ended.
TEST(KeysAfterWindowManager, SaysTheShortcutsAreRegisteredOnlyOnceThePassHasRun) {
    struct Case {
        const char* name;
        std::function<void(Desk&, KeysAfterWindowManager&)> steps;
        int lines; // "shortcuts registered" lines by the end
    };
    const Case cases[] = {
        {"the root quiet", [](Desk& d, KeysAfterWindowManager&) {
             d.set({7, true});
             d.queue.advance(0.5);
         }, 1},
        {"no window manager within the longest wait", [](Desk& d, KeysAfterWindowManager&) { d.queue.advance(3.1); }, 1},
        {"again after an announcement", [](Desk& d, KeysAfterWindowManager& gate) {
             d.set({7, true});
             d.queue.advance(0.5);
             gate.announced("its key settings changed");
             d.queue.advance(0.5);
         }, 2},
        {"again after a new window manager", [](Desk& d, KeysAfterWindowManager&) {
             d.set({7, true});
             d.queue.advance(0.5);
             d.set({9, true});
             d.queue.advance(0.5);
         }, 2},
    };
    for (const auto& c : cases) {
        Desk d;
        auto gate = d.gate();
        d.keys.set({{"leftHalf", wendrix::Shortcut{}}}, [](const std::string&) {});
        c.steps(d, gate);
        int said = 0;
        for (std::size_t i = 0; i < d.lines.size(); ++i) {
            if (d.lines[i].rfind("shortcuts registered: ", 0) != 0) continue;
            ++said;
            EXPECT_EQ(d.atLine[i].first, said) << c.name << ": line " << i << " was said before its pass ran";
            EXPECT_FALSE(d.atLine[i].second) << c.name << ": the keys were still held back as line " << i << " was said";
        }
        EXPECT_EQ(said, c.lines) << c.name;
    }
}

} // namespace
} // namespace fenro
