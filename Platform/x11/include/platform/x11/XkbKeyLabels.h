#pragma once

#include "platform/KeyLabels.h"

#include <memory>
#include <string>

struct xkb_context;
struct xkb_keymap;
typedef struct xcb_connection_t xcb_connection_t;

namespace platform::x11 {

// Key labels from xkbcommon: the text a key types with no modifier held in the layout group in
// force now. Over an X connection the server's keymap is read when the labels are made and again
// on `reload` (after the server announces a new keymap); the group in force is asked of the
// server on every call. Made from layout names, the labels are those of that layout's first group.
class XkbKeyLabels final : public KeyLabels {
public:
    // Nothing when the connection has no keyboard extension or no keymap can be read.
    static std::unique_ptr<XkbKeyLabels> fromConnection(xcb_connection_t* connection);
    // A layout by its names ("us", "de" with variant "nodeadkeys"...); nothing when unknown.
    static std::unique_ptr<XkbKeyLabels> fromNames(const std::string& layout, const std::string& variant = {});
    ~XkbKeyLabels() override;

    std::optional<std::string> keyText(std::uint16_t keyCode) override;
    // Reads the server's keymap again; false (keeping the old one) when it cannot be read.
    bool reload();
    // Asks the server to report a new keymap (XKB new-keyboard and map notices) on the connection
    // the labels were made over; false without one. Qt's own connection reports them already.
    bool watchKeymap();
    // Whether an event read from that connection announces a new keymap, after which `reload`
    // reads it.
    bool announcesNewKeymap(const void* xcbEvent) const;

private:
    XkbKeyLabels() = default;
    std::uint32_t currentGroup();

    xcb_connection_t* connection_ = nullptr;
    std::int32_t device_ = -1;
    std::uint8_t xkbEvent_ = 0; // the keyboard extension's first event number
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
};

} // namespace platform::x11
