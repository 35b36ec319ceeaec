#pragma once

#include "fenro/layouts/CustomLayout.h"
#include "fenro/pointer/ThrowSlot.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/workspace/Workspace.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// What deleting a layout of yours or a workspace takes away, so that its undo gives back exactly
// that and keeps every edit made in between.
struct YoursRemoval {
    // A workspace entry placed by the deleted layout, which took its shape in place of the reference.
    struct Entry {
        std::string workspace;
        std::size_t index = 0;
    };

    std::optional<CustomLayout> layout;
    std::optional<Workspace> workspace;
    // Where the deleted item stood in its list.
    std::size_t index = 0;
    // The throw slots that named the deleted layout.
    std::vector<ThrowSlot> slots;
    std::vector<Entry> entries;

    // Nothing to take away when no item has the id.
    static std::optional<YoursRemoval> ofLayout(const FenroSettings& settings, std::string_view id);
    static std::optional<YoursRemoval> ofWorkspace(const FenroSettings& settings, std::string_view id);

    // Puts the item back at its old place, unless its id is in use again or the list is full.
    // A layout also takes back the throw slots that are still unbound and the workspace entries
    // that still hold its shape.
    void putBack(FenroSettings& settings) const;
};

} // namespace fenro
