/*
 * Records what the settings lose when a custom layout or a workspace is deleted, and gives it back
 * later. The two factories just read the settings, so they have to run while the item is still in
 * its list. They fill in either the layout or the workspace, and putBack picks its path by which
 * of the two is set, working on whatever the settings have become since.
 */
#include "YoursRemoval.h"

#include <algorithm>

namespace fenro {

std::optional<YoursRemoval> YoursRemoval::ofLayout(const FenroSettings& settings, std::string_view id) {
    const auto& list = settings.customLayouts;
    const auto it = std::find_if(list.begin(), list.end(), [&](const CustomLayout& l) { return l.id == id; });
    if (it == list.end()) return std::nullopt;
    YoursRemoval removal;
    removal.layout = *it;
    removal.index = static_cast<std::size_t>(it - list.begin());
    for (const auto& [slot, ref] : settings.pointer.slots) {
        if (!ref.isNotCustom(id)) removal.slots.push_back(slot);
    }
    for (const Workspace& w : settings.workspaces) {
        for (std::size_t i = 0; i < w.entries.size(); ++i) {
            if (!w.entries[i].place.isNotCustom(id)) removal.entries.push_back({w.id, i});
        }
    }
    return removal;
}

std::optional<YoursRemoval> YoursRemoval::ofWorkspace(const FenroSettings& settings, std::string_view id) {
    const auto& list = settings.workspaces;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Workspace& w) { return w.id == id; });
    if (it == list.end()) return std::nullopt;
    YoursRemoval removal;
    removal.workspace = *it;
    removal.index = static_cast<std::size_t>(it - list.begin());
    return removal;
}

void YoursRemoval::putBack(FenroSettings& settings) const {
    if (workspace) {
        auto& list = settings.workspaces;
        if (settings.workspace(workspace->id) || list.size() >= FenroSettings::maxWorkspaces) return;
        // The old index is capped at the present size: an item deleted from place 4 goes in at 2,
        // the end, if the list has shrunk to two items. Uncapped, the iterator would lie past the
        // end.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), *workspace);
        return;
    }
    if (!layout) return;
    auto& list = settings.customLayouts;
    if (settings.customLayout(layout->id) || list.size() >= FenroSettings::maxLayouts) return;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), *layout);

    const LayoutRef ref = LayoutRef::custom(layout->id);
    // try_emplace does nothing for a slot that has been bound again, so the newer binding wins.
    for (const ThrowSlot slot : slots) settings.pointer.slots.try_emplace(slot, ref);
    const LayoutRef shape = LayoutRef::shape(layout->shape);
    for (const Entry& e : entries) {
        for (Workspace& w : settings.workspaces) {
            // The index is tested before the access, because the workspace may have lost entries
            // since the deletion.
            if (w.id == e.workspace && e.index < w.entries.size() && w.entries[e.index].place == shape) {
                w.entries[e.index].place = ref;
            }
        }
    }
}

} // namespace fenro
