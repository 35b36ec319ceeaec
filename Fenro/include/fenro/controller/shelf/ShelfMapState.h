#pragma once

#include "fenro/controller/shelf/ShelfEngine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// What the shelf map shows and where its choice is: the rows of the display it opened for (taken
// when it opens), the search text and the chosen entry. One per map, reused at every opening.
class ShelfMapState {
public:
    // One thing the map can go to: a window, or a stacked column by its first window.
    struct Entry {
        std::string id;  // "shelf.key", both in decimal
        int shelf = 0;
        int column = 0;
        int key = 0;
        std::string label;  // what the search matches
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    std::vector<ShelfEngine::MapRow> rows;
    std::string query;
    std::optional<std::string> choice;

    static std::string entryId(int shelf, int key);
    // Every entry, row by row and column by column.
    std::vector<Entry> entries() const;
    // Whether the text holds the query (without its outer white space), case aside; an empty
    // query matches everything.
    bool matches(std::string_view text) const;
    std::vector<Entry> filtered() const;
    // Moves the choice by `by` within the filtered entries, held at either end; false when
    // nothing can be chosen.
    bool move(int by);
    // The entry Return goes to: the chosen one when it matches, else the first that matches.
    std::optional<Entry> submitted() const;
    // After the query changed: a choice that still matches stays, else the first match is chosen.
    void queryChanged();
    // Fills the state for a new opening: the rows, no text, the first entry chosen.
    void open(std::vector<ShelfEngine::MapRow> newRows);

    // A tile of a column: its window's label (a stacked column reads its first), whether it
    // matches (a stacked column when any of its windows does) and whether it is chosen.
    bool tileMatches(const ShelfEngine::MapRow& row, const ShelfEngine::MapColumn& column, std::size_t window) const;
    bool tileChosen(const ShelfEngine::MapRow& row, const ShelfEngine::MapColumn& column, std::size_t window) const;
};

} // namespace fenro
