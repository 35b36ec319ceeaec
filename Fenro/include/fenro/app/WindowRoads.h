#pragma once

#include "fenro/Command.h"
#include "fenro/CustomLayout.h"
#include "fenro/app/WindowOutcome.h"
#include "platform/Element.h"
#include "wendrix/Rect.h"

#include <optional>

namespace fenro {

// The roads of commands that move more than the front window, or move it by a layout of the
// user's own: many windows at once, stacks, the side application, layouts of yours.
class WindowRoads {
public:
    struct Result {
        std::optional<WindowOutcome> failure;  // none: done
        bool cascaded = false;                 // many windows: too many to tile, so they cascaded
        std::optional<wendrix::Rect> firstFrame; // many windows: the first moved window's new frame
    };

    virtual ~WindowRoads() = default;

    virtual Result runMany(Command command, platform::Pid pid) = 0;
    virtual Result cycleStack(bool next, platform::Pid pid) = 0;
    virtual Result setSideApp(bool right, platform::Pid pid) = 0;
    // A layout of yours on the application's front window.
    virtual Result runLayoutOfYours(const CustomLayout& layout, std::optional<platform::Pid> front) = 0;
};

// STAND-IN for the many-window, stack, side-application and layouts-of-yours roads, which are not
// built yet: each refuses with a reason and no toast.
class StandInWindowRoads : public WindowRoads {
public:
    Result runMany(Command, platform::Pid) override { return refuse("many windows not available yet"); }
    Result cycleStack(bool, platform::Pid) override { return refuse("stacks not available yet"); }
    Result setSideApp(bool, platform::Pid) override { return refuse("side app not available yet"); }
    Result runLayoutOfYours(const CustomLayout&, std::optional<platform::Pid>) override {
        return refuse("layouts of yours not available yet");
    }

private:
    static Result refuse(const char* reason) { return {WindowOutcome::refused(reason), false, std::nullopt}; }
};

} // namespace fenro
