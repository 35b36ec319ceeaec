#pragma once

#include "fenro/commands/Command.h"
#include "fenro/commands/PressAgain.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "fenro/layouts/Options.h"
#include "fenro/settings/FenroSettings.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/system/Binding.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

class FenroModel;

// The settings edits the views and requests make by name, each one settings change through the
// controller's `change`, and those that hand back a note whose undo puts the settings back.
//
// Views change the settings only through these; the controller's `change` is out of their reach
// (scripts/check-layers keeps it so). A binding over a field takes how its writes are saved: a
// slider or a typed field writes many small steps, saved once they settle (`Saving::settles`).
class SettingsEdits {
public:
    using Edit = std::function<void(FenroSettings&)>;
    // How a change reaches the disk (see `FenroModel::change`).
    enum class Saving { atOnce, settles };

    explicit SettingsEdits(FenroModel& model) : model_(model) {}
    SettingsEdits(const SettingsEdits&) = delete;
    SettingsEdits& operator=(const SettingsEdits&) = delete;

    // ---- plain edits ----
    void setShowIcon(bool on);
    void adoptSettings(const FenroSettings& settings);
    void setCommandShortcut(Command command, std::optional<wendrix::Shortcut> shortcut);
    void setShelfShortcut(ShelfCommand command, std::optional<wendrix::Shortcut> shortcut);
    void setSecondShortcut(const std::string& id, std::optional<wendrix::Shortcut> shortcut);
    void toggleCycleSize(bool isOn, Fraction fraction);
    void disallowURLApp(const std::string& appId);
    void removeIgnoredApp(const std::string& appId);
    // The ignore list's edit: adds the application with the scope `keys` (an entry already there
    // stays as it is), or removes every entry of it.
    void changeIgnoredApp(const std::string& appId, const std::string& name, bool add);
    void setIgnoreScope(const std::string& appId, IgnoreScope scope);
    void setLayoutOptions(const Options& options);
    void setDragSettings(const DragSettings& settings);
    void setPointerSettings(const PointerSettings& settings);
    void resetAll();

    // ---- edits with undo notes ----
    std::optional<UndoNote> clearConflictingShortcuts(Command command);
    std::optional<UndoNote> resetShortcuts(const std::vector<Command>& commands);
    std::optional<UndoNote> clearShortcuts(const std::vector<Command>& commands);
    // The listed shelf commands' keys and second keys back to their built-in ones, or taken off;
    // none (and nothing touched) when no listed command would change. The undo puts back only
    // the listed commands' keys as they were.
    std::optional<UndoNote> defaultShelfKeys(const std::vector<ShelfCommand>& commands);
    std::optional<UndoNote> clearShelfKeys(const std::vector<ShelfCommand>& commands);
    std::optional<UndoNote> clearIgnoredApps();
    std::optional<UndoNote> deleteLayoutOfYours(const std::string& id);
    std::optional<UndoNote> deleteWorkspace(const std::string& id);

    // ---- the layout options (see `OptionEdits`) ----
    // One field of the layout options as a two-way binding: reading gives the published value,
    // writing sets that field through `change`.
    template <typename T>
    wendrix::Binding<T> optionBinding(T Options::*field, Saving saving = Saving::atOnce) {
        return fieldBinding(&FenroSettings::layout, field, saving);
    }
    void setPressAgain(PressAgain mode);
    void setNotchTopOn(bool on);
    void setNotchTop(std::int64_t points);
    // One share of where halves meet on displays of this size.
    void setSplitAcross(std::int64_t share, double width, double height, Saving saving = Saving::atOnce);
    void setSplitDown(std::int64_t share, double width, double height, Saving saving = Saving::atOnce);
    void setCombineDisplays(bool on);
    // Every layout option back to its default but the side application; the note's undo puts the
    // earlier options back and keeps the side application as it is then.
    UndoNote resetLayoutOptions();
    void forgetSideApp();
    // The unit of the side application's strip width; choosing the unit it has changes nothing.
    void setSideAppUnit(bool percent);

    // ---- the shelf settings (see `ShelfEdits`) ----
    // One field of the shelf settings as a two-way binding: reading gives the published value,
    // writing sets that field through `change`.
    template <typename T>
    wendrix::Binding<T> shelfBinding(T ShelfSettings::*field, Saving saving = Saving::atOnce) {
        return fieldBinding(&FenroSettings::shelf, field, saving);
    }
    // Turns the shelf on or off for a display (saved and applied at once).
    void setShelfDisplay(const std::string& display, bool on);
    // A swipe key's chip pressed: the key joins or leaves; the last key held stays.
    void toggleSwipeKey(wendrix::Shortcut::Modifiers key);
    // A width step's chip pressed while lit or not (see `FractionSteps::toggle`).
    void toggleShelfWidthStep(bool lit, Fraction fraction);
    // The shelf off on every display: its windows go back.
    void shelfOffEverywhere();
    // Every shelf setting back to its default but the displays and rules; the note's undo is
    // `undoShelfSettings` with the settings before.
    UndoNote resetShelf();
    // Puts a saved shelf settings group back (the undo of the shelf tab's reset), with the
    // displays and rules of now, so a display turned on or a rule added since stays.
    void undoShelfSettings(const ShelfSettings& saved);
    // A floating rule for the application, unless it has one or the list is full.
    void addShelfRule(const std::string& appId, const std::string& name);
    // The application's first rule changed in place; nothing without one.
    void changeShelfRule(const std::string& appId, const std::function<void(ShelfRule&)>& edit);
    // Every rule of the application removed.
    void removeShelfRule(const std::string& appId);

