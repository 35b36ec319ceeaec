/*
 * Lets the commands, the workspaces and the shelf's control reach the controller through narrow
 * interfaces, with one object standing behind all three. A part calls its own context, and the
 * call is forwarded to the `FenroModel`, answered from its current members or sent out as one of
 * its signals. The door keeps no state besides the reference, so the parts see each change at
 * once. The controller builds it before the parts and must outlive it.
 */
#pragma once

// The controller's side of its parts' contexts: each read, change and tell a part may make, and
// nothing else of the controller.
#include "fenro/controller/model/FenroModel.h"

namespace fenro {

// Being nested, it can use the controller's private members. A method that several contexts
// declare alike is overridden once and serves them all.
class FenroModel::Door final : public CommandRuns::Context, public WorkspaceRuns::Context, public ShelfControl::Context {
public:
    // Only stores the reference, because the controller is still being constructed at this point
    // and its later members may not exist yet.
    explicit Door(FenroModel& model) : m_(model) {}

    // ---- every part ----
    const FenroSettings& settings() const override { return m_.settings_; }
    const wendrix::AppContext& app() const override { return *m_.context_; }
    WindowLayer& layer() override { return m_.services_.layer; }
    platform::ScreenSource& screens() override { return m_.services_.screens; }
    platform::MainQueue& queue() override { return m_.services_.queue; }
    // Needs a shelf to be present. One made by the factory arrives after the parts are
    // constructed, and the controller's destructor drops it before they go, so neither their
    // constructors nor their destructors may call this.
    ShelfRuntime& shelf() override { return *m_.services_.shelf; }
    wendrix::ManagerPresence& managerPresence() override { return *m_.managerPresence_; }
    // An empty optional means no limit, which is not the same as an empty set.
    const std::optional<std::set<platform::Pid>>& onlyPids() const override { return m_.onlyPids_; }
    std::vector<Display> displays() override { return m_.displays(); }
    Desk desk(std::vector<Display> displays) override { return m_.desk(std::move(displays)); }
    wendrix::Rect pointerScreenArea() override { return m_.pointerScreenArea(); }
    std::optional<std::string> appIdOf(platform::Pid pid) override { return m_.appIdOf(pid); }
    std::string appName(platform::Pid pid, const std::optional<std::string>& appId) override {
        return m_.appName(pid, appId);
    }
    bool explains() const override { return m_.explains(); }
    const PretendDesktop* pretend() const override { return m_.services_.pretend; }
    // The edit runs at once on the live settings, so a reference obtained from `settings()` shows
    // the new values when this returns.
    void change(const std::function<void(FenroSettings&)>& edit) override { m_.change(edit); }
    void log(const std::string& text) override { m_.log(text); }
    void beep() override { m_.beep(); }
    void toast(const std::string& text, const std::string& symbol, const std::optional<wendrix::Rect>& frame) override {
        m_.toast(text, symbol, frame);
    }
    Intent::Outcome refuse(const std::string& reason, std::optional<Command> command, const std::optional<Refusal>& refusal,
                           const std::optional<wendrix::Rect>& frame) override {
        return m_.refuse(reason, command, refusal, frame);
    }
    Intent::Outcome refuseNoAccess() override { return m_.refuseNoAccess(); }
    void cancelPointer() override {
        // Hooks are optional, so each is tested before its call; an unset one makes the request do
        // nothing.
        if (m_.hooks.cancelPointer) m_.hooks.cancelPointer();
    }
    void snapped(const wendrix::Rect& frame) override {
        if (m_.hooks.snapped) m_.hooks.snapped(frame);
    }

    // ---- the command runs ----
    std::optional<CommandRuns::FrontApp> panelTarget() const override {
        // Empty until an application other than this one has been noted in front.
        if (!m_.targetApp_) return std::nullopt;
        return CommandRuns::FrontApp{m_.targetApp_->pid, m_.targetApp_->appId};
    }
    WindowLives& lives() override { return m_.lives_; }
    bool reduceMotion() override { return m_.services_.system.reduceMotion(); }
    std::optional<WindowMover::Under> underPointer() override {
        return m_.hooks.underPointer ? m_.hooks.underPointer() : std::nullopt;
    }
    Intent::Outcome refuseFullScreen(const std::optional<wendrix::Rect>& frame) override { return m_.refuseFullScreen(frame); }
    void toggleSheet() override {
        if (m_.hooks.toggleSheet) m_.hooks.toggleSheet();
    }

    // ---- the workspaces ----
    CommandRuns& commands() override { return m_.commands_; }
    ShelfControl& shelfControl() override { return m_.shelf_; }
    SettingsEdits& edits() override { return m_.edits_; }
    const Dialogs& dialogs() const override { return m_.dialogs; }
    // Sent as the controller's own signal, so listeners connect to the controller and need not
    // know the part.
    void waitingChanged() override { Q_EMIT m_.waitingChanged(); }

    // ---- the shelf's control ----
    platform::SessionNotices* session() override { return m_.services_.session; }
    // With no hook set the result is a null pointer, which the caller has to expect.
    std::shared_ptr<ShelfPort> madeShelfPort() override { return m_.hooks.makeShelfPort ? m_.hooks.makeShelfPort() : nullptr; }
    void shelfStateChanged() override { Q_EMIT m_.shelfStateChanged(); }
    void shelfCountChanged() override { Q_EMIT m_.shelfCountChanged(); }

private:
    FenroModel& m_;
};

} // namespace fenro
