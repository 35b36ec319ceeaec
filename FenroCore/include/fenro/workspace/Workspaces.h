#pragma once

#include "fenro/layouts/CustomLayout.h"
#include "fenro/geometry/Desk.h"
#include "fenro/layouts/Options.h"
#include "fenro/workspace/Workspace.h"

#include "wendrix/geometry/Rect.h"

#include <cstddef>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Running a workspace, decided from plain values: which window of which application goes where,
// which applications to open, and why an entry is skipped. Nothing here moves a window.
namespace fenro::Workspaces {

// One running application as the caller sees it.
struct AppWindows {
    std::string appId;
    // Its standard windows that may be moved (neither minimized nor in full screen), in the
    // caller's order.
    std::vector<wendrix::Rect> windows;
    // How many of its standard windows are in full screen.
    int fullScreen = 0;
};

// Why an entry is not placed now; carries the entry's application name, and for `noDisplay`
// the display number asked for.
struct Skip {
    enum class Reason { notOpen, noWindow, fullScreen, noDisplay, ignored, noTime, shelf };

    Reason reason = Reason::noWindow;
    std::string name;
    // Only for `noDisplay`; 0 otherwise.
    int display = 0;

    static Skip make(Reason reason, std::string name, int display = 0) {
        return Skip{reason, std::move(name), reason == Reason::noDisplay ? display : 0};
    }

    friend bool operator==(const Skip&, const Skip&) = default;
    std::size_t hash() const;
};

// One planned window move.
struct Move {
    std::size_t entry = 0;   // position in the workspace's entries
    std::string appId;
    std::size_t window = 0;  // position in that application's windows
    wendrix::Rect from;
    wendrix::Rect to;

    friend bool operator==(const Move&, const Move&) = default;
};

struct Plan {
    std::vector<Move> moves;          // in entry order
    std::vector<Skip> skips;          // in the order first met, never twice
    std::vector<std::string> launches;  // applications to open, each once, in the order first needed
    std::vector<std::size_t> waiting;   // entries whose application is being opened

    friend bool operator==(const Plan&, const Plan&) = default;
};

// Whether an application may be touched, by application id.
using MayTouch = std::function<bool(std::string_view appId)>;

// The n-th placed entry of an application takes its n-th window. An entry that finds no display
// or no frame does not use up a window; one sent to a shelf display does. `shelfDisplays` holds
// positions in the desk's displays.
Plan plan(const Workspace& workspace, std::span<const AppWindows> running, const Desk& desk, const Options& options,
          std::span<const CustomLayout> layouts, const std::set<std::size_t>& shelfDisplays, const MayTouch& mayTouch);

// Where a late window of the entry's application goes, from its frame `window`.
std::variant<wendrix::Rect, Skip> target(const Workspace::Entry& entry, const Desk& desk, const Options& options,
                                         std::span<const CustomLayout> layouts, const wendrix::Rect& window);

// A window on screen, as saved into a workspace.
struct OnScreen {
    std::string appId;
    std::string name;
    wendrix::Rect frame;
};

// Entries for the first 16 windows (later ones never stand in for a window that gave none): the
// first placing command (or `center`, tried last) whose frame matches within 2 points, else the
// window's own shape; a display number only when there are several displays.
std::vector<Workspace::Entry> capture(std::span<const OnScreen> windows, const Desk& desk, const Options& options);

} // namespace fenro::Workspaces

template <>
struct std::hash<fenro::Workspaces::Skip> {
    std::size_t operator()(const fenro::Workspaces::Skip& s) const noexcept { return s.hash(); }
};
