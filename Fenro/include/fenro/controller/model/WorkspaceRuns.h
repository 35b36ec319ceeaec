#pragma once

#include "fenro/controller/model/PartContext.h"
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
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fenro {

class CommandRuns;
class SettingsEdits;
class ShelfControl;
struct Dialogs;

// The controller's workspaces: running one (windows placed at once, applications opened and
// their windows awaited), late windows, automatic runs when a display arrangement comes back,
// and new, saved, exported and imported workspaces.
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
    using WorkspaceWindow = fenro::WorkspaceWindow;
    using WorkspaceApp = fenro::WorkspaceApp;

    // What the workspaces read, change and tell beyond every part's share.
    class Context : public PartContext {
    public:
        // A run places windows through the command runs and records its moves in their books.
        virtual CommandRuns& commands() = 0;
        // The displays that run a shelf, and the shelf a workspace lines up.
        virtual ShelfControl& shelfControl() = 0;
        virtual SettingsEdits& edits() = 0;
        // How applications are opened and files asked for.
        virtual const Dialogs& dialogs() const = 0;
        // The windows still awaited changed (`waiting`).
        virtual void waitingChanged() = 0;
    };

    explicit WorkspaceRuns(Context& context) : context_(context) {}
    WorkspaceRuns(const WorkspaceRuns&) = delete;
    WorkspaceRuns& operator=(const WorkspaceRuns&) = delete;

    // Runs the workspace; the plan carried out, or none when refused. `done` hears the outcome
    // once the windows of running applications have been placed: refused when the run placed
    // none and skipped some (or every move was refused), unanswered when a write went unanswered.
    std::optional<Workspaces::Plan> runWorkspace(const std::string& id, Intent::Done done = {});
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
    // Workspace windows still awaited, in the order added.
    const std::vector<Waiting>& waiting() const { return waiting_; }

private:
    // The windows of every application a workspace names, as the planner needs them and by
    // application id in the same order.
    struct Found {
        std::map<std::string, std::vector<WorkspaceWindow>> table;
        std::vector<Workspaces::AppWindows> running;
    };
    // Told once a run's writes have landed: how many windows took their place, the moves, and
    // whether the window manager answered every write in its bound.
    using Placed = std::function<void(int placed, const std::vector<BatchBook<AppWindow>::Move>& moved, bool answered)>;

    Found findWindows(const Workspace& workspace, const std::vector<Display>& shown);
    // Carries out the plan's moves: this application's windows at once, the others' writes
    // together; `then` once all of them have landed.
    void placeWindows(const Workspaces::Plan& plan, const Found& found, const std::vector<Display>& shown, Placed then);
    std::string newWorkspaceId() const;
    // The end of a run, once its writes have landed: the batch, the launches, the log and the toast.
    void finishWorkspace(const Workspace& workspace, Workspaces::Plan plan, std::vector<Workspaces::Skip> skips, int total,
                         const std::vector<BatchBook<AppWindow>::Move>& moved, bool answered, const Intent::Done& done);
    double now();
    // Runs `f` unless this has been destroyed meanwhile.
    template <class F>
    auto guarded(F f) {
        return [weak = std::weak_ptr<int>(life_), f = std::move(f)](auto&&... args) {
            if (weak.lock()) f(std::forward<decltype(args)>(args)...);
        };
    }

    Context& context_;
    std::vector<Waiting> waiting_;
    WorkspaceAuto auto_;
    std::optional<platform::MainQueue::TaskId> settleTimer_;
    platform::Subscription displayWatch_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace fenro
