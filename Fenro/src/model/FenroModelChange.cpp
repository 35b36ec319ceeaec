// Every settings change goes through `change`: edit, save (now or once the change settles),
// re-apply, and register the keys again when a key binding changed.
#include "fenro/controller/model/FenroModel.h"

#include "fenro/files/SettingsFile.h"

namespace fenro {

void FenroModel::change(const Edit& edit, Saving saving) {
    edit(settings_);
    Q_EMIT settingsChanged();

    if (saving == Saving::atOnce) saveSettings(false);
    else saveWhenSettled();

    applySettings();
    registerChangedShortcuts();
    updateIgnoredHold();
    workspaces_.watchDisplays();
}

void FenroModel::saveWhenSettled() {
    // Each step puts the quiet spell off again; the longest wait runs from the first step, so a
    // drag that never stops is still written now and then.
    if (settleQuiet_) services_.queue.cancel(*settleQuiet_);
    settleQuiet_ = services_.queue.after(settleSeconds, [this] { saveSettings(false); });
    if (!settleLongest_) settleLongest_ = services_.queue.after(settleLongestSeconds, [this] { saveSettings(false); });
}

void FenroModel::cancelSettling() {
    for (auto* task : {&settleQuiet_, &settleLongest_}) {
        if (*task) services_.queue.cancel(**task);
        task->reset();
    }
}

void FenroModel::saveNow() {
    if (settling()) saveSettings(false);
}

void FenroModel::saveSettings(bool retrying) {
    // This save carries every change still settling.
    cancelSettling();
    if (const auto failure = store_.save(settings_)) {
        const SaveFailure now{store_.url(), failure->description};
        const bool news = saveFailure_ != now;
        if (!retrying || news) log("settings not saved: " + failure->description);
        saveFailure_ = now;
        unsaved_ = true;
        if (news) Q_EMIT unsavedChanged(true);
        // While saving fails the settings are tried again now and then, so they reach the disk
        // once it takes them even when the user changes nothing more.
        if (!saveRetry_) {
            saveRetry_ = services_.queue.after(saveRetrySeconds, [this] {
                saveRetry_.reset();
                if (unsaved_) saveSettings(true);
            });
        }
        return;
    }
    onDisk_ = settings_;
    if (saveRetry_) {
        services_.queue.cancel(*saveRetry_);
        saveRetry_.reset();
    }
    if (!unsaved_) return;
    unsaved_ = false;
    saveFailure_.reset();
    log("settings saved after a failed save");
    Q_EMIT unsavedChanged(false);
}

void FenroModel::saveBeforeQuit() {
    saveNow();
    if (saveRetry_) {
        services_.queue.cancel(*saveRetry_);
        saveRetry_.reset();
    }
    if (!unsaved_) return;
    if (const auto failure = store_.save(settings_)) {
        std::string lost;
        for (const auto& [section, count] : SettingsFile::changes(onDisk_, settings_)) {
            if (count == 0) continue;
            if (!lost.empty()) lost += ", ";
            lost += std::string(SettingsFile::rawValue(section)) + " " + std::to_string(count);
        }
        log("settings not saved at quit: " + failure->description + "; lost: " + (lost.empty() ? "nothing" : lost));
        return;
    }
    onDisk_ = settings_;
    unsaved_ = false;
    saveFailure_.reset();
    log("settings saved at quit after a failed save");
    Q_EMIT unsavedChanged(false);
}

void FenroModel::updateIgnoredHold() {
    const auto front = services_.layer.apps.frontmost();
    const std::optional<std::string_view> id =
        front && front->appId ? std::optional<std::string_view>(*front->appId) : std::nullopt;
    services_.hotKeys.hold(wendrix::HotKeys::ignored, !settings_.notIgnored(id));
}

} // namespace fenro
