#pragma once

#include "fenro/commands/Command.h"
#include "fenro/commands/Refusal.h"
#include "fenro/controller/model/Intent.h"
#include "fenro/controller/shelf/ShelfRuntime.h"
#include "fenro/geometry/Desk.h"
#include "fenro/geometry/Display.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/windows/AppWindow.h"
#include "fenro/windows/WindowLayer.h"
#include "fenro/workspace/Workspaces.h"
#include "platform/MainQueue.h"
#include "platform/ScreenSource.h"
#include "platform/WindowRef.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/system/AppContext.h"
#include "wendrix/system/ManagerPresence.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace fenro {

// A window a workspace run can move: another application's, or one of this application's own
// (by its id; only test runs give those).
using WorkspaceWindow = std::variant<AppWindow, std::uint64_t>;
// The windows of one application's running processes, and how many are in full screen.
struct WorkspaceApp {
    std::vector<WorkspaceWindow> windows;
    int fullScreen = 0;
};

// Test runs only: what stands in for the live desktop where a scripted run cannot give it.
struct PretendDesktop {
    // The front window's frame, for the layout editor.
    std::optional<wendrix::Rect> frontFrame;
    // The windows of an application for workspace runs, and the open windows saved into a new
    // workspace.
    std::function<std::optional<WorkspaceApp>(const std::string& appId)> workspaceWindows;
    std::function<std::vector<Workspaces::OnScreen>()> openWindows;
};

// What every part of the controller (the command runs, the workspaces, the shelf's control) reads
// from the controller, may change in it and tells it. Each part takes a context of its own that
// adds what that part alone needs; the controller is the one implementation, and a part reaches
// nothing of the controller but its context.
class PartContext {
public:
    virtual ~PartContext() = default;

    // ---- what it reads ----
    // The settings in force.
    virtual const FenroSettings& settings() const = 0;
    // The application's name, id and folders.
    virtual const wendrix::AppContext& app() const = 0;
    // The desktop's windows, applications and clock; its screens; the main thread's queue.
    virtual WindowLayer& layer() = 0;
    virtual platform::ScreenSource& screens() = 0;
    virtual platform::MainQueue& queue() = 0;
    // The shelf as the controller drives it.
    virtual ShelfRuntime& shelf() = 0;
    // Whether a window manager answers (asked afresh with `refresh`).
    virtual wendrix::ManagerPresence& managerPresence() = 0;
    // The processes a debug run may touch (`--only-pid`); none: every process.
    virtual const std::optional<std::set<platform::Pid>>& onlyPids() const = 0;
    // The displays now, and the desk placement sees over them.
    virtual std::vector<Display> displays() = 0;
    virtual Desk desk(std::vector<Display> displays) = 0;
    // The visible frame of the screen under the pointer, where a toast without a window shows.
    virtual wendrix::Rect pointerScreenArea() = 0;
    virtual std::optional<std::string> appIdOf(platform::Pid pid) = 0;
    // The application's name, else its id, else nothing.
    virtual std::string appName(platform::Pid pid, const std::optional<std::string>& appId) = 0;
    // Whether refusals are explained in a toast.
    virtual bool explains() const = 0;
    // Test runs only: the scripted stand-ins; none on a live desktop.
    virtual const PretendDesktop* pretend() const = 0;

    // ---- what it may change ----
    // One settings change: edited, saved and applied as every change is.
    virtual void change(const std::function<void(FenroSettings&)>& edit) = 0;

    // ---- what it tells ----
    virtual void log(const std::string& text) = 0;
    virtual void beep() = 0;
    virtual void toast(const std::string& text, const std::string& symbol, const std::optional<wendrix::Rect>& frame) = 0;
    // A refusal, logged, beeped and explained as every refusal is; what its asker hears.
    virtual Intent::Outcome refuse(const std::string& reason, std::optional<Command> command,
                                   const std::optional<Refusal>& refusal, const std::optional<wendrix::Rect>& frame) = 0;
    virtual Intent::Outcome refuseNoAccess() = 0;
    // The user's pointer gesture in progress, if any, is called off (a command runs instead).
    virtual void cancelPointer() = 0;
    // A window was moved by a command: the outline over its new frame.
    virtual void snapped(const wendrix::Rect& frame) = 0;
};

} // namespace fenro
