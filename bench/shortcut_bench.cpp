/*
 * Times three shortcut jobs: finding clashes among the built-in bindings, looking a command up by
 * its raw name, and making a shortcut's display text. The bindings and the reserved set are built
 * before the loop, so only the search is timed.
 */
#include "fenro/commands/Command.h"
#include "fenro/shelf/ShelfCommand.h"
#include "wendrix/keys/KeyNames.h"
#include "wendrix/keys/ShortcutConflict.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

// Every built-in binding of both vocabularies, as the settings hand them to the conflict finder.
static void BM_ConflictsOfAllBuiltInBindings(benchmark::State& state) {
    std::unordered_map<std::string, wendrix::Shortcut> bindings;
    for (fenro::Command c : fenro::Command::allCases()) {
        if (auto s = c.defaultShortcut()) bindings.emplace(std::string(c.rawValue()), *s);
    }
    for (fenro::ShelfCommand c : fenro::ShelfCommand::allCases()) {
        if (auto s = c.defaultShortcut()) bindings.emplace(c.shortcutId(), *s);
        // A second shortcut goes under its own key, with "#2" added: emplace keeps an entry that
        // is already there, so under the plain id this one would be dropped.
        if (auto s = c.defaultSecondShortcut()) bindings.emplace(c.shortcutId() + "#2", *s);
    }
    const std::unordered_set<wendrix::Shortcut> reserved{{49, wendrix::Shortcut::Modifiers::command},
                                                         {123, wendrix::Shortcut::Modifiers::control}};
    for (auto _ : state) benchmark::DoNotOptimize(wendrix::ShortcutConflicts::find(bindings, reserved));
    // Items are bindings, so the reported rate is per binding, not per search.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bindings.size()));
}
BENCHMARK(BM_ConflictsOfAllBuiltInBindings);

static void BM_CommandFromRaw(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fenro::Command::fromRaw("bottomRightTwoThirds"));
}
BENCHMARK(BM_CommandFromRaw);

static void BM_DisplayText(benchmark::State& state) {
    const wendrix::Shortcut s{123, wendrix::Shortcut::Modifiers(11)};
    for (auto _ : state) benchmark::DoNotOptimize(s.displayText());
}
BENCHMARK(BM_DisplayText);