    // ---- the general tab ----
    void setAnyKeys(bool on);
    void setURLsOn(bool on);

    // ---- the drag settings ----
    // One field of the drag settings as a two-way binding, written through `change`.
    template <typename T>
    wendrix::Binding<T> dragBinding(T DragSettings::*field, Saving saving = Saving::atOnce) {
        return fieldBinding(&FenroSettings::drag, field, saving);
    }
    // A whole-number field of the drag settings as a slider or a field takes it.
    wendrix::Binding<std::int64_t> dragNumberBinding(int DragSettings::*field, Saving saving);
    void dragOff();
    void toggleDragKey(DragKeys key);
    void setZoneAction(Zone zone, const ZoneAction& action, bool portrait);
    // The portrait displays' action of the zone taken off: the wide displays' one holds there too.
    void clearPortraitAction(Zone zone);
    void resetZones();
    void resetDragging();
    // Puts saved drag settings back (the undo of `resetDragging`).
    void putBackDragging(const DragSettings& saved);

    // ---- the pointer settings ----
    // One switch of the pointer settings as a two-way binding.
    wendrix::Binding<bool> pointerBinding(bool PointerSettings::*field);
    void setPointerKeys(PointerGestureKind kind, DragKeys keys);
    void setSlot(ThrowSlot slot, const LayoutRef& target);
    void setSlotCommand(ThrowSlot slot, std::optional<Command> command);
    void resetSlots();

    // ---- the click triggers ----
    // One field of the click triggers as a two-way binding.
    template <typename T>
    wendrix::Binding<T> triggerBinding(T Triggers::*field, Saving saving = Saving::atOnce) {
        return fieldBinding(&FenroSettings::triggers, field, saving);
    }
    // The mouse binding at `index`; an index no longer there changes nothing.
    void setMouseBinding(std::ptrdiff_t index, const MouseBinding& binding);
    void removeMouseBinding(std::ptrdiff_t index);
    // A mouse binding on the first button free.
    void addMouseBinding();
    void addTitleBarIgnored(const IgnoredApp& app);
    void removeTitleBarIgnored(const std::string& appId);
    // The side application's options changed in place; nothing without a side application.
    void changeSideApp(const std::function<void(Options&)>& edit, Saving saving);

    // ---- layouts and workspaces of yours ----
    void addLayoutOfYours(const CustomLayout& layout);
    void updateLayoutOfYours(const CustomLayout& layout);
    // Only the shortcut of the stored layout changes (a view's copy may be older); nothing when
    // it is gone.
    void setLayoutOfYoursShortcut(const std::string& id, std::optional<wendrix::Shortcut> shortcut);
    void updateWorkspace(const Workspace& workspace, Saving saving = Saving::atOnce);
    void removeWorkspace(const std::string& id);
    void setWorkspaceShortcut(const std::string& id, std::optional<wendrix::Shortcut> shortcut);

private:
    const FenroSettings& settings() const;
    void change(const Edit& edit, Saving saving = Saving::atOnce);
    // One field of one settings group as a two-way binding: reading gives the published value,
    // writing sets that field through `change`.
    template <typename Group, typename T>
    wendrix::Binding<T> fieldBinding(Group FenroSettings::*group, T Group::*field, Saving saving) {
        return wendrix::Binding<T>{[this, group, field] { return (settings().*group).*field; },
                                   [this, group, field, saving](const T& value) {
                                       change([group, field, value](FenroSettings& s) { (s.*group).*field = value; }, saving);
                                   }};
    }
    // A note whose undo runs `undo` through `change` while the controller lives.
    std::optional<UndoNote> undoNote(std::string text, Edit undo);
    std::optional<UndoNote> shortcutNote(const std::vector<Command>& commands, const FenroSettings& saved,
                                         std::string text);
    std::optional<UndoNote> shelfKeysNote(const std::vector<ShelfCommand>& commands, const FenroSettings& saved,
                                          std::string text);
    // Removes an item of yours and gives the note whose undo puts it back.
    std::optional<UndoNote> yoursNote(const std::string& name, const Edit& remove, const Edit& putBack);

    FenroModel& model_;
};

} // namespace fenro
