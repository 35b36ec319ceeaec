/*
 * Edits the custom layouts, workspaces and drag settings under fixed rules: unique and valid ids,
 * cleaned names, valid shapes and limited counts. The add and update functions check before they
 * write, so a refusal leaves the lists untouched; only adding reports it. FenroSettings::fromJson
 * adds stored items through the same functions, which holds a loaded file to the same rules.
 */
#include "fenro/settings/FenroSettings.h"

#include <algorithm>
#include <utility>

namespace fenro {

namespace {

// Keeps the entries whose place a workspace may hold, then the first 16 of them.
void filterEntries(std::vector<Workspace::Entry>& entries) {
    // Filtering comes before the cut so that refused entries use up no places. Of 20 entries with
    // 5 refused, the other 15 all stay; cutting first could lose some of them.
    std::erase_if(entries, [](const Workspace::Entry& e) { return !Workspace::Entry::allowsPlace(e.place); });
    if (entries.size() > Workspace::maxEntries) entries.resize(Workspace::maxEntries);
}

} // namespace

// The pointer leads into the vector and may dangle once layouts are added or removed.
const CustomLayout* FenroSettings::customLayout(std::string_view id) const {
    const auto it = std::find_if(customLayouts.begin(), customLayouts.end(), [&](const CustomLayout& l) { return l.id == id; });
    return it == customLayouts.end() ? nullptr : &*it;
}

const Workspace* FenroSettings::workspace(std::string_view id) const {
    const auto it = std::find_if(workspaces.begin(), workspaces.end(), [&](const Workspace& w) { return w.id == id; });
    return it == workspaces.end() ? nullptr : &*it;
}

bool FenroSettings::addCustomLayout(CustomLayout layout) {
    if (customLayouts.size() >= maxLayouts || customLayout(layout.id) || !CustomLayout::isValidId(layout.id) ||
        !layout.shape.isValid())
        return false;
    auto name = CustomLayout::cleanName(layout.name);
    if (!name) return false;
    layout.name = std::move(*name);
    customLayouts.push_back(std::move(layout));
    return true;
}

void FenroSettings::updateCustomLayout(CustomLayout layout) {
    // The id selects the entry and so cannot be changed here; the rest of the layout is replaced.
    const auto it = std::find_if(customLayouts.begin(), customLayouts.end(), [&](const CustomLayout& l) { return l.id == layout.id; });
    if (it == customLayouts.end() || !layout.shape.isValid()) return;
    auto name = CustomLayout::cleanName(layout.name);
    if (!name) return;
    layout.name = std::move(*name);
    *it = std::move(layout);
}

void FenroSettings::removeCustomLayout(std::string_view id) {
    const CustomLayout* found = customLayout(id);
    if (!found) return;
    // Copied because `found` is no longer valid after the erase, while the workspace entries below
    // still need the shape.
    const LayoutShape shape = found->shape;
    const std::string removed(id);  // `id` may point into the layout about to go
    std::erase_if(customLayouts, [&](const CustomLayout& l) { return l.id == removed; });
    pointer.forgetCustom(removed);  // the slot becomes unbound, with no fallback
    for (Workspace& w : workspaces) {
        for (Workspace::Entry& e : w.entries) {
            // The entry now carries the shape itself, so it outlives the layout it referred to.
            if (const std::string* ref = e.place.customId(); ref && *ref == removed) e.place = LayoutRef::shape(shape);
        }
    }
}

bool FenroSettings::addWorkspace(Workspace w) {
    if (workspaces.size() >= maxWorkspaces || workspace(w.id) || !CustomLayout::isValidId(w.id)) return false;
    auto name = CustomLayout::cleanName(w.name);
    if (!name) return false;
    w.name = std::move(*name);
    filterEntries(w.entries);
    workspaces.push_back(std::move(w));
    return true;
}

void FenroSettings::updateWorkspace(Workspace w) {
    const auto it = std::find_if(workspaces.begin(), workspaces.end(), [&](const Workspace& s) { return s.id == w.id; });
    if (it == workspaces.end()) return;
    auto name = CustomLayout::cleanName(w.name);
    if (!name) return;
    w.name = std::move(*name);
    filterEntries(w.entries);
    *it = std::move(w);
}

void FenroSettings::removeWorkspace(std::string_view id) {
    // Copied because `id` may point into the workspace being erased.
    const std::string removed(id);
    std::erase_if(workspaces, [&](const Workspace& w) { return w.id == removed; });
}

void FenroSettings::resetDragging() {
    // The switch is kept: resetting concerns how dragging works, not whether it is on.
    const bool on = drag.on;
    drag = DragSettings{};
    drag.on = on;
}

// The on flag inside `saved` is ignored in favour of the current one.
void FenroSettings::putBackDragging(const DragSettings& saved) {
    const bool on = drag.on;
    drag = saved;
    drag.on = on;
}

void FenroSettings::toggleDragKey(DragKeys key) {
    if (key.isEmpty()) return;
    // With raw keys 5, toggling raw 1 leaves 4, and toggling it again gives 5.
    drag.keys = drag.keys.contains(key) ? DragKeys{drag.keys.raw & ~key.raw} : drag.keys | key;
}

// The defaults borrow the current switch, so turning dragging on or off does not count as a
// change.
bool FenroSettings::draggingIsDefault() const {
    DragSettings defaults;
    defaults.on = drag.on;
    return defaults == drag;
}

} // namespace fenro
