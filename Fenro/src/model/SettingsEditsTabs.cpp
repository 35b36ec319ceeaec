// The named edits of the settings tabs' own groups: the general switches, dragging, the pointer,
// the click triggers, the side application, and the layouts and workspaces of yours.
#include "fenro/controller/model/SettingsEdits.h"

#include "fenro/controller/model/FenroModel.h"

namespace fenro {

void SettingsEdits::setAnyKeys(bool on) {
    change([on](FenroSettings& s) { s.anyKeys = on; });
}

void SettingsEdits::setURLsOn(bool on) {
    change([on](FenroSettings& s) { s.automation.urlsOn = on; });
}

// ---- dragging ----

wendrix::Binding<std::int64_t> SettingsEdits::dragNumberBinding(int DragSettings::*field, Saving saving) {
    // Reads the settings at each call, so the control shows the value of the moment and not the
    // one from when the binding was made. Both functions use this object, which therefore has to
    // outlive the binding.
    return wendrix::Binding<std::int64_t>{[this, field] { return std::int64_t(settings().drag.*field); },
                                          [this, field, saving](const std::int64_t& value) {
                                              // The control works with 64-bit numbers and the
                                              // settings hold an int, so the control's range has
                                              // to stay within that of an int.
                                              change([field, value](FenroSettings& s) { s.drag.*field = int(value); }, saving);
                                          }};
}

// Asked of the settings as a whole rather than of their drag part, as are the key toggle and the
// dragging reset below.
void SettingsEdits::dragOff() {
    change([](FenroSettings& s) { s.dragOff(); });
}

void SettingsEdits::toggleDragKey(DragKeys key) {
    change([key](FenroSettings& s) { s.toggleDragKey(key); });
}

void SettingsEdits::setZoneAction(Zone zone, const ZoneAction& action, bool portrait) {
    change([zone, action, portrait](FenroSettings& s) { s.drag.setAction(zone, action, portrait); });
}

void SettingsEdits::clearPortraitAction(Zone zone) {
    change([zone](FenroSettings& s) { s.drag.clearPortraitAction(zone); });
}

// Resets the zones alone, within the drag settings; resetDragging is the wider one.
void SettingsEdits::resetZones() {
    change([](FenroSettings& s) { s.drag.resetZones(); });
}

void SettingsEdits::resetDragging() {
    change([](FenroSettings& s) { s.resetDragging(); });
}

// The way back after resetDragging: the caller keeps a copy of the drag settings from before and
// hands it in here. setDragSettings, by contrast, assigns the drag settings outright.
void SettingsEdits::putBackDragging(const DragSettings& saved) {
    change([saved](FenroSettings& s) { s.putBackDragging(saved); });
}

// ---- the pointer ----

wendrix::Binding<bool> SettingsEdits::pointerBinding(bool PointerSettings::*field) {
    // The field is named by two steps, the pointer part of the settings and then a switch within
    // it, so one function serves all of the pointer's switches. Each flip is saved at once.
    return fieldBinding(&FenroSettings::pointer, field, Saving::atOnce);
}

void SettingsEdits::setPointerKeys(PointerGestureKind kind, DragKeys keys) {
    change([kind, keys](FenroSettings& s) { s.pointer.setKeys(kind, keys); });
}

void SettingsEdits::setSlot(ThrowSlot slot, const LayoutRef& target) {
    change([slot, target](FenroSettings& s) { s.pointer.setSlot(slot, target); });
}

void SettingsEdits::setSlotCommand(ThrowSlot slot, std::optional<Command> command) {
    change([slot, command](FenroSettings& s) { s.pointer.setSlotCommand(slot, command); });
}

void SettingsEdits::resetSlots() {
    change([](FenroSettings& s) { s.pointer.resetSlots(); });
}

// ---- the click triggers ----

void SettingsEdits::setMouseBinding(std::ptrdiff_t index, const MouseBinding& binding) {
    // A binding is known by its position and not by an id, so the index has to come from the list
    // as it is now, not from one read before a removal.
    change([index, binding](FenroSettings& s) { s.triggers.setMouseBinding(index, binding); });
}

void SettingsEdits::removeMouseBinding(std::ptrdiff_t index) {
    change([index](FenroSettings& s) { s.triggers.removeMouseBinding(index); });
}

void SettingsEdits::addMouseBinding() {
    // The free button is looked up inside the edit, so it is chosen from the same triggers the
    // binding is then added to.
    change([](FenroSettings& s) { s.triggers.addMouseBinding(s.triggers.freeButton()); });
}

void SettingsEdits::addTitleBarIgnored(const IgnoredApp& app) {
    change([app](FenroSettings& s) { s.triggers.addTitleBarIgnored(app); });
}

void SettingsEdits::removeTitleBarIgnored(const std::string& appId) {
    change([appId](FenroSettings& s) { s.triggers.removeTitleBarIgnored(appId); });
}

// Lets the caller edit the layout options directly, but only while there is a side application;
// otherwise the edit is not run and nothing is saved.
void SettingsEdits::changeSideApp(const std::function<void(Options&)>& edit, Saving saving) {
    if (!settings().layout.sideApp) return;
    // The edit is held by reference, which is enough because it runs before this call returns.
    change([&edit](FenroSettings& s) { edit(s.layout); }, saving);
}

// ---- layouts and workspaces of yours ----

void SettingsEdits::addLayoutOfYours(const CustomLayout& layout) {
    change([layout](FenroSettings& s) { s.addCustomLayout(layout); });
}

void SettingsEdits::updateLayoutOfYours(const CustomLayout& layout) {
    change([layout](FenroSettings& s) { s.updateCustomLayout(layout); });
}

// Looks the layout up inside the edit, in the settings being changed. An id that is not there
// leaves them as they were. An empty shortcut takes the layout's keys away.
void SettingsEdits::setLayoutOfYoursShortcut(const std::string& id, std::optional<wendrix::Shortcut> shortcut) {
    change([id, shortcut](FenroSettings& s) {
        const CustomLayout* stored = s.customLayout(id);
        if (!stored) return;
        // The stored layout is read-only here, so a copy gets the new shortcut and replaces it
        // whole; the name and everything else in it stay.
        CustomLayout copy = *stored;
        copy.shortcut = shortcut;
        s.updateCustomLayout(std::move(copy));
    });
}

// Replaces the stored workspace with the one given, so the caller passes it complete, not only the
// part that changed.
void SettingsEdits::updateWorkspace(const Workspace& workspace, Saving saving) {
    change([workspace](FenroSettings& s) { s.updateWorkspace(workspace); }, saving);
}

// Removes at once and offers no way back; deleteWorkspace is the one that returns an undo note.
void SettingsEdits::removeWorkspace(const std::string& id) {
    change([id](FenroSettings& s) { s.removeWorkspace(id); });
}

// Works as setLayoutOfYoursShortcut does: find, copy, set the keys and store the copy, with an
// unknown id changing nothing.
void SettingsEdits::setWorkspaceShortcut(const std::string& id, std::optional<wendrix::Shortcut> shortcut) {
    change([id, shortcut](FenroSettings& s) {
        const Workspace* stored = s.workspace(id);
        if (!stored) return;
        Workspace copy = *stored;
        copy.shortcut = shortcut;
        s.updateWorkspace(std::move(copy));
    });
}

} // namespace fenro
