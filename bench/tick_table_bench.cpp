// A tick table's coordinator taking a new description of 100,000 unchanged rows: compared row by
// row (goal at most 2 ms, no reload), and by an unchanged change token (goal at most 20 µs).

#include "wendrix/lists/TickTableCoordinator.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace wendrix;
using Table = TickTable<std::string, int>;
using Coordinator = TickTableCoordinator<std::string, int>;

// Hands the sum of content and revision to DoNotOptimize so that the compiler can't drop the
// fills.
struct Cell : TickTableCell<int> {
    void fill(int content, std::int64_t revision) override { benchmark::DoNotOptimize(content + revision); }
};

// A table that shows its first 12 rows and counts reloads.
struct Surface : TickTableSurface<int> {
    // Not owned. It has to be set before the coordinator is attached, because reloadData and
    // noteNumberOfRowsChanged read the row count through it.
    TickTableSource<int>* source = nullptr;
    long count = 0;
    long selected = -1;
    int reloads = 0;
    // rowViews and cellFor hand out pointers into this vector, so it must not be resized while
    // they are in use.
    std::vector<Cell> cells = std::vector<Cell>(12);

    void reloadData() override {
        ++reloads;
        count = source->rowCount();
    }
    void noteNumberOfRowsChanged() override { count = source->rowCount(); }
    long numberOfRows() const override { return count; }
    long selectedRow() const override { return selected; }
    void selectRow(long row) override { selected = row; }
    void deselectAll() override { selected = -1; }
    void scrollRowToVisible(long) override {}
    long clickedRow() const override { return -1; }
    // Gives rows 0 to 11 whatever the row count or selection, so the visible part stays small and
    // constant beside the 100,000 rows.
    std::vector<TickTableRowView<int>> rowViews() override {
        std::vector<TickTableRowView<int>> views;
        for (long row = 0; row < long(cells.size()); ++row) views.push_back({row, &cells[std::size_t(row)]});
        return views;
    }
    TickTableCell<int>* cellFor(const std::string&) override { return &cells[0]; }
};

// Every seventh row, from row 0 on, is a "folder" and the others are "file". The index in each id
// keeps the ids unique.
std::vector<TickTableRow<std::string>> rows(int count) {
    std::vector<TickTableRow<std::string>> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) out.push_back({"file-" + std::to_string(i), i % 7 ? "file" : "folder", 28});
    return out;
}

// Builds its rows afresh on each call, so two descriptions have equal rows that were made
// separately.
Table describe(std::optional<std::string>& chosen, std::optional<TickTableRowsKey> key) {
    return Table(rows(100'000), 28.0, std::move(key), 1, Binding<std::optional<std::string>>::over(chosen), true, std::nullopt,
                 [](const std::string&) {}, [](const std::string&) {}, [](const std::string& id) { return int(id.size()); });
}

// Both descriptions get a copy of the same key: with nullopt neither has a token, with a value
// their tokens are equal.
void update(benchmark::State& state, std::optional<TickTableRowsKey> key) {
    std::optional<std::string> chosen = "file-50000";
    Surface surface;
    const Table first = describe(chosen, key);
    auto coordinator = Coordinator::forDescription(first);
    surface.source = coordinator.get();
    coordinator->attach(surface, first);
    // The caller's next description: equal rows in a box of their own.
    const Table next = describe(chosen, key);
    // The step from the first description to the next is taken here, before the loop, so it is not
    // in the timing.
    coordinator->update(next);
    for (auto _ : state) coordinator->update(next);
    // Takes off one load for the setup: a total of 1 is reported as 0, and 3 as 2.
    state.counters["reloads"] = surface.reloads - 1;
}

void UnchangedRowsWithoutToken(benchmark::State& state) { update(state, std::nullopt); }
void UnchangedToken(benchmark::State& state) { update(state, TickTableRowsKey(7)); }

} // namespace

BENCHMARK(UnchangedRowsWithoutToken)->Unit(benchmark::kMillisecond);
BENCHMARK(UnchangedToken)->Unit(benchmark::kMicrosecond);
