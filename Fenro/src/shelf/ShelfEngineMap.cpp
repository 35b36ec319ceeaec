/*
 * Turns a display's shelves into rows for a map and carries out a choice made on it. `mapRows`
 * reduces columns to shares of their shelf's length, so the drawing needs no screen sizes, and
 * marks the part of the active shelf now in view. `goTo` takes a shelf and key back to the engine
 * as events, and `frontFrame` tells where the engine last put the front window.
 */
#include "fenro/controller/shelf/ShelfEngine.h"

#include "fenro/tiling/Stacks.h"

#include <algorithm>
#include <string>

namespace fenro {

std::vector<ShelfEngine::MapRow> ShelfEngine::mapRows(const std::string& display) const {
    const DisplaySnapshot snapshot = screens_();
    const auto set = state_.sets.find(display);
    if (set == state_.sets.end()) return {};
    const auto i = indexOf(display, snapshot);
    if (!i) return {};
    const FenroSettings settings = settings_();
    const double gap = static_cast<double>(settings.layout.gap);
    const ShelfSet& shelves = set->second;
    const int active = std::clamp(shelves.active, 0, static_cast<int>(shelves.shelves.size()) - 1);

    // Labels over every window of the display's shelves, so two windows of one application read
    // "Name 1" and "Name 2" wherever they are.
    std::vector<int> keys;
    std::vector<std::string> names;
    for (const Shelf& shelf : shelves.shelves) {
        for (int key : shelf.keys()) {
            keys.push_back(key);
            const auto info = state_.info.find(key);
            names.push_back(info != state_.info.end() ? info->second.name : std::string());
        }
    }
    const std::vector<std::string> labels = Stacks::labels(names);
    std::map<int, std::string> labelOf;
    // `keys` and `names` were filled in step, so label k belongs to key k. `emplace` keeps the
    // first label if a key turns up twice.
    for (std::size_t k = 0; k < keys.size() && k < labels.size(); ++k) labelOf.emplace(keys[k], labels[k]);

    // The active shelf comes first and the others keep their order: with shelf 2 of four active,
    // the order is 2, 0, 1, 3.
    std::vector<int> order{active};
    for (int s = 0; s < static_cast<int>(shelves.shelves.size()); ++s)
        if (s != active) order.push_back(s);

    const wendrix::Rect area = shelfArea(*i, snapshot.desk, settings);
    std::vector<MapRow> rows;
    for (int s : order) {
        const Shelf& shelf = shelves.shelves[static_cast<std::size_t>(s)];
        if (shelf.isEmpty()) continue;
        const double w = ShelfLayout::scrollArea(shelf.columns, area, gap).width;
        const auto spans = ShelfLayout::spans(shelf.columns, w, gap);
        double length = w;
        // The length is never less than the view, so a short shelf is not stretched: a lone column
        // 400 wide in a view of 1000 gets a share of 0.4.
        if (!spans.empty()) length = std::max(w, spans.back().x + spans.back().width);
        MapRow row;
        row.shelf = s;
        for (std::size_t c = 0; c < shelf.columns.size(); ++c) {
            const ShelfColumn& column = shelf.columns[c];
            MapColumn out;
            out.keys = column.keys;
            for (int key : column.keys) {
                const auto label = labelOf.find(key);
                out.labels.push_back(label != labelOf.end() ? label->second : std::string());
                const auto info = state_.info.find(key);
                out.apps.push_back(info != state_.info.end() ? info->second.app : std::nullopt);
            }
            out.stacked = column.mode == ShelfColumn::Mode::stacked;
            // Spans are matched by their column number, not by position in the list; a column
            // without one is given a quarter of the view.
            const auto span = std::find_if(spans.begin(), spans.end(),
                                           [&](const ShelfLayout::Span& sp) { return sp.column == static_cast<int>(c); });
            const double width = span != spans.end() ? span->width : w * 0.25;
            out.share = length > 0 ? width / length : 0;
            row.columns.push_back(std::move(out));
        }
        if (s == active && length > 0) {
            row.current = true;
            const double offset = currentOffset(display, now());
            // The view as fractions of the length: with a view of 1000, a length of 2000 and an
            // offset of 500 it runs from 0.25 to 0.75. The limits cut off what lies beyond the
            // ends while a swipe or glide overshoots.
            const double lower = std::max(0.0, offset / length);
            const double upper = std::min(1.0, (w + offset) / length);
            // An offset beyond either end would make the range run backwards: no frame then.
            if (lower <= upper) row.view = std::pair{lower, upper};
        } else if (s == active) {
            row.current = true;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The shelf is shown before the window is focused. Shelves count from 0 here but from 1 in the
// command, so shelf 0 is asked for as "show1". If no such command exists, the focus and raise
// still go ahead.
void ShelfEngine::goTo(const std::string& display, int shelf, int key) {
    if (const auto set = state_.sets.find(display); set != state_.sets.end() && set->second.active != shelf) {
        if (const auto show = ShelfCommand::fromRaw("show" + std::to_string(shelf + 1)))
            send(ShelfEvent::Command{*show, display, std::nullopt});
    }
    send(ShelfEvent::Focused{key});
    raise(key);
}

std::optional<wendrix::Rect> ShelfEngine::frontFrame() {
    std::optional<int> key = port_->frontWindowKey();
    // Without a front window from the port, only the first set is asked for its focused window.
    if (!key && !state_.sets.empty()) key = state_.sets.begin()->second.current().focusedKey();
    if (!key || parked_.contains(*key)) return std::nullopt;
    // This is the frame last written by the engine, which can differ from the size the window
    // took. A window never written gives nothing.
    const auto frame = applied_.find(*key);
    if (frame == applied_.end()) return std::nullopt;
    return frame->second;
}

} // namespace fenro
