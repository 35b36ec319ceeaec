#pragma once

#include "platform/EdgeTiling.h"

#include <QDBusConnection>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::qt {

// Where a window manager keeps its setting for tiling windows dragged to a screen edge.
struct TilingSetting {
    enum class Store { none, xfconf, gsettings, kwin };
    Store store = Store::none;
    // The window manager as the settings name it ("xfwm4").
    std::string shownName;
    // The xfconf channel or the GSettings schema (unused for KWin's file).
    std::string place;
    // The key that turns tiling at the sides on (xfconf's property); for KWin, its kwinrc key.
    std::string key;
    // A key of its own for the top edge; empty when `key` covers the top too.
    std::string topKey;
    // The top key counts only while the side key is on (marco's allow-top-tiling).
    bool topNeedsSides = false;
    // Candidate settings tools, the first one installed is opened; each a fixed argument list.
    std::vector<std::vector<std::string>> tools;

    // Where the setting is inside the first tool when the tool cannot be opened right there (its
    // tab); empty when it opens there.
    std::string toolPlace() const;
    // The setting as the user finds it: where it is stored, then its place in the tool when the
    // tool does not open there ("xfconf xfwm4 /general/tile_on_move: the Accessibility tab of
    // Window Manager Tweaks"); empty for none.
    std::string where() const;
    // The setting of the window manager with this name (_NET_WM_NAME, any case); none for a
    // window manager without edge tiling. The shown name is the given one then.
    static TilingSetting of(std::string_view managerName);
};

// KWin's two keys in the [Windows] group of a kwinrc text; nothing for a key not there.
struct KWinEdges {
    std::optional<bool> tiling;   // ElectricBorderTiling: the left and right edges
    std::optional<bool> maximize; // ElectricBorderMaximize: the top edge
    static KWinEdges parse(std::string_view kwinrc);
    friend bool operator==(const KWinEdges&, const KWinEdges&) = default;
};

// The running window manager's edge tiling on a Linux desktop: xfwm4's through xfconf on the
// session bus, mutter's, muffin's, marco's and metacity's through GSettings (only when the schema
// is installed), KWin's from kwinrc (on unless set off). Each is read once and then kept current by
// its store's change notices (xfconf's PropertyChanged, GSettings' "changed", a watch on kwinrc);
// `managerChanged` reads the window manager's name again. Needs a running Qt event loop on the
// main thread (with GLib's dispatcher, Qt's default on Linux, for GSettings' notices).
class DesktopEdgeTiling : public EdgeTiling {
public:
    // `managerName` reads the window manager's name now (nothing when none runs).
    DesktopEdgeTiling(std::function<std::optional<std::string>()> managerName, QDBusConnection bus = QDBusConnection::sessionBus());
    ~DesktopEdgeTiling() override;
    DesktopEdgeTiling(const DesktopEdgeTiling&) = delete;
    DesktopEdgeTiling& operator=(const DesktopEdgeTiling&) = delete;

    ManagerTiling current() override;
    Subscription onChanged(std::function<void()> handler) override;
    bool openSettings() override;

    // The window manager may have changed (another took over): its name is read again and the
    // watches follow its setting.
    void managerChanged();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::qt
