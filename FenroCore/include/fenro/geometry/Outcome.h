#pragma once

#include "wendrix/geometry/Rect.h"

#include <iosfwd>

namespace fenro {

// What resolving a command for one window gives: the frame the window should get, or "restore"
// (back to the frame remembered before its first placement).
struct Outcome {
    enum class Kind { frame, restore };

    Kind kind = Kind::frame;
    wendrix::Rect rect;  // frame only

    static Outcome to(const wendrix::Rect& r) { return {Kind::frame, r}; }
    static Outcome restore() { return {Kind::restore, {}}; }

    bool isRestore() const { return kind == Kind::restore; }

    friend bool operator==(const Outcome& a, const Outcome& b) {
        return a.kind == b.kind && (a.kind == Kind::restore || a.rect == b.rect);
    }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o);

} // namespace fenro
