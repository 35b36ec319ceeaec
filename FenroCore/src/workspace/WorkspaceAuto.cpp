/*
 * Describes the connected displays as a list of sizes and finds the first workspace saved with an
 * equal list. `match` remembers the last signature, so repeated calls with unchanged displays
 * return nothing, even if the workspaces have changed.
 */
#include "fenro/workspace/WorkspaceAuto.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fenro {

namespace {

// Whole points, truncated toward zero; out-of-range sizes clamp rather than overflow.
std::string whole(double v) {
    if (!std::isfinite(v)) return "0";
    const double t = std::trunc(std::clamp(v, -1e15, 1e15));
    return std::to_string(static_cast<std::int64_t>(t));
}

} // namespace

std::vector<std::string> WorkspaceAuto::signature(std::span<const Display> displays) {
    std::vector<std::string> out;
    out.reserve(displays.size());
    for (const Display& d : displays) out.push_back(whole(d.frame.width) + "x" + whole(d.frame.height));
    // Sorting makes the order of displays irrelevant; two displays of equal size stay as two equal
    // strings.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<Workspace> WorkspaceAuto::match(const std::vector<std::string>& signature,
                                              std::span<const Workspace> workspaces) {
    if (signature == last) return std::nullopt;
    // Stored before the search, so a signature without a match isn't searched again until a
    // different one has come in between.
    last = signature;
    for (const Workspace& w : workspaces) {
        if (w.displays && *w.displays == signature) return w;
    }
    return std::nullopt;
}

bool WorkspaceAuto::anyAutoRun(std::span<const Workspace> workspaces) {
    return std::any_of(workspaces.begin(), workspaces.end(), [](const Workspace& w) { return w.displays.has_value(); });
}

} // namespace fenro
