#pragma once

#include "DesktopReader.h"
#include "RoundTrip.h"
#include "XvfbSession.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// A settings daemon of the test's own: it owns the XSETTINGS selection of the session's server
// and publishes these integers (such as "Net/DoubleClickTime") until it is destroyed.
class SettingsDaemon {
public:
    using Integers = std::vector<std::pair<std::string, std::int32_t>>;

    SettingsDaemon(XvfbSession& session, const Integers& integers) : c_(session.connect()) {
        if (!c_) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        owner_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, owner_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        publish(integers);
        xcb_set_selection_owner(c_, owner_, intern("_XSETTINGS_S0"), XCB_CURRENT_TIME);
        roundTrip(c_);
    }
    ~SettingsDaemon() {
        if (c_) xcb_disconnect(c_);
    }
    SettingsDaemon(const SettingsDaemon&) = delete;
    SettingsDaemon& operator=(const SettingsDaemon&) = delete;

    bool running() const { return c_ != nullptr; }

    // Publishes these integers in place of the ones before, as a daemon does when a setting changes.
    void publish(const Integers& integers) {
        // Little-endian: byte order, serial, number of settings; each an integer with its name
        // padded to four bytes, its last change and its value.
        auto word = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        std::vector<std::uint8_t> blob{0, 0, 0, 0};
        word(blob, ++serial_);
        word(blob, static_cast<std::uint32_t>(integers.size()));
        for (const auto& [name, value] : integers) {
            blob.insert(blob.end(), {0, 0, static_cast<std::uint8_t>(name.size()), static_cast<std::uint8_t>(name.size() >> 8)});
            blob.insert(blob.end(), name.begin(), name.end());
            while (blob.size() % 4) blob.push_back(0);
            word(blob, 0);
            word(blob, static_cast<std::uint32_t>(value));
        }
        const xcb_atom_t settings = intern("_XSETTINGS_SETTINGS");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, owner_, settings, settings, 8, static_cast<uint32_t>(blob.size()),
                            blob.data());
        roundTrip(c_);
    }

private:
    xcb_atom_t intern(const char* name) { return DesktopReader(c_).atom(name); }

    xcb_connection_t* c_;
    xcb_window_t owner_ = 0;
    std::uint32_t serial_ = 0;
};

} // namespace platform::testing
