#pragma once

namespace fenro {

// What the session's input lets the program hear of the pointer and the keys. On X11 with the
// input extension: everything (barriers where XFixes makes them). On X11 without it: nothing of
// the pointer's buttons, moves or keys, though where the pointer is can still be asked. In
// Plasma's Wayland session: only the windows the user moves with the pointer, which KWin tells
// its scripts of, and not where the pointer is.
struct InputReach {
    // Why some of it is not heard.
    enum class Session { full, noInputExtension, kwinScript };
    Session session = Session::full;
    bool windowMoves = true;  // a window moved with the pointer: the press on it, each step, the release
    bool buttons = true;      // every press and release of every button anywhere, and the pointer's moves
    bool keys = true;         // the modifier keys held at any time
    bool wheel = true;        // the wheel's scrolls
    bool barriers = true;     // lines the pointer cannot cross
    bool pointerPlace = true; // where the pointer is now

    friend bool operator==(const InputReach&, const InputReach&) = default;

    static constexpr InputReach everything(bool barriers = true) {
        InputReach r;
        r.barriers = barriers;
        return r;
    }
    static constexpr InputReach withoutInputExtension() {
        return {Session::noInputExtension, false, false, false, false, false, true};
    }
    static constexpr InputReach kwinScript() { return {Session::kwinScript, true, false, false, false, false, false}; }
};

} // namespace fenro
