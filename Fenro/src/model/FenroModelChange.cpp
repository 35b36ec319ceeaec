// Every settings change goes through `change`: edit, save, re-apply, register again.
#include "fenro/controller/model/FenroModel.h"

#include "fenro/shelf/ShelfEdits.h"

#include "YoursRemoval.h"

#include "fenro/layouts/OptionEdits.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/GeneralWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "fenro/words/YoursWords.h"
#include "wendrix/Formatting.h"

#include <QPointer>

#include <algorithm>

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
    watchDisplays();
}

void FenroModel::updateIgnoredHold() {
    const auto front = services_.ax.apps.frontmost();
    const std::optional<std::string_view> id =
        front && front->bundleId ? std::optional<std::string_view>(*front->bundleId) : std::nullopt;
    services_.hotKeys.hold(wendrix::HotKeys::ignored, !settings_.notIgnored(id));
}

// ---- plain setters ----

void FenroModel::setShowIcon(bool on) {
    change([on](FenroSettings& s) { s.showIcon = on; });
}

void FenroModel::adoptSettings(const FenroSettings& settings) {
    change([settings](FenroSettings& s) { s = settings; });
}

void FenroModel::resetAll() {
    change([](FenroSettings& s) { s = FenroSettings::defaults(); });
}

void FenroModel::setCommandShortcut(Command command, std::optional<wendrix::Shortcut> shortcut) {
    change([command, shortcut](FenroSettings& s) { s.setShortcut(command, shortcut); });
}

void FenroModel::setShelfShortcut(ShelfCommand command, std::optional<wendrix::Shortcut> shortcut) {
    change([command, shortcut](FenroSettings& s) { s.setShelfShortcut(command, shortcut); });
}

void FenroModel::setSecondShortcut(const std::string& id, std::optional<wendrix::Shortcut> shortcut) {
    change([id, shortcut](FenroSettings& s) { s.setSecondShortcut(id, shortcut); });
}

void FenroModel::toggleCycleSize(bool isOn, Fraction fraction) {
    change([isOn, fraction](FenroSettings& s) { OptionEdits::toggleCycleSize(s.layout, fraction, isOn); });
}

void FenroModel::disallowURLApp(const std::string& bundleId) {
    change([bundleId](FenroSettings& s) { s.automation.disallow(bundleId); });
}

void FenroModel::removeIgnoredApp(const std::string& bundleId) {
    change([bundleId](FenroSettings& s) { s.unignoreApp(bundleId); });
}

void FenroModel::changeIgnoredApp(const std::string& bundleId, const std::string& name, bool add) {
    change([bundleId, name, add](FenroSettings& s) {
        if (add) {
            s.ignoreApp(IgnoredApp{bundleId, name, IgnoreScope::keys});
        } else {
            s.unignoreApp(bundleId);
        }
    });
}

void FenroModel::setIgnoreScope(const std::string& bundleId, IgnoreScope scope) {
    change([bundleId, scope](FenroSettings& s) { s.setIgnoreScope(bundleId, scope); });
}

void FenroModel::setLayoutOptions(const Options& options) {
    change([options](FenroSettings& s) { s.layout = options; });
}

void FenroModel::setPointerSettings(const PointerSettings& settings) {
    change([settings](FenroSettings& s) { s.pointer = settings; });
}

void FenroModel::setDragSettings(const DragSettings& settings) {
    change([settings](FenroSettings& s) { s.drag = settings; });
}

// ---- operations with undo notes ----

std::optional<UndoNote> FenroModel::undoNote(std::string text, Edit undo) {
    QPointer<FenroModel> self(this);
    return UndoNote{UndoNote::freshId(), std::move(text), [self, undo = std::move(undo)] {
                        if (self) self->change(undo);
                    }};
}

std::optional<UndoNote> FenroModel::shortcutNote(const std::vector<Command>& commands, const FenroSettings& saved,
                                                 std::string text) {
    return undoNote(std::move(text), [commands, saved](FenroSettings& s) { s.takeShortcuts(commands, saved); });
}

