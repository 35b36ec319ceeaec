#pragma once

#include "fenro/geometry/Display.h"
#include "fenro/workspace/Workspace.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fenro {

// Runs a workspace by itself when the arrangement of displays it was saved for comes back: once
// per change to that arrangement, not again until the arrangement has changed in between.
//
// An arrangement is known by its signature: "<width>x<height>" of every display's whole frame
// (whole numbers, truncated), sorted as texts; positions and order do not count.
struct WorkspaceAuto {
    std::vector<std::string> last;

    static std::vector<std::string> signature(std::span<const Display> displays);
    // None when `signature` is the one seen last; otherwise it becomes the last one and the first
    // workspace saved for it is returned, if any.
    std::optional<Workspace> match(const std::vector<std::string>& signature, std::span<const Workspace> workspaces);
    // Whether any workspace runs by itself, so display changes need watching.
    static bool anyAutoRun(std::span<const Workspace> workspaces);
};

} // namespace fenro
