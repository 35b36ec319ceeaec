#pragma once

namespace wendrix {

// How far a busy area of a file tool has come: a share of its work (1 is all of it), or not known.
struct AreaBusy {
    enum class Kind { fraction, unknown };

    Kind kind = Kind::unknown;
    double share = 0;

    static AreaBusy fraction(double share) { return AreaBusy{Kind::fraction, share}; }
    static AreaBusy unknown() { return AreaBusy{}; }

    // Two unknowns, or two fractions of equal shares.
    friend bool operator==(const AreaBusy& a, const AreaBusy& b) {
        if (a.kind != b.kind) return false;
        return a.kind == Kind::unknown || a.share == b.share;
    }
};

} // namespace wendrix
