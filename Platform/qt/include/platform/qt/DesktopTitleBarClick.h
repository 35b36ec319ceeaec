#pragma once

#include "platform/TitleBarClick.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::qt {

// Where a window manager keeps what a double-click on a title bar does.
struct TitleBarSetting {
    enum class Store { none, gsettings, kwin };
    Store store = Store::none;
    // The GSettings schema; "kwinrc" for KWin's file.
    std::string place;
    // The GSettings key, or the key in kwinrc's [Windows] group.
    std::string key;

    // The setting of the window manager with this name (_NET_WM_NAME, any case); none for a window
    // manager whose setting Fenro does not read.
    static TitleBarSetting of(std::string_view managerName);
};

// The action a GNOME-family window manager's "action-double-click-titlebar" names.
TitleBarAction gsettingsTitleBarAction(std::string_view value);
// The action of TitlebarDoubleClickCommand in the [Windows] group of a kwinrc text; KWin's own
// default, maximize, when the file does not set it.
TitleBarAction kwinTitleBarAction(std::string_view kwinrc);

// The running window manager's title-bar double-click on a Linux desktop: mutter's, muffin's,
// marco's and metacity's through GSettings (only where the schema is installed), KWin's from
// kwinrc; any other window manager's reads as its own action. The setting is read when the window
// manager changes, when the file changes (a watch on it and its folder) and on GSettings' "changed"
// notice; nothing polls and nothing waits on another program. Needs a running Qt event loop on the
// main thread (with GLib's dispatcher, Qt's default on Linux, for GSettings' notices).
class DesktopTitleBarClick : public TitleBarClick {
public:
    // `managerName` reads the window manager's name now (nothing when none runs).
    explicit DesktopTitleBarClick(std::function<std::optional<std::string>()> managerName);
    ~DesktopTitleBarClick() override;
    DesktopTitleBarClick(const DesktopTitleBarClick&) = delete;
    DesktopTitleBarClick& operator=(const DesktopTitleBarClick&) = delete;

    TitleBarAction doubleClick() override;
    Subscription onChanged(std::function<void()> handler) override;

    // The window manager may have changed: its name is read again and the watch follows its setting.
    void managerChanged();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::qt
