#include "fenro/catalog/Catalog.h"
#include "fenro/catalog/ShortcutSheetModel.h"
#include "fenro/words/Words.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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

// The shortcut sheet refreshing its lists for a typed letter, over every command and the most
// layouts and workspaces the settings keep (40 each). Goal: under 1 ms.
static void BM_ShortcutSheetTypedQuery(benchmark::State& state) {
    fenro::FenroSettings settings;
    for (int i = 0; i < 40; ++i) {
        char id[9];
        std::snprintf(id, sizeof id, "%08x", i);
        settings.customLayouts.push_back({id, "Layout " + std::to_string(i),
                                          fenro::LayoutShape::grid(fenro::Cell{3, 1, 0, 0, 2, 1}), std::nullopt});
        std::snprintf(id, sizeof id, "%08x", 100 + i);
        settings.workspaces.push_back(fenro::Workspace::make(id, "Desk " + std::to_string(i), std::nullopt, {}));
    }
    fenro::ShortcutSheetModel model(settings, {0, 0});
    const char* queries[] = {"t", "th", "thi", "third"};
    std::size_t at = 0;
    for (auto _ : state) {
        model.setQuery(queries[at++ % 4], settings);
        benchmark::DoNotOptimize(model.sections().size() + model.yours().size());
    }
}
BENCHMARK(BM_ShortcutSheetTypedQuery)->Unit(benchmark::kMicrosecond);
