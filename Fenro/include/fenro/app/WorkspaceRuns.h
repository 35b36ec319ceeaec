#pragma once

#include "fenro/app/WindowOutcome.h"
#include "fenro/settings/FenroSettings.h"
#include "platform/Element.h"

#include <optional>
#include <string>

namespace fenro {

// Workspace runs as the controller reaches them: running one by id, claiming a window that opened
// late for a run in progress, and the display watch for automatic runs.
class WorkspaceRuns {
public:
    virtual ~WorkspaceRuns() = default;

    // Runs the workspace; a failure is reported by the controller.
    virtual std::optional<WindowOutcome> runWorkspace(const std::string& id) = 0;
    // True when a running workspace waits for this window and placed it.
    virtual bool claimLateWindow(platform::Element window, platform::Pid pid) = 0;
    // Watches screen changes while some workspace can run by itself.
    virtual void watchDisplays(const FenroSettings& settings) = 0;
};

// STAND-IN for workspace runs, which are not built yet: a run is refused without a toast, no
// window is claimed and no display is watched.
class StandInWorkspaceRuns : public WorkspaceRuns {
public:
    std::optional<WindowOutcome> runWorkspace(const std::string&) override {
        return WindowOutcome::refused("workspaces not available yet");
    }
    bool claimLateWindow(platform::Element, platform::Pid) override { return false; }
    void watchDisplays(const FenroSettings&) override {}
};

} // namespace fenro
