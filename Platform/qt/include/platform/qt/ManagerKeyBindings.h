#pragma once

#include <QDBusConnection>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::qt {

// Where a window manager keeps its own key bindings, so that a change there can be heard: the
// GSettings schemas marco, metacity and mutter take their bindings from, and xfwm4's xfconf
// channel with the prefix of its own properties. A window manager that keeps them nowhere a
// client hears (openbox announces a new reading on its root window, icewm starts again) has none.
struct KeyBindingPlaces {
    std::vector<std::string> schemas;
    std::string xfconfChannel;
    std::string xfconfPrefix;
    // The places of the window manager with this name (_NET_WM_NAME, any case).
    static KeyBindingPlaces of(std::string_view managerName);
    bool empty() const { return schemas.empty() && xfconfChannel.empty(); }
    friend bool operator==(const KeyBindingPlaces&, const KeyBindingPlaces&) = default;
};

// Tells when the running window manager's key bindings change where it keeps them: a GSettings
// key of its schemas (on the "changed" notice; a schema not installed is passed over, with a log
// line), or an xfconf property of its own (xfconfd's PropertyChanged and PropertyRemoved signals).
// The window manager hears the same change and grabs its keys anew. Nothing polls and nothing
// waits. Needs a running Qt event loop on the main thread (with GLib's dispatcher, Qt's default on
// Linux, for GSettings' notices).
class ManagerKeyBindings {
public:
    // `managerName` reads the window manager's name now (nothing when none runs); `changed` is
    // told with the place that changed ("org.mate.Marco.global-keybindings
    // switch-to-workspace-left").
    ManagerKeyBindings(std::function<std::optional<std::string>()> managerName, std::function<void(const std::string& where)> changed,
                       QDBusConnection bus = QDBusConnection::sessionBus());
    ~ManagerKeyBindings();
    ManagerKeyBindings(const ManagerKeyBindings&) = delete;
    ManagerKeyBindings& operator=(const ManagerKeyBindings&) = delete;

    // Another window manager may have taken over, or the one that started has named itself: its
    // name is read again and the watches follow its places (kept as they are when the places are
    // the same).
    void managerChanged();
    // The places watched now.
    const KeyBindingPlaces& places() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::qt
