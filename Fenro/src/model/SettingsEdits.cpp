// The named settings edits, each one change through the controller, and those with undo notes.
#include "fenro/controller/model/SettingsEdits.h"

#include "fenro/controller/model/FenroModel.h"

#include "YoursRemoval.h"

#include "fenro/layouts/OptionEdits.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/GeneralWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "fenro/words/YoursWords.h"

#include <QPointer>

#include <algorithm>

namespace fenro {

const FenroSettings& SettingsEdits::settings() const {
    return model_.settings();
}

// The way the edits of this class reach the model. Several callers capture their locals by
// reference, so the model has to run the edit before this returns. An edit kept for later, as in
// an undo note, has to own its values instead.
void SettingsEdits::change(const Edit& edit, Saving saving) {
    model_.change(edit, saving);
}

// ---- plain setters ----

void SettingsEdits::setShowIcon(bool on) {
    change([on](FenroSettings& s) { s.showIcon = on; });
}

// Replaces the settings whole, shortcuts and ignored applications included; no field of the
// present settings is kept, and no undo note is given.
void SettingsEdits::adoptSettings(const FenroSettings& settings) {
    change([settings](FenroSettings& s) { s = settings; });
}

// Unlike the narrower resets below, this gives no undo note and leaves only a line in the log.
void SettingsEdits::resetAll() {
    change([](FenroSettings& s) { s = FenroSettings::defaults(); });
    model_.log("settings reset: every setting back to its default");
}

void SettingsEdits::setCommandShortcut(Command command, std::optional<wendrix::Shortcut> shortcut) {
    change([command, shortcut](FenroSettings& s) { s.setShortcut(command, shortcut); });
}

void SettingsEdits::setShelfShortcut(ShelfCommand command, std::optional<wendrix::Shortcut> shortcut) {
    change([command, shortcut](FenroSettings& s) { s.setShelfShortcut(command, shortcut); });
}

void SettingsEdits::setSecondShortcut(const std::string& id, std::optional<wendrix::Shortcut> shortcut) {
    change([id, shortcut](FenroSettings& s) { s.setSecondShortcut(id, shortcut); });
}

void SettingsEdits::toggleCycleSize(bool isOn, Fraction fraction) {
    change([isOn, fraction](FenroSettings& s) { OptionEdits::toggleCycleSize(s.layout, fraction, isOn); });
}

void SettingsEdits::disallowURLApp(const std::string& appId) {
    change([appId](FenroSettings& s) { s.automation.disallow(appId); });
}

void SettingsEdits::removeIgnoredApp(const std::string& appId) {
    change([appId](FenroSettings& s) { s.unignoreApp(appId); });
}

// One entry point for both directions, for a switch that turns ignoring on and off. The name is
// used only when adding; removal goes by the application id alone.
void SettingsEdits::changeIgnoredApp(const std::string& appId, const std::string& name, bool add) {
    change([appId, name, add](FenroSettings& s) {
        if (add) {
            // A newly added application starts with the keys scope; setIgnoreScope changes it
            // afterwards.
            s.ignoreApp(IgnoredApp{appId, name, IgnoreScope::keys});
        } else {
            s.unignoreApp(appId);
        }
    });
}

void SettingsEdits::setIgnoreScope(const std::string& appId, IgnoreScope scope) {
    change([appId, scope](FenroSettings& s) { s.setIgnoreScope(appId, scope); });
}

void SettingsEdits::setLayoutOptions(const Options& options) {
    change([options](FenroSettings& s) { s.layout = options; });
}

void SettingsEdits::setPointerSettings(const PointerSettings& settings) {
    change([settings](FenroSettings& s) { s.pointer = settings; });
}

void SettingsEdits::setDragSettings(const DragSettings& settings) {
    change([settings](FenroSettings& s) { s.drag = settings; });
}

// ---- operations with undo notes ----

std::optional<UndoNote> SettingsEdits::undoNote(std::string text, Edit undo) {
    // A note can outlive the model. The guarded pointer turns null when the model is destroyed,
    // and undoing then does nothing. The note holds no pointer to this object, only to the model.
    QPointer<FenroModel> self(&model_);
    // The undo is an edit run on the settings as they are when it is pressed, so it should touch
    // only what its own operation changed.
    return UndoNote{UndoNote::freshId(), std::move(text), [self, undo = std::move(undo)] {
                        if (self) self->change(undo);
                    }};
}

std::optional<UndoNote> SettingsEdits::shortcutNote(const std::vector<Command>& commands, const FenroSettings& saved,
                                                    std::string text) {
    // Both values are copied into the note, as the caller's are gone by the time it is pressed.
    // The commands are handed over along with the saved settings, instead of the saved settings
    // being put back whole, which would drop every edit made since.
    return undoNote(std::move(text), [commands, saved](FenroSettings& s) { s.takeShortcuts(commands, saved); });
}

// Keeps the command's shortcut and takes it from the others that share it. If A and B have the
// same keys, keeping A clears B, and the note names B. Undoing gives B its keys again, so that the
// two share them once more. A command without a shortcut, or one that shares it with no other,
// changes nothing and gives no note.
std::optional<UndoNote> SettingsEdits::clearConflictingShortcuts(Command command) {
    const auto shortcut = settings().shortcut(command);
    if (!shortcut) return std::nullopt;
    // Tried on a copy first: the clearing itself tells which commands lose their keys, and when
    // there are none the model is not asked to change anything.
    FenroSettings copy = settings();
    const std::vector<Command> others = copy.clearOthersWithSameShortcut(command);
    if (others.empty()) return std::nullopt;
    // Has to be a copy taken before the change, since settings() returns a reference to the
    // model's own settings, which would show the new state afterwards.
    const FenroSettings saved = settings();
    change([&copy](FenroSettings& s) { s = copy; });
    std::vector<std::string> titles;
    for (const Command c : others) titles.push_back(Words::cmd2(c));
    const std::string text = Words::settingsKeptHere(shortcut->displayText(), titles);
    // Only the commands that lost their keys go into the undo; the one that kept them was not
    // changed.
    return shortcutNote(others, saved, text);
}

// Counts first, so that a list already at its defaults saves nothing and gives no note. The count
// covers the changed commands only, while the reset and its undo take the whole list: of 10
// commands with 3 changed, the note says 3.
std::optional<UndoNote> SettingsEdits::resetShortcuts(const std::vector<Command>& commands) {
    const auto changed = settings().changedCommands(commands);
    if (changed.empty()) return std::nullopt;
    // The settings before the reset, for the undo; they must be copied before the next line runs.
    const FenroSettings saved = settings();
    change([&commands](FenroSettings& s) { s.resetShortcuts(commands); });
    model_.log("shortcuts reset: " + std::to_string(changed.size()) + " back to their default keys");
    const std::string text = Words::settingsShortcutsReset(static_cast<std::int64_t>(changed.size()));
    return shortcutNote(commands, saved, text);
}

std::optional<UndoNote> SettingsEdits::clearShortcuts(const std::vector<Command>& commands) {
    // Only commands that have a shortcut count. With 8 commands, 5 of them without keys, the note
    // speaks of 3; with none left to clear, nothing is saved.
    const auto count = std::count_if(commands.begin(), commands.end(),
                                     [this](Command c) { return settings().shortcut(c).has_value(); });
    if (count == 0) return std::nullopt;
    const FenroSettings saved = settings();
    change([&commands](FenroSettings& s) { s.clearShortcuts(commands); });
    const std::string text = Words::settingsShortcutsCleared(count);
    return shortcutNote(commands, saved, text);
}

// The counterpart of shortcutNote for shelf commands, whose keys are stored and restored apart
// from those of the other commands.
std::optional<UndoNote> SettingsEdits::shelfKeysNote(const std::vector<ShelfCommand>& commands,
                                                     const FenroSettings& saved, std::string text) {
    return undoNote(std::move(text), [commands, saved](FenroSettings& s) { s.restoreShelfShortcuts(commands, saved); });
}

// Works as resetShortcuts does, but for shelf commands and without a line in the log.
std::optional<UndoNote> SettingsEdits::defaultShelfKeys(const std::vector<ShelfCommand>& commands) {
    const auto changed = settings().changedShelfCommands(commands);
    if (changed.empty()) return std::nullopt;
    const FenroSettings saved = settings();
    change([&commands](FenroSettings& s) { s.resetShelfShortcuts(commands); });
    return shelfKeysNote(commands, saved, Words::settingsShortcutsReset(static_cast<std::int64_t>(changed.size())));
}

std::optional<UndoNote> SettingsEdits::clearShelfKeys(const std::vector<ShelfCommand>& commands) {
    const auto count = std::count_if(commands.begin(), commands.end(),
                                     [this](ShelfCommand c) { return settings().shelfShortcut(c).has_value(); });
    if (count == 0) return std::nullopt;
    // Copied before the clearing, or the undo would have no keys to restore.
    const FenroSettings saved = settings();
    change([&commands](FenroSettings& s) { s.clearShelfShortcuts(commands); });
    return shelfKeysNote(commands, saved, Words::settingsShortcutsCleared(count));
}

std::optional<UndoNote> SettingsEdits::clearIgnoredApps() {
    // A copy, because the edit takes entries out of the very list it would otherwise be walking
    // through.
    const std::vector<IgnoredApp> removed = settings().ignored;
    if (removed.empty()) return std::nullopt;
    change([&removed](FenroSettings& s) {
        for (const auto& app : removed) s.unignoreApp(app.appId);
    });
    // Each entry is put back as it was stored, its scope included. They are added one by one
    // rather than by replacing the list, so applications ignored since the clearing are not
    // dropped.
    return undoNote(Words::settingsIgnoreCleared(static_cast<std::int64_t>(removed.size())), [removed](FenroSettings& s) {
        for (const auto& app : removed) s.ignoreApp(app);
    });
}

// Removes first and then builds the note. Whatever putBack needs must have been gathered by the
// caller beforehand, since the entry is no longer in the settings afterwards.
std::optional<UndoNote> SettingsEdits::yoursNote(const std::string& name, const Edit& remove, const Edit& putBack) {
    change(remove);
    return undoNote(Words::yoursRemoved(name), putBack);
}

std::optional<UndoNote> SettingsEdits::deleteLayoutOfYours(const std::string& id) {
    // Collected before the removal, while the layout can still be found. If there is nothing to
    // remove for the id, nothing is saved and there is no note.
    const auto removal = YoursRemoval::ofLayout(settings(), id);
    if (!removal) return std::nullopt;
    // The removal runs at once and may refer to the id; the put-back runs later and so carries its
    // own copy of what was removed.
    return yoursNote(
        removal->layout->name, [&id](FenroSettings& s) { s.removeCustomLayout(id); },
        [removal = *removal](FenroSettings& s) { removal.putBack(s); });
}

std::optional<UndoNote> SettingsEdits::deleteWorkspace(const std::string& id) {
    // The same order as for a layout: gather, remove, then offer the note. The plain
    // removeWorkspace does without the note.
    const auto removal = YoursRemoval::ofWorkspace(settings(), id);
    if (!removal) return std::nullopt;
    return yoursNote(
        removal->workspace->name, [&id](FenroSettings& s) { s.removeWorkspace(id); },
        [removal = *removal](FenroSettings& s) { removal.putBack(s); });
}

} // namespace fenro
