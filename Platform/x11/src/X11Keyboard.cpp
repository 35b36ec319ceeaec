/*
 * Takes a snapshot of the X server's core keyboard and answers key questions from it. Reading
 * compiles the keymap, then walks the server's modifier mapping to learn which modifier bits Alt,
 * Super and Num Lock sit on and which keycodes press each modifier. The lookups afterwards use
 * only this stored data and don't ask the server again, so a later layout change needs a new
 * reading. Shortcuts are translated by combining a stored key code's X keycode with the masks
 * found.
 */
#include "platform/x11/X11Keyboard.h"

#include "platform/x11/StoredKeyCodes.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>

namespace platform::x11 {

// Owns the three xkbcommon references. Each may still be null when reading stops halfway, so the
// destructor checks them one by one.
struct X11Keyboard::Xkb {
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr; // no modifier held
    ~Xkb() {
        if (state) xkb_state_unref(state);
        if (keymap) xkb_keymap_unref(keymap);
        if (context) xkb_context_unref(context);
    }
};

X11Keyboard::~X11Keyboard() = default;

std::unique_ptr<X11Keyboard> X11Keyboard::read(xcb_connection_t* c) {
    if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return nullptr;
    // From here on each early return frees what was created so far through this pointer.
    std::unique_ptr<X11Keyboard> k(new X11Keyboard);
    k->xkb_ = std::make_unique<Xkb>();
    k->xkb_->context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!k->xkb_->context) return nullptr;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(c);
    if (device < 0) return nullptr;
    k->xkb_->keymap = xkb_x11_keymap_new_from_device(k->xkb_->context, c, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!k->xkb_->keymap) return nullptr;
    k->xkb_->state = xkb_state_new(k->xkb_->keymap);
    if (!k->xkb_->state) return nullptr;

    // Which core modifier bit each modifier key sits on, as the server has it now.
    k->masks_.shift = XCB_MOD_MASK_SHIFT;
    k->masks_.lock = XCB_MOD_MASK_LOCK;
    k->masks_.control = XCB_MOD_MASK_CONTROL;
    xcb_generic_error_t* error = nullptr;
    auto* map = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), &error);
    std::free(error);
    // Without a mapping reply the keyboard is still returned, but with no modifier keys listed and
    // only the shift, lock and control masks assigned here.
    if (map) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map);
        const int perModifier = map->keycodes_per_modifier;
        std::vector<xkb_keysym_t> seen;
        for (int mod = 0; mod < 8; ++mod) { // Shift, Lock, Control, Mod1 ... Mod5
            // The row number gives the mask bit: row 2 is Control, 1 << 2 = 4, and row 6 is Mod4,
            // 1 << 6 = 64.
            const auto bit = static_cast<std::uint16_t>(1u << mod);
            for (int i = 0; i < perModifier; ++i) {
                // The reply is a flat table with perModifier slots for each modifier. With 4
                // slots, slot 1 of row 6 is at 6 * 4 + 1 = 25. Unused slots hold 0.
                const xcb_keycode_t code = codes[mod * perModifier + i];
                if (!code) continue;
                const xkb_keysym_t* syms = nullptr;
                // Only the first layout and its unshifted level are looked at, here and in the
                // lookups below.
                const int n = xkb_keymap_key_get_syms_by_level(k->xkb_->keymap, code, 0, 0, &syms);
                for (int s = 0; s < n; ++s) {
                    const bool alt = syms[s] == XKB_KEY_Alt_L || syms[s] == XKB_KEY_Alt_R;
                    const bool super = syms[s] == XKB_KEY_Super_L || syms[s] == XKB_KEY_Super_R;
                    // The first row that carries the symbol wins, and rows 0 to 2 are passed over,
                    // so Alt, Super and Num Lock never share the bit of Shift, Lock or Control.
                    if (mod >= 3 && alt && !k->masks_.alt) k->masks_.alt = bit;
                    if (mod >= 3 && super && !k->masks_.super) k->masks_.super = bit;
                    if (mod >= 3 && syms[s] == XKB_KEY_Num_Lock && !k->masks_.numLock) k->masks_.numLock = bit;
                    // The first key of each such symbol: a keymap's extra keys for one (a second
                    // Super_L past the keyboard's own keys) are pressed by nobody.
                    const bool named = alt || super || syms[s] == XKB_KEY_Control_L || syms[s] == XKB_KEY_Control_R ||
                                       syms[s] == XKB_KEY_Shift_L || syms[s] == XKB_KEY_Shift_R;
                    if (named && std::find(seen.begin(), seen.end(), syms[s]) == seen.end()) {
                        seen.push_back(syms[s]);
                        k->modifierKeys_.emplace_back(bit, code);
                    }
                }
            }
        }
        std::free(map);
    }
    return k;
}

