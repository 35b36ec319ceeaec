/*
 * Turns event flag bits into a set of drag keys, and such a set into text, through one shared
 * table. Bits without a row are ignored, and row order sets the text order: 0x60000 gives
 * "Ctrl+Shift".
 */
#include "fenro/drag/DragKeys.h"

namespace fenro {

const std::array<DragKeys::Row, 5>& DragKeys::rows() {
    static const std::array<Row, 5> table{{
        {control(), 0x40000, "Ctrl"},
        {option(), 0x80000, "Alt"},
        {shift(), 0x20000, "Shift"},
        {command(), 0x100000, "Super"},
        {fn(), 0x800000, "Fn"},
    }};
    return table;
}

DragKeys DragKeys::fromEventFlags(std::uint64_t flags) {
    DragKeys keys;
    for (const Row& row : rows())
        if (flags & row.eventFlag) keys = keys | row.key;
    return keys;
}

std::string DragKeys::text() const {
    std::string out;
    for (const Row& row : rows()) {
        if (!contains(row.key)) continue;
        if (!out.empty()) out += '+';
        out += row.name;
    }
    return out;
}

} // namespace fenro
