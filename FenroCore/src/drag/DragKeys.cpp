#include "fenro/drag/DragKeys.h"

namespace fenro {

const std::array<DragKeys::Row, 5>& DragKeys::rows() {
    static const std::array<Row, 5> table{{
        {control(), 0x40000, "⌃"},
        {option(), 0x80000, "⌥"},
        {shift(), 0x20000, "⇧"},
        {command(), 0x100000, "⌘"},
        {fn(), 0x800000, "fn"},
    }};
    return table;
}

DragKeys DragKeys::fromEventFlags(std::uint64_t flags) {
    DragKeys keys;
    for (const Row& row : rows())
        if (flags & row.eventFlag) keys = keys | row.key;
    return keys;
}

std::string DragKeys::glyphs() const {
    std::string out;
    for (const Row& row : rows()) {
        if (!contains(row.key)) continue;
        if (!out.empty()) out += ' ';
        out += row.glyph;
    }
    return out;
}

} // namespace fenro
