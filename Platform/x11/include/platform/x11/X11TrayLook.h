#pragma once

#include "platform/TrayLook.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::x11 {

// The system tray of an X screen, on a connection of its own: the owner of the screen's
// _NET_SYSTEM_TRAY_S<n> selection, its _NET_SYSTEM_TRAY_COLORS, and the screen's pixels where the
// icon sits. A new owner (its MANAGER announcement), the owner's end and a change of its colours
// are told through `onChanged`, and the answers to asks are handed on, once `takeEvents` has read
// them (the owner of the main loop calls it when `fileDescriptor` is readable, and before it
// sleeps).
class X11TrayLook final : public TrayLook {
public:
    // Nothing when the X server cannot be reached (the reason in `whyNot`). An empty display
    // name means $DISPLAY.
    static std::unique_ptr<X11TrayLook> open(const std::string& display = {}, std::string* whyNot = nullptr);
    ~X11TrayLook() override;
    X11TrayLook(const X11TrayLook&) = delete;
    X11TrayLook& operator=(const X11TrayLook&) = delete;

    void ask(std::optional<wendrix::Rect> icon, std::function<void(const TrayAppearance&)> answered) override;
    void locate(std::uint32_t window, std::function<void(std::optional<wendrix::Rect>)> answered) override;
    Subscription onChanged(std::function<void()> handler) override;

    // The tray's owner window now; 0 without a tray.
    std::uint32_t owner() const;
    int fileDescriptor() const;
    // Reads what the server reported, without waiting; tells the subscribers once when the tray
    // changed, and answers the asks whose answers are in. `queuedOnly`: only what the connection read in already while it waited for
    // answers (no look at the socket), for the main loop to call before it sleeps.
    void takeEvents(bool queuedOnly = false);

    struct Impl;

private:
    explicit X11TrayLook(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A pixel value of a true-colour visual as eight-bit channels, by the visual's channel masks.
Rgb pixelColor(std::uint32_t pixel, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);

} // namespace platform::x11
