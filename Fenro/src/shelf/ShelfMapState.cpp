/*
 * Holds the state of a searchable window map: the rows, the typed query and the chosen entry. Rows
 * are flattened to entries, the query filters them, and `choice` keeps an entry's id, not its
 * position, so it survives a change of the filter. `queryChanged` has to follow each change of the
 * query to keep the choice among the matches.
 */
#include "fenro/controller/shelf/ShelfMapState.h"

#include <QString>

#include <algorithm>

namespace fenro {

// The dot keeps ids apart: shelf 1 with key 23 gives "1.23" and shelf 12 with key 3 gives "12.3",
// where bare digits would both read "123".
std::string ShelfMapState::entryId(int shelf, int key) { return std::to_string(shelf) + "." + std::to_string(key); }

std::vector<ShelfMapState::Entry> ShelfMapState::entries() const {
    std::vector<Entry> out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.columns.size(); ++c) {
            const auto& column = row.columns[c];
            if (column.keys.empty()) continue;
            // A stack is one entry under its first key. Its labels are joined with spaces, so a
            // search for any of its windows finds it.
            if (column.stacked) {
                std::string label;
                for (std::size_t j = 0; j < column.labels.size(); ++j) label += (j ? " " : "") + column.labels[j];
                out.push_back({entryId(row.shelf, column.keys[0]), row.shelf, static_cast<int>(c), column.keys[0], label});
                continue;
            }
            for (std::size_t j = 0; j < column.keys.size(); ++j) {
                const std::string label = j < column.labels.size() ? column.labels[j] : std::string();
                out.push_back({entryId(row.shelf, column.keys[j]), row.shelf, static_cast<int>(c), column.keys[j], label});
            }
        }
    }
    return out;
}

// Spaces around the query are ignored and a blank one matches everything. `QString` compares
// without regard to case beyond ASCII too.
bool ShelfMapState::matches(std::string_view text) const {
    const QString q = QString::fromUtf8(query.data(), static_cast<qsizetype>(query.size())).trimmed();
    if (q.isEmpty()) return true;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).contains(q, Qt::CaseInsensitive);
}

std::vector<ShelfMapState::Entry> ShelfMapState::filtered() const {
    std::vector<Entry> out;
    for (auto& entry : entries())
        if (matches(entry.label)) out.push_back(std::move(entry));
    return out;
}

// Moves through the filtered entries and stops at the ends: from the last of three, a step of 1
// stays at index 2. A choice the filter hides counts as none. False means there was nothing to
// choose.
bool ShelfMapState::move(int by) {
    const auto list = filtered();
    if (list.empty()) return false;
    const auto at = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == choice; });
    const int i = at == list.end() ? -1 : static_cast<int>(at - list.begin());
    // With no choice both directions choose the first entry.
    const int next = i < 0 ? 0 : std::clamp(i + by, 0, static_cast<int>(list.size()) - 1);
    choice = list[static_cast<std::size_t>(next)].id;
    return true;
}

std::optional<ShelfMapState::Entry> ShelfMapState::submitted() const {
    const auto list = filtered();
    if (list.empty()) return std::nullopt;
    const auto at = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == choice; });
    // A choice that is absent or filtered out falls back to the first match.
    return at != list.end() ? *at : list.front();
}

void ShelfMapState::queryChanged() {
    const auto list = filtered();
    // A choice that still matches is kept while the user types on.
    if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.id == choice; })) return;
    if (list.empty()) choice.reset();
    else choice = list.front().id;
}

void ShelfMapState::open(std::vector<ShelfEngine::MapRow> newRows) {
    rows = std::move(newRows);
    query.clear();
    const auto all = entries();
    if (all.empty()) choice.reset();
    else choice = all.front().id;
}

bool ShelfMapState::tileMatches(const ShelfEngine::MapRow&, const ShelfEngine::MapColumn& column, std::size_t window) const {
    // One matching label marks the whole stack, whichever `window` is asked about.
    if (column.stacked) return std::any_of(column.labels.begin(), column.labels.end(), [this](const std::string& l) { return matches(l); });
    return window < column.labels.size() && matches(column.labels[window]);
}

bool ShelfMapState::tileChosen(const ShelfEngine::MapRow& row, const ShelfEngine::MapColumn& column, std::size_t window) const {
    if (!choice) return false;
    // The choice names a stack by its first key only, so all its keys are tried and each of its
    // tiles shows as chosen.
    if (column.stacked)
        return std::any_of(column.keys.begin(), column.keys.end(), [&](int key) { return entryId(row.shelf, key) == *choice; });
    return window < column.keys.size() && entryId(row.shelf, column.keys[window]) == *choice;
}

} // namespace fenro
