#pragma once

#include "fenro/commands/Command.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/shelf/ShelfCommand.h"
#include "fenro/shelf/ShelfState.h"
#include "fenro/shelf/ShelfPlan.h"
#include "fenro/shelf/ShelfPlans.h"
#include "platform/WindowRef.h"
#include "wendrix/geometry/Rect.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fenro {

class ShelfEngine;

// The shelf as the controller reaches it: started, followed and stopped with the settings, asked
// whether a window sits on a shelf, and handed shelf commands.
class ShelfRuntime {
public:
    virtual ~ShelfRuntime() = default;

    virtual bool running() const = 0;
    // Puts the shelf's parked windows back after a run that did not end cleanly; how many.
    virtual int putBackAfterUncleanEnd() = 0;
    // Starts, updates or ends the shelves as the settings ask; true when an engine was started
    // or ended, so the shelf's shortcuts change.
    virtual bool follow(const FenroSettings& settings) = 0;
    // Ends every shelf; their windows go home.
    virtual void stop() = 0;
    // The shelf key of a shelf window of the process at that frame.
    virtual std::optional<int> findShelfWindow(platform::Pid pid, const wendrix::Rect& frame) = 0;
    // Whether the shelf took a window command: no (the command runs as on any window), yes, or
    // it took it and refused it (with its note already told).
    enum class Took { no, yes, refused };
    // Carries out a window command on a shelf window.
    virtual Took runLayoutCommand(Command command, int key) = 0;
    // A shelf command on a display (none: the one the controller picks).
    virtual void runShelfCommand(ShelfCommand command, std::optional<std::string> display) = 0;
    // Whether a new window at this frame lands on a display with a shelf (the shelf takes it).
    virtual bool takesNewWindow(const wendrix::Rect& frame) = 0;

    // ---- what workspaces read and send ----
    // The identifiers of the displays that have a shelf set now.
    virtual std::set<std::string> displaysWithShelf() const = 0;
    // The window keys of the display's active shelf, each with its window's application; none
    // when the display has no shelf set.
    virtual std::optional<std::vector<ShelfPlans::Offered>> activeShelf(const std::string& display) const = 0;
    // Rebuilds the display's active shelf by the plan, animated.
    virtual void arrange(const std::string& display, const ShelfPlan& plan) = 0;
    // The display's live shelf as a plan for display `number` (none: the first); none when no
    // shelf runs there.
    virtual std::optional<ShelfPlan> shelfPlan(const std::string& display, std::optional<int> number) const = 0;

    // The running engine; none while no shelf runs.
    virtual ShelfEngine* engine() const = 0;
    // The running shelf's state; none while no shelf runs (and from runtimes without an engine).
    // It changes with every shelf event: the controller then emits `shelfStateChanged`, and
    // `shelfChanged` when a shelf starts or ends.
    virtual const ShelfState* state() const { return nullptr; }
};

} // namespace fenro
