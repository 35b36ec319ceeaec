#pragma once

#include "platform/Subscription.h"
#include "wendrix/geometry/Rect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// A colour of eight bits a channel.
struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// What the desktop's tray shows icons on, as read now.
struct TrayAppearance {
    // The colours the tray host asks icons to be drawn in (_NET_SYSTEM_TRAY_COLORS of the system
    // tray protocol): red, green and blue of the normal, error, warning and success colours, each
    // 0 to 65535. None when no tray runs or it gives none.
    std::optional<std::array<std::uint16_t, 12>> colors;
    // The tray's background where the icon sits, as the screen shows it; none when the icon has
    // no place yet or the screen cannot be read there.
    std::optional<Rgb> background;

    friend bool operator==(const TrayAppearance&, const TrayAppearance&) = default;
};

// The desktop's tray as its icons see it. Main thread; nothing here waits on the tray or the
// server it runs on.
class TrayLook {
public:
    virtual ~TrayLook() = default;

    // Asks for the tray's colours, and its background at the top-left pixel of `icon` (the icon's
    // place in the global space; none: no background is read). `answered` is called with them on
    // the main thread once they are in (at once where nothing needs asking); asks are answered in
    // the order they were made.
    virtual void ask(std::optional<wendrix::Rect> icon, std::function<void(const TrayAppearance&)> answered) = 0;
    // Asks where the window `window` (an icon's own, taken into the tray) lies in the global
    // space, and its size; `answered` gets it on the main thread once the server told it (none:
    // no such window, or no place known).
    virtual void locate(std::uint32_t window, std::function<void(std::optional<wendrix::Rect>)> answered) = 0;
    // Called on the main thread after another tray took over, the tray went away or its colours
    // changed.
    virtual Subscription onChanged(std::function<void()> handler) = 0;
};

} // namespace platform
