#include "fenro/Catalog.h"
#include "fenro/Words.h"

#include <benchmark/benchmark.h>

// The shortcut sheet searches on every typed letter: a text search over every group, title and
// detail of the 144 commands.
static void BM_CatalogSearchText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fenro::Catalog::search("third"));
}
BENCHMARK(BM_CatalogSearchText);

// The shortcuts tab with settings and a key query: the texts and every key combination.
static void BM_CatalogSearchKeys(benchmark::State& state) {
    const fenro::Catalog::Shortcuts shortcuts = [](fenro::Command c) {
        return fenro::Catalog::effectiveShortcut(c, false, std::nullopt);
    };
    for (auto _ : state) benchmark::DoNotOptimize(fenro::Catalog::search("\u2303\u2325\u2318 \u2190", shortcuts));
}
BENCHMARK(BM_CatalogSearchKeys);

// A view rebuilding its list asks for every command's title and detail.
static void BM_WordsAllCommandTitlesAndDetails(benchmark::State& state) {
    for (auto _ : state) {
        for (const fenro::Command c : fenro::Command::allCases()) {
            benchmark::DoNotOptimize(fenro::Words::cmd2(c));
            benchmark::DoNotOptimize(fenro::Words::cmdDetail(c));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fenro::Command::count));
}
BENCHMARK(BM_WordsAllCommandTitlesAndDetails);
