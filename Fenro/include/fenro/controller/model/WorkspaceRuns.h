#pragma once

#include "fenro/windows/AppWindow.h"
#include "fenro/books/BatchBook.h"
#include "fenro/geometry/Desk.h"
#include "fenro/geometry/Display.h"
#include "fenro/workspace/WorkspaceAuto.h"
#include "fenro/workspace/Workspaces.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"
#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fenro {

class FenroModel;

// The controller's workspaces: running one (windows placed at once, applications opened and
// their windows awaited), late windows, automatic runs when a display arrangement comes back,
// and new, saved, exported and imported workspaces. The windows still awaited are the
// controller's published state (`FenroModel::waiting`).
class WorkspaceRuns {
public:
    static constexpr double workspaceWait = 15.0;
    static constexpr double displaySettle = 2.0;

    // One window awaited from an application a workspace run opened, until a monotonic time.
    struct Waiting {
        Workspace::Entry entry;
        double until = 0;
        friend bool operator==(const Waiting&, const Waiting&) = default;
    };
    // A window a workspace run can move: another application's, or one of this application's
    // own (by its id; only test runs give those).
    using WorkspaceWindow = std::variant<AppWindow, std::uint64_t>;
    // The windows of one application's running processes, and how many are in full screen.
    struct WorkspaceApp {
        std::vector<WorkspaceWindow> windows;
        int fullScreen = 0;
    };

    explicit WorkspaceRuns(FenroModel& model) : model_(model) {}
    WorkspaceRuns(const WorkspaceRuns&) = delete;
    WorkspaceRuns& operator=(const WorkspaceRuns&) = delete;

    // Runs the workspace; the plan carried out, or none when refused.
    std::optional<Workspaces::Plan> runWorkspace(const std::string& id);
    std::optional<WorkspaceApp> workspaceWindows(const std::string& appId);
    // Lines up the workspace's shelf; adds its skips and gives how many windows count as placed.
    int arrangeWorkspaceShelf(const Workspace& workspace, const Desk& desk, std::vector<Workspaces::Skip>& skips);
    // Drops the waiting entries whose time is up (`now` on the monotonic clock) and says so.
    void expireWaiting(double now);
    // True when a waiting entry took the new window.
    bool claimLateWindow(platform::WindowRef window, platform::Pid pid);
    // Watches the display arrangement while some workspace runs by itself on one; stops otherwise.
    void watchDisplays();
    void scheduleDisplaySettle();
    void displaysChanged(const std::vector<std::string>& signature);
    std::string freshWorkspaceName() const;
    std::optional<Workspace> newWorkspace();
    std::optional<Workspace> saveWorkspace();
    void exportWorkspace(const std::string& id);
    std::optional<Workspace> importWorkspace();

private:
    std::string newWorkspaceId() const;
    // The end of a run, once its writes have landed: the batch, the launches, the log and the toast.
    void finishWorkspace(const Workspace& workspace, Workspaces::Plan plan, std::vector<Workspaces::Skip> skips, int total,
                         const std::vector<BatchBook<AppWindow>::Move>& moved);

    FenroModel& model_;
    WorkspaceAuto auto_;
    std::optional<platform::MainQueue::TaskId> settleTimer_;
    platform::Subscription displayWatch_;
};

} // namespace fenro
