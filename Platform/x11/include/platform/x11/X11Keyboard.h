#pragma once

#include "wendrix/keys/Shortcut.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace platform::x11 {

// A key combination as the X server sees it.
struct XKeyCombination {
    std::uint8_t keycode = 0;
    std::uint16_t modifiers = 0; // core modifier mask
    friend bool operator==(const XKeyCombination&, const XKeyCombination&) = default;
};

// The server's keyboard: its keymap (through xkbcommon) and which modifier bits the modifier
// keys sit on, read from the server's modifier map.
class X11Keyboard {
public:
    // Core modifier masks of the keys a shortcut names, and of the locks a grab must ignore.
    struct Masks {
        std::uint16_t shift = 0, lock = 0, control = 0, alt = 0, super = 0, numLock = 0;
    };

    // Nothing when the server has no XKB extension or its keymap cannot be read.
    static std::unique_ptr<X11Keyboard> read(xcb_connection_t* c);
    ~X11Keyboard();

    const Masks& masks() const { return masks_; }
    // The keys that set one of the modifier bits a shortcut names (`masks().control`, `.alt`,
    // `.shift`, `.super`): their left and right keys as the server's modifier map has them.
    std::vector<std::uint8_t> modifierKeys(std::uint16_t mask) const;
    // The keycode of the key a stored virtual key code names, when this keyboard has it.
    std::optional<std::uint8_t> keycode(std::uint16_t storedKeyCode) const;
    // The first keycode that gives this keysym without modifiers.
    std::optional<std::uint8_t> keycodeForKeysym(std::uint32_t keysym) const;
    // A stored shortcut as a keycode and modifier mask: control → Control, option → Alt,
    // shift → Shift, command → Super. Nothing when its key or one of its modifiers is not on
    // this keyboard.
    std::optional<XKeyCombination> translate(const wendrix::Shortcut& shortcut) const;

private:
    X11Keyboard() = default;
    struct Xkb;
    std::unique_ptr<Xkb> xkb_;
    Masks masks_;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> modifierKeys_; // modifier bit, key
};

} // namespace platform::x11
