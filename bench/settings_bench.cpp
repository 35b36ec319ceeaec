/*
 * Times two jobs on one heavily filled settings record. The first benchmark encodes the record to
 * text once, then repeats parse, fromJson, toJson and encode on that same text. The second asks an
 * unchanging record for its bindings and its conflicts on each pass. Both call fullRecord before
 * the timed loop, so the cost of filling it stays out of the figures.
 */
#include "fenro/settings/FenroSettings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Eight hex digits and the closing NUL fill the buffer of 9 exactly: hexId(10) gives "0000000a".
std::string hexId(int i) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", i);
    return buf;
}

// A record at every limit: 40 layouts, 40 workspaces of 16 entries each, 40 shelf rules, every
// command and shelf command with a custom shortcut, ignored applications and second shortcuts.
fenro::FenroSettings fullRecord() {
    using fenro::Command;
    using fenro::LayoutRef;
    using wendrix::Shortcut;
    fenro::FenroSettings s;
    std::uint16_t key = 0;
    // The key number wraps at 120, so a 121st command would get key 0 with the same modifiers as
    // the first. The count runs on into the shelf commands, whose different modifiers keep them
    // apart from these.
    for (Command c : Command::allCases()) s.setShortcut(c, Shortcut{static_cast<std::uint16_t>(key++ % 120), Shortcut::Modifiers(9)});
    for (fenro::ShelfCommand c : fenro::ShelfCommand::allCases())
        s.setShelfShortcut(c, Shortcut{static_cast<std::uint16_t>(key++ % 120), Shortcut::Modifiers(13)});
    for (int i = 0; i < 40; ++i) {
        s.addCustomLayout({hexId(i), "Layout " + std::to_string(i),
                           fenro::LayoutShape::frame(fenro::LayoutUnit::percent, i, 0, 50, 100),
                           Shortcut{static_cast<std::uint16_t>(i), Shortcut::Modifiers(3)}});
        s.ignoreApp({"org.example.app" + std::to_string(i), "App " + std::to_string(i), fenro::IgnoreScope::drag});
        s.setSecondShortcut(std::string(Command::allCases()[static_cast<std::size_t>(i)].rawValue()),
                            Shortcut{static_cast<std::uint16_t>(i), Shortcut::Modifiers(7)});
        s.shelf.rules.push_back({"org.example.app" + std::to_string(i), "App", i % 2 == 0, fenro::Fraction::third,
                                 fenro::ShelfRule::OpensAt::end});
    }
    for (int w = 0; w < 40; ++w) {
        std::vector<fenro::Workspace::Entry> entries;
        for (int e = 0; e < 16; ++e) {
            // Entries take turns by e % 3: 0 points to a custom layout, 1 to a command, 2 to a
            // grid shape. The custom ids used, from hexId(0) to hexId(15), are among the 40
            // layouts added above.
            LayoutRef place = e % 3 == 0 ? LayoutRef::custom(hexId(e)) : e % 3 == 1 ? LayoutRef::command(Command::leftHalf)
                                                                            : LayoutRef::shape(fenro::LayoutShape::grid(fenro::Cell{3, 2, 1, 1, 1, 1}));
            entries.push_back({"org.example.app" + std::to_string(e), "App " + std::to_string(e), place, e % 9 + 1});
        }
        // Starting at 0x1000 keeps the workspace ids, 00001000 to 00001027, apart from the layout
        // ids, 00000000 to 00000027.
        auto workspace = fenro::Workspace::make(hexId(0x1000 + w), "Workspace " + std::to_string(w),
                                                Shortcut{static_cast<std::uint16_t>(w), Shortcut::Modifiers(11)}, entries);
        workspace.displays = std::vector<std::string>{"A", "B"};
        s.addWorkspace(std::move(workspace));
    }
    return s;
}

} // namespace

// The store's whole cycle for the record: text in, record, text out.
static void BM_SettingsDecodeAndReencode(benchmark::State& state) {
    const std::string text = wendrix::json::encode(fullRecord().toJson());
    for (auto _ : state) {
        const auto json = wendrix::json::parse(text);
        const auto settings = fenro::FenroSettings::fromJson(*json);
        benchmark::DoNotOptimize(wendrix::json::encode(settings->toJson()));
    }
    // Counts the bytes read in, not those written out again.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SettingsDecodeAndReencode)->Unit(benchmark::kMicrosecond);

// What the controller does after every settings change: the bindings to register and the clashes.
static void BM_SettingsBindingsAndConflicts(benchmark::State& state) {
    const fenro::FenroSettings s = fullRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.bindings(true));
        benchmark::DoNotOptimize(s.conflicts({}));
    }
}
BENCHMARK(BM_SettingsBindingsAndConflicts)->Unit(benchmark::kMicrosecond);