// The mask must be exactly one modifier bit: it is compared for equality, so a combined mask such
// as 4 | 8 gives an empty list. A keycode recorded for two symbols is returned once.
std::vector<std::uint8_t> X11Keyboard::modifierKeys(std::uint16_t mask) const {
    std::vector<std::uint8_t> keys;
    for (const auto& [bit, code] : modifierKeys_)
        if (bit == mask && std::find(keys.begin(), keys.end(), code) == keys.end()) keys.push_back(code);
    return keys;
}

std::optional<std::uint8_t> X11Keyboard::keycode(std::uint16_t storedKeyCode) const {
    const auto code = StoredKeyCodes::toX(storedKeyCode);
    // The limit of 255 keeps the narrowing cast below from turning a larger keycode into a
    // different key.
    if (!code || *code < xkb_keymap_min_keycode(xkb_->keymap) || *code > xkb_keymap_max_keycode(xkb_->keymap) || *code > 255)
        return std::nullopt;
    // A keycode the keymap gives no symbol is no key of this keyboard.
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(xkb_->keymap, *code, 0, 0, &syms) <= 0) return std::nullopt;
    return static_cast<std::uint8_t>(*code);
}

std::optional<std::uint8_t> X11Keyboard::keycodeForKeysym(std::uint32_t keysym) const {
    // Core X keycodes run from 8 to 255, so the search is clamped to that range even when the
    // keymap's own is wider. The lowest keycode that bears the symbol wins.
    const xkb_keycode_t last = std::min<xkb_keycode_t>(255, xkb_keymap_max_keycode(xkb_->keymap));
    for (xkb_keycode_t code = std::max<xkb_keycode_t>(8, xkb_keymap_min_keycode(xkb_->keymap)); code <= last; ++code) {
        const xkb_keysym_t* syms = nullptr;
        const int n = xkb_keymap_key_get_syms_by_level(xkb_->keymap, code, 0, 0, &syms);
        for (int s = 0; s < n; ++s)
            if (syms[s] == keysym) return static_cast<std::uint8_t>(code);
    }
    return std::nullopt;
}

// With Alt on Mod1, control and option together give 4 | 8 = 12. A shortcut whose key or any
// modifier is absent here yields nullopt as a whole, since dropping a modifier would produce a
// different shortcut.
std::optional<XKeyCombination> X11Keyboard::translate(const wendrix::Shortcut& shortcut) const {
    const auto code = keycode(shortcut.keyCode);
    if (!code) return std::nullopt;
    using M = wendrix::Shortcut::Modifiers;
    const struct {
        M member;
        std::uint16_t mask;
    } rows[] = {{M::control, masks_.control}, {M::option, masks_.alt}, {M::shift, masks_.shift}, {M::command, masks_.super}};
    std::uint16_t mask = 0;
    for (const auto& row : rows) {
        if (!shortcut.modifiers.contains(row.member)) continue;
        if (!row.mask) return std::nullopt; // no such modifier key on this keyboard
        mask |= row.mask;
    }
    return XKeyCombination{*code, mask};
}

} // namespace platform::x11
