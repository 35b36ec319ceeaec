// Every settings change goes through `change`: edit, save, re-apply, register again.
#include "fenro/controller/model/FenroModel.h"

namespace fenro {

void FenroModel::change(const Edit& edit) {
    edit(settings_);
    Q_EMIT settingsChanged();

    if (const auto failure = store_.save(settings_)) {
        log("settings not saved: " + failure->description);
        if (!unsaved_) {
            unsaved_ = true;
            Q_EMIT unsavedChanged(true);
        }
    } else if (unsaved_) {
        unsaved_ = false;
        Q_EMIT unsavedChanged(false);
    }

    applySettings();
    registerShortcuts();
    updateIgnoredHold();
    workspaces_.watchDisplays();
}

void FenroModel::updateIgnoredHold() {
    const auto front = services_.ax.apps.frontmost();
    const std::optional<std::string_view> id =
        front && front->appId ? std::optional<std::string_view>(*front->appId) : std::nullopt;
    services_.hotKeys.hold(wendrix::HotKeys::ignored, !settings_.notIgnored(id));
}

} // namespace fenro
