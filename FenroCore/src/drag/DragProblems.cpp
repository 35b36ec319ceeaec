/*
 * Picks the running ids that a given table contains, keeping their order and repeats; an empty
 * table ends the search at once.
 */
#include "fenro/drag/DragProblems.h"

namespace fenro {

const DragProblems::Table& DragProblems::known() {
    static const Table table;
    return table;
}

std::vector<std::string> DragProblems::running(std::span<const std::string> running, const Table& table) {
    std::vector<std::string> out;
    if (table.empty()) return out;
    for (const std::string& id : running)
        if (table.contains(id)) out.push_back(id);
    return out;
}

} // namespace fenro