std::optional<UndoNote> FenroModel::clearConflictingShortcuts(Command command) {
    const auto shortcut = settings_.shortcut(command);
    if (!shortcut) return std::nullopt;
    FenroSettings copy = settings_;
    const std::vector<Command> others = copy.clearOthersWithSameShortcut(command);
    if (others.empty()) return std::nullopt;
    const FenroSettings saved = settings_;
    change([&copy](FenroSettings& s) { s = copy; });
    std::vector<std::string> titles;
    for (const Command c : others) titles.push_back(Words::cmd2(c));
    const std::string text = Words::settingsKeptHere(shortcut->displayText(), titles);
    return shortcutNote(others, saved, text);
}

std::optional<UndoNote> FenroModel::resetShortcuts(const std::vector<Command>& commands) {
    const auto changed = settings_.changedCommands(commands);
    if (changed.empty()) return std::nullopt;
    const FenroSettings saved = settings_;
    change([&commands](FenroSettings& s) { s.resetShortcuts(commands); });
    const std::string text = Words::settingsShortcutsReset(static_cast<std::int64_t>(changed.size()));
    return shortcutNote(commands, saved, text);
}

std::optional<UndoNote> FenroModel::clearShortcuts(const std::vector<Command>& commands) {
    const auto count = std::count_if(commands.begin(), commands.end(),
                                     [this](Command c) { return settings_.shortcut(c).has_value(); });
    if (count == 0) return std::nullopt;
    const FenroSettings saved = settings_;
    change([&commands](FenroSettings& s) { s.clearShortcuts(commands); });
    const std::string text = Words::settingsShortcutsCleared(count);
    return shortcutNote(commands, saved, text);
}

std::optional<UndoNote> FenroModel::shelfKeysNote(const std::vector<ShelfCommand>& commands, const FenroSettings& saved,
                                                  std::string text) {
    return undoNote(std::move(text), [commands, saved](FenroSettings& s) { s.restoreShelfShortcuts(commands, saved); });
}

std::optional<UndoNote> FenroModel::defaultShelfKeys(const std::vector<ShelfCommand>& commands) {
    const auto changed = settings_.changedShelfCommands(commands);
    if (changed.empty()) return std::nullopt;
    const FenroSettings saved = settings_;
    change([&commands](FenroSettings& s) { s.resetShelfShortcuts(commands); });
    return shelfKeysNote(commands, saved, Words::settingsShortcutsReset(static_cast<std::int64_t>(changed.size())));
}

std::optional<UndoNote> FenroModel::clearShelfKeys(const std::vector<ShelfCommand>& commands) {
    const auto count = std::count_if(commands.begin(), commands.end(),
                                     [this](ShelfCommand c) { return settings_.shelfShortcut(c).has_value(); });
    if (count == 0) return std::nullopt;
    const FenroSettings saved = settings_;
    change([&commands](FenroSettings& s) { s.clearShelfShortcuts(commands); });
    return shelfKeysNote(commands, saved, Words::settingsShortcutsCleared(count));
}

std::optional<UndoNote> FenroModel::clearIgnoredApps() {
    const std::vector<IgnoredApp> removed = settings_.ignored;
    if (removed.empty()) return std::nullopt;
    change([&removed](FenroSettings& s) {
        for (const auto& app : removed) s.unignoreApp(app.bundleId);
    });
    return undoNote(Words::settingsIgnoreCleared(static_cast<std::int64_t>(removed.size())), [removed](FenroSettings& s) {
        for (const auto& app : removed) s.ignoreApp(app);
    });
}

std::optional<UndoNote> FenroModel::yoursNote(const std::string& name, const Edit& remove, const Edit& putBack) {
    change(remove);
    return undoNote(Words::yoursRemoved(name), putBack);
}

std::optional<UndoNote> FenroModel::deleteLayoutOfYours(const std::string& id) {
    const auto removal = YoursRemoval::ofLayout(settings_, id);
    if (!removal) return std::nullopt;
    return yoursNote(
        removal->layout->name, [&id](FenroSettings& s) { s.removeCustomLayout(id); },
        [removal = *removal](FenroSettings& s) { removal.putBack(s); });
}

std::optional<UndoNote> FenroModel::deleteWorkspace(const std::string& id) {
    const auto removal = YoursRemoval::ofWorkspace(settings_, id);
    if (!removal) return std::nullopt;
    return yoursNote(
        removal->workspace->name, [&id](FenroSettings& s) { s.removeWorkspace(id); },
        [removal = *removal](FenroSettings& s) { removal.putBack(s); });
}

} // namespace fenro
