#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

namespace fenro {

// Applications known to go wrong with snapping by dragging, by application id. None is known
// yet; the dragging tab names any of them that run.
struct DragProblems {
    using Table = std::set<std::string>;

    // The applications known to go wrong: none.
    static const Table& known();
    // The identifiers of `running` that are in `table`, in their order, repeats kept.
    static std::vector<std::string> running(std::span<const std::string> running, const Table& table);
};

} // namespace fenro
