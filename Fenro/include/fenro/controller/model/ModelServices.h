#pragma once

#include "fenro/controller/model/Dialogs.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/windows/WindowLayer.h"
#include "wendrix/system/KeyFieldServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {
class DisplayLink;
class EdgeTiling;
class MainQueue;
class ScreenSource;
class SessionNotices;
class SystemHotKeys;
class SystemServices;
class TitleBarClick;
} // namespace platform

namespace wendrix {
class HotKeys;
}

namespace fenro {

class FenroModel;
class ShelfRuntime;
struct PretendDesktop;

// Everything outside the controller that it talks to. The platform objects must outlive it.
struct ModelServices {
    ModelServices(WindowLayer layer_, platform::ScreenSource& screens_, platform::SystemServices& system_,
                  platform::MainQueue& queue_, wendrix::HotKeys& hotKeys_)
        : layer(std::move(layer_)), screens(screens_), system(system_), queue(queue_), hotKeys(hotKeys_) {}

    WindowLayer layer;
    platform::ScreenSource& screens;
    platform::SystemServices& system;
    platform::MainQueue& queue;
    wendrix::HotKeys& hotKeys;
    // The system's reserved combinations; none when absent.
    platform::SystemHotKeys* systemHotKeys = nullptr;
    // The shelf, or else how to make it over the controller (the program's runs the shelf
    // engine on this desktop: `EngineShelfRuntime::make`). One of the two is given.
    std::shared_ptr<ShelfRuntime> shelf;
    std::function<std::shared_ptr<ShelfRuntime>(FenroModel&)> makeShelf;
    // The shelf's animation clock and the session's lock and wake notices; without them the
    // shelf's glides end at once and it hears of no lock or wake.
    platform::DisplayLink* displayLink = nullptr;
    platform::SessionNotices* session = nullptr;
    // The window manager's own edge tiling; without it nothing counts as tiled by it.
    platform::EdgeTiling* edgeTiling = nullptr;
    // What the window manager does with a double-click on a title bar; without it, its own
    // action.
    platform::TitleBarClick* titleBarClick = nullptr;
    // A settings record dropped into the application folder to be read once at launch, or
    // why it could not be used; nothing when there is none.
    std::function<std::optional<std::variant<FenroSettings, std::string>>()> settingsFileAtLaunch;
    // What the settings' key recorders are given: the registry they hold off while they record,
    // the keyboard layout's names of keys and the desktop's key codes. Without them a recorder
    // holds nothing off, names keys by the kit's own table and records no key.
    wendrix::KeyFieldServices keyFields;
    // Modal panels, alerts and the system calls; the program hands in the desktop's. By default
    // the live calls over nothing (each logs that nothing is there), nothing confirmed and no
    // alert shown.
    Dialogs dialogs = Dialogs::none();
    // Test runs only: what stands in for the live desktop where a scripted run cannot give it.
    using Pretend = PretendDesktop;
    Pretend* pretend = nullptr;
};

} // namespace fenro
