#pragma once

// The settings window's content for the gallery and the benchmarks, over the shared world of a
// controller on a simulated desktop.

#include "ModelWorld.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <memory>

namespace fenro::shots {

// A settings window content on `tab` over a fresh world, in the application's accent.
inline std::unique_ptr<Holder> settingsWindow(SettingsRoot::Tab tab, SettingsRoot** made = nullptr) {
    auto holder = std::make_unique<Holder>(std::make_unique<World>());
    World& w = holder->world();
    SettingsRoot::storeTab(*w.defaults, tab);
    auto* root = new SettingsRoot(*w.model, w.updater, {}, QString(), std::nullopt);
    wendrix::ViewEnvironment::setAccent(root, wendrix::Accent(w.context->accent()));
    holder->hold(root, true);
    if (made) *made = root;
    return holder;
}

} // namespace fenro::shots
