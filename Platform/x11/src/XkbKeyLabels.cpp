/*
 * Turns stored key codes into the text their keys give in a keyboard layout, through libxkbcommon.
 * The keymap comes either from the X server's core keyboard or from a layout and variant name, and
 * both factories return an object only once it has a keymap. With a connection, watchKeymap asks
 * the server for change events, announcesNewKeymap recognises them, and the caller is then
 * expected to call reload. Without a connection the keymap stays as it was built and the first
 * layout group is used.
 */
#include "platform/x11/XkbKeyLabels.h"

#include "platform/x11/StoredKeyCodes.h"

#include "XcbXkb.h"
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdlib>

namespace platform::x11 {

std::unique_ptr<XkbKeyLabels> XkbKeyLabels::fromConnection(xcb_connection_t* connection) {
    if (!connection) return nullptr;
    std::uint8_t firstEvent = 0;
    // Has to succeed before the other xkb_x11 calls. It also yields the extension's first event
    // code, which the server assigns at run time and announcesNewKeymap compares against.
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent, nullptr)) {
        return nullptr;
    }
    std::unique_ptr<XkbKeyLabels> labels(new XkbKeyLabels());
    labels->connection_ = connection;
    labels->xkbEvent_ = firstEvent;
    labels->device_ = xkb_x11_get_core_keyboard_device_id(connection);
    labels->context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // The device id is -1 on failure. On this return the destructor releases whatever was already
    // created; the connection stays the caller's.
    if (labels->device_ < 0 || !labels->context_ || !labels->reload()) return nullptr;
    return labels;
}

std::unique_ptr<XkbKeyLabels> XkbKeyLabels::fromNames(const std::string& layout, const std::string& variant) {
    std::unique_ptr<XkbKeyLabels> labels(new XkbKeyLabels());
    labels->context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!labels->context_) return nullptr;
    const xkb_rule_names names{nullptr, nullptr, layout.c_str(), variant.empty() ? nullptr : variant.c_str(), nullptr};
    labels->keymap_ = xkb_keymap_new_from_names(labels->context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!labels->keymap_) return nullptr;
    return labels;
}

XkbKeyLabels::~XkbKeyLabels() {
    if (keymap_) xkb_keymap_unref(keymap_);
    if (context_) xkb_context_unref(context_);
}

// Fetches the new keymap before releasing the old one, so after a failed fetch keyText goes on
// with the previous keymap. Without a connection there is nothing to fetch, and the result only
// tells whether a keymap exists.
bool XkbKeyLabels::reload() {
    if (!connection_) return keymap_ != nullptr;
    xkb_keymap* fresh = xkb_x11_keymap_new_from_device(context_, connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!fresh) return false;
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = fresh;
    return true;
}

bool XkbKeyLabels::watchKeymap() {
    if (!connection_ || device_ < 0) return false;
    const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    const std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
                                   XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
                                   XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    xcb_void_cookie_t cookie = xcb_xkb_select_events_aux_checked(connection_, static_cast<xcb_xkb_device_spec_t>(device_), events, 0,
                                                                 events, mapParts, mapParts, &details);
    // Waits for the server's answer, so a refused selection is reported here instead of turning up
    // later among the events.
    xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
    const bool ok = error == nullptr;
    std::free(error);
    return ok;
}

bool XkbKeyLabels::announcesNewKeymap(const void* xcbEvent) const {
    if (!xcbEvent || !connection_ || !xkbEvent_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit only marks an event sent by another client, so it is masked off before the
    // comparison.
    if ((event->response_type & 0x7f) != xkbEvent_) return false;
    // The second byte of every keyboard-extension event tells which one it is.
    const std::uint8_t kind = event->pad0;
    if (kind != XCB_XKB_NEW_KEYBOARD_NOTIFY && kind != XCB_XKB_MAP_NOTIFY) return false;
    // Both accepted kinds hold deviceID at the same offset, so the map-notify layout serves for
    // either.
    const auto* any = reinterpret_cast<const xcb_xkb_map_notify_event_t*>(event);
    return any->deviceID == device_;
}

std::uint32_t XkbKeyLabels::currentGroup() {
    if (!connection_) return 0;
    // The state is read from the server at each call, so a group switched since the last call is
    // seen.
    xkb_state* state = xkb_x11_state_new_from_device(keymap_, connection_, device_);
    if (!state) return 0;
    const auto group = xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
    xkb_state_unref(state);
    return group;
}

std::optional<std::string> XkbKeyLabels::keyText(std::uint16_t keyCode) {
    const auto xKeycode = StoredKeyCodes::toX(keyCode);
    if (!keymap_ || !xKeycode) return std::nullopt;
    xkb_state* state = xkb_state_new(keymap_);
    if (!state) return std::nullopt;
    // No modifier held, only the layout group in force.
    xkb_state_update_mask(state, 0, 0, 0, 0, 0, currentGroup());
    std::array<char, 64> buffer{};
    const int size = xkb_state_key_get_utf8(state, *xKeycode, buffer.data(), buffer.size());
    xkb_state_unref(state);
    // The size leaves out the terminating zero and may exceed the buffer: 63 bytes still fit,
    // while 64 or more mean the text was cut. Zero means the key gives no text.
    if (size <= 0 || static_cast<std::size_t>(size) >= buffer.size()) return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

} // namespace platform::x11
