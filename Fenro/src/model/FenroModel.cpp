/*
 * Ties the application together: it loads the settings, registers their shortcuts and turns a
 * press into an `Intent` that one of three parts carries out, the commands, the workspaces or the
 * shelf. A press goes from the hot keys through `runBinding` to `run`, while notices about
 * applications, tiling and the window manager refresh cached state, which signals when it changes.
 * What gets registered depends on both the settings and whether the shelf is running, so a change
 * in either leads back to `registerShortcuts`. Construction only prepares this state; `start`
 * registers the keys and follows the applications, and `stop` saves and ends the shelf.
 */
#include "fenro/controller/model/FenroModel.h"
#include "FenroModelDoor.h"
#include "OptionalView.h"

#include "fenro/commands/OtherManagers.h"
#include "fenro/windows/Screens.h"
#include "fenro/settings/NewWindows.h"
#include "platform/TitleBarClick.h"
#include "wendrix/basics/Log.h"
#include "wendrix/system/SystemShortcuts.h"
#include "platform/StallWatch.h"

#include <QPointer>

#include <algorithm>
#include <charconv>

namespace fenro {

namespace {

// Both flags are kept in the application's defaults, apart from settings.json, so saving or
// replacing the settings leaves them alone.
constexpr const char* pausedKey = "shortcutsPaused";
constexpr const char* onboardedKey = "onboarded";

// "--only-pid" takes a decimal 32-bit integer with an optional sign.
std::optional<platform::Pid> readPid(std::string_view text) {
    // `from_chars` takes a leading minus but no plus, so one plus is removed first: "+412" reads
    // as 412, while "++412" still begins with a plus and gives nothing.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    platform::Pid value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number. "412x" stops at the x and is refused, and a value too
    // large for the type comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// Members are initialised in the order the class declares them, whatever this list says.
// `context_` and `services_` must therefore be declared before the members built from them, and
// `door_` before the three parts that are handed `*door_`.
FenroModel::FenroModel(std::shared_ptr<wendrix::AppContext> context, Services services, bool debug,
                       wendrix::ManagerPresence::Check windowManagerCheck, std::vector<std::string> arguments, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      services_(std::move(services)),
      managerPresence_(std::make_unique<wendrix::ManagerPresence>(services_.layer.windows, services_.queue,
                                                                  std::move(windowManagerCheck), &context_->defaults())),
      store_(context_->folders().app / "settings.json", context_->appId()),
      debug_(debug),
      arguments_(std::move(arguments)),
      door_(std::make_unique<Door>(*this)),
      commands_(*door_),
      workspaces_(*door_),
      shelf_(*door_) {
    dialogs = services_.dialogs;
    // Settings that can't be loaded give way to the defaults. `onDisk_` starts out equal, so a
    // failed save at quit can name as lost what has changed since this point or the last good
    // save.
    settings_ = store_.load().value_or(FenroSettings::defaults());
    onDisk_ = settings_;

    const bool storedPause = context_->defaults().boolean(pausedKey).value_or(false);
    // A stored pause counts only while the icon is shown. Otherwise the flag is removed as well,
    // so showing the icon again later does not bring an old pause back.
    paused_ = storedPause && settings_.showIcon;
    if (!paused_) context_->defaults().remove(pausedKey);

    if (debug_) {
        const auto it = std::find(arguments_.begin(), arguments_.end(), "--only-pid");
        if (it != arguments_.end() && std::next(it) != arguments_.end()) {
            // An unreadable number, or the option as the last argument with nothing after it,
            // leaves `onlyPids_` empty, which means no limit. "--only-pid 412" gives the set
            // {412}.
            if (const auto pid = readPid(*std::next(it))) onlyPids_ = std::set<platform::Pid>{*pid};
        }
    }

    // A first result, set without a signal. `start` reads the system's own shortcuts into
    // `system_` afterwards, and `registerShortcuts` then works the conflicts out again.
    conflicts_ = wendrix::ShortcutConflicts::find(settings_.commandShortcuts(), system_);

    if (debug_) {
        const auto it = std::find(arguments_.begin(), arguments_.end(), "--pretend-system-tiling");
        if (it != arguments_.end() && std::next(it) != arguments_.end()) {
            // Anything other than "on" forces tiling off; it does not fall back to the real
            // setting. Only leaving the option or its value out does that.
            if (*std::next(it) == "on") {
                pretendTiling_ = SystemTiling{true, true, true};
            } else {
                pretendTiling_ = SystemTiling::off();
            }
        }
    }

    if (!hooks.underPointer) hooks.underPointer = [this] { return defaultUnderPointer(); };
    // A shelf passed in ready-made wins over the factory. The factory gets this controller, so it
    // runs after the settings and the parts exist. One of the two has to supply a shelf, since
    // `start` and `stop` use it without a test.
    if (!services_.shelf && services_.makeShelf) services_.shelf = services_.makeShelf(*this);
    if (services_.edgeTiling) edgeTilingWatch_ = services_.edgeTiling->onChanged([this] { refreshSystemTiling(); });
    if (services_.titleBarClick) titleBarWatch_ = services_.titleBarClick->onChanged([this] { Q_EMIT titleBarSystemChanged(); });
    // The first reading, taken by hand because the watch above reports changes. It must follow the
    // argument check, which may have set `pretendTiling_`.
    refreshSystemTiling();
    windowManager_ = services_.layer.windows.windowManagerName();

    // A window that ends is forgotten by every book at once: a later window given its number
    // starts with nothing. Its end comes with its watch, its application's end, or (where it
    // could not be watched) a change of the window list.
    livesWatch_.push_back(lives_.onEnded([this](const AppWindow& window) { commands_.forgetWindow(window); }));
    livesWatch_.push_back(services_.layer.apps.onTerminated([this](const platform::RunningApp& app) { lives_.endProcess(app.pid); }));
    livesWatch_.push_back(services_.layer.server.onWindowsChanged([this] { lives_.checkUnwatched(); }));
}

// The shelf engine goes first: its hooks reach into the controller.
FenroModel::~FenroModel() {
    // The retry and the settling saves are queued with a bare `this`, so they are cancelled before
    // the object goes; one that ran later would use a destroyed controller.
    if (saveRetry_) services_.queue.cancel(*saveRetry_);
    cancelSettling();
    services_.shelf.reset();
}

// Call this once, since a second call would add the observers again. The order matters: the
// system's shortcuts and any settings file are read before the first registration, so that
// registration and its conflicts already use them.
void FenroModel::start() {
    if (const int count = services_.shelf->putBackAfterUncleanEnd(); count > 0) {
        log("shelf: " + LogBook::counted(count, "window") + " put back after an unclean end");
        shelf_.shelfNote(ShelfNote::PutBack{count});
    }
    if (services_.systemHotKeys) system_ = wendrix::SystemShortcuts::current(*services_.systemHotKeys);

    if (services_.settingsFileAtLaunch) {
        // Three outcomes are possible: nothing found, a text that says why the file was not used,
        // or settings to adopt. With a problem the settings loaded at construction stay in force.
        if (auto found = services_.settingsFileAtLaunch()) {
            if (const auto* problem = std::get_if<std::string>(&*found)) {
                log("FenroSettings.json not used: " + *problem);
            } else {
                edits_.adoptSettings(std::get<FenroSettings>(*found));
                log("settings loaded from FenroSettings.json");
            }
        }
    }

    // A `QPointer` turns null when its object is destroyed, so a notice that arrives after that
    // does nothing.
    QPointer<FenroModel> self(this);
    // Read again because the window manager may have changed since construction. No signal or
    // extra registration is needed here, as `registerShortcuts` follows below.
    windowManager_ = services_.layer.windows.windowManagerName();
    // A window manager that starts, ends or is replaced comes with the trust-change notice.
    observers_.push_back(services_.layer.windows.onWindowManagerChanged([self] {
        if (self) self->readWindowManager();
    }));
    registerShortcuts();
    workspaces_.watchDisplays();

    observers_.push_back(services_.layer.apps.onActivated([self](const platform::RunningApp& app) {
        if (self) self->noteFrontApp(app);
    }));
    // The observer tells of later activations, so the application already in front is noted by
    // hand. Without this there would be no target, and no hold for an ignored application, until
    // the next switch.
    noteFrontApp(services_.layer.apps.frontmost());
    checkOtherManagers();
    observers_.push_back(services_.layer.apps.onLaunched([self](const platform::RunningApp&) {
        if (self) self->checkOtherManagers();
    }));
    observers_.push_back(services_.layer.apps.onTerminated([self](const platform::RunningApp&) {
        if (self) self->checkOtherManagers();
    }));
    // Comes last because it may start the shelf. When the shelf reports a change, the shortcuts
    // are registered once more with its new running state.
    applySettings();
}

void FenroModel::stop() {
    // Pending changes are written before the shelf stops, and the count is updated after it, so
    // the count reflects a stopped shelf.
    saveBeforeQuit();
    if (services_.shelf->running()) services_.shelf->stop();
    shelf_.updateShelfCount();
}

bool FenroModel::reaskAccessAtLaunch() {
    if (!managerPresence_->lostSinceSeen()) return false;
    // This line goes to the system log only, not to the log book.
    wendrix::Log::write(context_->appId(), "fenro", "a window manager moved windows before and none does now: the check shown again at launch");
    // `clearAccessAgain` later lowers only `accessAgain_`; `accessAsked_` stays set. The return
    // value tells the caller whether the check was raised.
    accessAsked_ = true;
    accessAgain_ = true;
    Q_EMIT accessAgainChanged(true);
    return true;
}

void FenroModel::refreshSystemTiling() {
    const platform::ManagerTiling manager = services_.edgeTiling ? services_.edgeTiling->current() : platform::ManagerTiling{};
    SystemTiling tiling;
    if (pretendTiling_) {
        // The pretended value replaces `tiling` alone. `manager` and `flip` below still hold what
        // the service reports, or default values when there is no service.
        tiling = *pretendTiling_;
    } else {
        // A window manager's tiling has no key to hold for it, and an unreadable setting (or none
        // known, without `edgeTiling`) counts as off.
        tiling = SystemTiling{manager.sides.value_or(false), manager.top.value_or(false), false};
    }
    const platform::ManagerFlip flip = services_.edgeTiling ? services_.edgeTiling->flip() : platform::ManagerFlip{};
    // The three readings are compared and stored together, so a change in several of them sends
    // one signal and an unchanged reading sends none.
    if (tiling == systemTiling_ && manager == managerTiling_ && flip == managerFlip_) return;
    systemTiling_ = tiling;
    managerTiling_ = manager;
    managerFlip_ = flip;
    Q_EMIT systemTilingChanged();
}

bool FenroModel::openManagerSettings() { return services_.edgeTiling && services_.edgeTiling->openSettings(); }

TitleBar::System FenroModel::titleBarSystem() const {
    // With no service the action reads as `other`, which like `shade` has no counterpart here and
    // ends as `standard`.
    switch (services_.titleBarClick ? services_.titleBarClick->doubleClick() : platform::TitleBarAction::other) {
    case platform::TitleBarAction::maximize: return TitleBar::System::zoom;
    case platform::TitleBarAction::minimize: return TitleBar::System::minimize;
    case platform::TitleBarAction::nothing: return TitleBar::System::nothing;
    case platform::TitleBarAction::shade:
    case platform::TitleBarAction::other: break;
    }
    return TitleBar::System::standard;
}

void FenroModel::finishOnboarding(bool openAtLogin) {
    // Opening at login is touched only the first time through, since a missing flag also counts as
    // not onboarded. Running this again later leaves the user's login setting alone.
    if (context_->defaults().boolean(onboardedKey) != true && dialogs.system.loginStatus && dialogs.system.setLogin) {
        // Waiting for approval counts as on.
        const bool on = dialogs.system.loginStatus() != wendrix::LoginItem::Status::off;
        // The system is asked only for a real difference: with the item waiting for approval and
        // `openAtLogin` true, nothing is called. A failure is logged, and onboarding still counts
        // as finished.
        if (on != openAtLogin) {
            if (const auto error = dialogs.system.setLogin(openAtLogin)) log("open at login not set: " + error->message);
        }
    }
    context_->defaults().set(onboardedKey, wendrix::json::Json(true));
}

// Marks onboarding as done without looking at the login item, unlike `finishOnboarding`.
void FenroModel::dismissOnboarding() { context_->defaults().set(onboardedKey, wendrix::json::Json(true)); }

bool FenroModel::onboarded() { return context_->defaults().boolean(onboardedKey) == true; }

void FenroModel::clearAccessAgain() {
    if (!accessAgain_) return;
    accessAgain_ = false;
    Q_EMIT accessAgainChanged(false);
}

// A new window is offered in a fixed order: first to a workspace that claims it, then to a running
// shelf, and last to the new-window command. The first taker ends the matter, so a window a
// workspace has claimed is not moved again by the command.
void FenroModel::placeNewWindow(platform::WindowRef window, platform::Pid pid) {
    if (workspaces_.claimLateWindow(window, pid)) return;
    const AppWindow handle{window, pid};
    if (services_.shelf->running()) {
        // A window whose frame can't be read is not offered to the shelf and goes on to the checks
        // below.
        if (const auto frame = WindowMover::frame(services_.layer, handle); frame && services_.shelf->takesNewWindow(*frame)) {
            return;
        }
    }
    if (!settings_.triggers.newWindowsOn) return;
    if (onlyPids_ && !onlyPids_->contains(pid)) return;
    const bool normal = WindowMover::kind(services_.layer, window) == platform::WindowKind::normal;
    const auto appId = appIdOf(pid);
    // The view points into `appId`, so that string has to stay alive and unchanged for as long as
    // `id` is used.
    const std::optional<std::string_view> id = appId ? std::optional<std::string_view>(*appId) : std::nullopt;
    if (!NewWindows::accepts(normal, id, settings_, context_->appId())) return;
    if (pid == services_.layer.apps.ownPid()) return;
    const auto movable = WindowMover::movable(services_.layer, window, pid);
    if (!movable) return;
    // Nothing here waits for the outcome, hence the empty callback.
    commands_.apply(settings_.triggers.newWindowsCommand, *movable, std::nullopt, [](const CommandRuns::ApplyResult&) {});
}

void FenroModel::log(const std::string& text) {
    wendrix::Log::write(context_->appId(), "fenro", text);
    logBook_.append(text, services_.layer.clock.wall());
    Q_EMIT logBookChanged();
}

// Differs from `log` only in the level used for the system log; the log book gets the line either
// way.
void FenroModel::logDetail(const std::string& text) {
    wendrix::Log::debug(context_->appId(), "fenro", text);
    logBook_.append(text, services_.layer.clock.wall());
    Q_EMIT logBookChanged();
}

void FenroModel::noteFrontApp(const std::optional<platform::RunningApp>& app) {
    // Coming to this application's own windows keeps the previous target, so a command chosen
    // there still acts on the application the user came from. The ignored hold also stays as it
    // was.
    if (!app || app->pid == services_.layer.apps.ownPid()) return;
    const std::string name = app->name ? *app->name : app->appId ? *app->appId : "?";
    TargetApp target{name, app->appId, app->pid};
    if (target != targetApp_) {
        targetApp_ = std::move(target);
        Q_EMIT targetAppChanged();
    }
    const std::optional<std::string_view> id =
        app->appId ? std::optional<std::string_view>(*app->appId) : std::nullopt;
    // Set even when the target is the same, because the hold depends on the settings as well as on
    // the application.
    services_.hotKeys.hold(wendrix::HotKeys::ignored, !settings_.notIgnored(id));
}

// Works in two steps: the running identifiers are narrowed to known window managers, then each of
// those is looked up again for its display name. One without a name is left out of the list.
void FenroModel::checkOtherManagers() {
    const auto running = services_.layer.apps.running();
    std::vector<std::string> ids;
    for (const auto& app : running) {
        if (app.appId) ids.push_back(*app.appId);
    }
    std::vector<std::string> names;
    for (const auto& id : OtherManagers::running(ids)) {
        const auto it = std::find_if(running.begin(), running.end(),
                                     [&](const platform::RunningApp& app) { return app.appId == id; });
        if (it != running.end() && it->name) names.push_back(*it->name);
    }
    // An unchanged list stays quiet, so launches and ends of unrelated applications add no log
    // lines. When the last manager ends, the signal is still sent but nothing is logged.
    if (names == otherManagers_) return;
    otherManagers_ = names;
    Q_EMIT otherManagersChanged();
    if (names.empty()) return;
    std::string line = "other window managers running: ";
    for (std::size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "") + wendrix::Log::escaped(names[i]);
    log(line);
}

void FenroModel::readWindowManager() {
    auto name = services_.layer.windows.windowManagerName();
    if (name == windowManager_) return;
    windowManager_ = std::move(name);
    Q_EMIT windowManagerChanged();
    // Another window manager may hold other keys, so the shortcuts are asked for again and the
    // answer is stored under the new name.
    registerShortcuts();
}

// ---- shortcuts ----

void FenroModel::registerShortcuts() {
    QPointer<FenroModel> self(this);
    // Both handlers are in place before `set` is called, so an answer given during that call
    // already finds them.
    services_.hotKeys.onRefused = [self](const wendrix::HotKeys::Names& names) {
        if (self) self->shortcutsRefused(names);
    };
    services_.hotKeys.onPass = [self](const wendrix::HotKeys::Names& names) {
        if (self) self->shortcutsPassed(names);
    };
    auto bindings = settings_.bindings(services_.shelf->running());
    // Each name is read into its binding here, once: a press runs the binding it stands for.
    std::map<std::string, KeyBinding, std::less<>> pressed;
    for (const auto& entry : bindings) {
        if (auto binding = KeyBinding::parse(entry.first)) pressed.emplace(entry.first, std::move(*binding));
    }
    // The handler owns its own map of parsed bindings, so a press does not depend on settings
    // edited since the registration.
    services_.hotKeys.set(wendrix::HotKeys::Bindings(bindings.begin(), bindings.end()),
                          [self, pressed = std::move(pressed)](const std::string& name) {
                              const auto found = pressed.find(name);
                              if (self && found != pressed.end()) self->runBinding(found->second);
                          });
    // Kept for `registerChangedShortcuts` to compare with. The move has to come after `set`, which
    // still reads `bindings`.
    registered_ = std::move(bindings);
    updateConflicts();
    // Needed for a pause carried over from the last run: `setPaused` returns early when nothing
    // changes and would not apply it.
    services_.hotKeys.hold(wendrix::HotKeys::paused, paused_);
}

void FenroModel::registerChangedShortcuts() {
    // Most edits leave the keys alone, and comparing first avoids releasing and asking for them
    // all again. The conflicts are refreshed on both paths, as `registerShortcuts` does that
    // itself.
    if (settings_.bindings(services_.shelf->running()) != registered_) {
        registerShortcuts();
        return;
    }
    updateConflicts();
}

void FenroModel::updateConflicts() {
    auto conflicts = wendrix::ShortcutConflicts::find(settings_.commandShortcuts(), system_);
    if (conflicts != conflicts_) {
        conflicts_ = std::move(conflicts);
        Q_EMIT conflictsChanged();
    }
    YourConflicts yours;
    for (auto& [id, conflict] : settings_.conflicts(system_)) {
        // Identifiers that read as a built-in `Command` are covered by `conflicts_` above, so only
        // the others are kept here. Each of the two lists signals for itself.
        if (!Command::fromRaw(id)) yours.emplace(id, std::move(conflict));
    }
    if (yours != yourConflicts_) {
        yourConflicts_ = std::move(yours);
        Q_EMIT yourConflictsChanged();
    }
}

void FenroModel::shortcutsRefused(const std::set<std::string>& names) {
    std::string line = "shortcuts not registered: ";
    bool first = true;
    for (const auto& name : names) {
        if (!first) line += ",";
        line += name;
        first = false;
    }
    log(line);
}

void FenroModel::shortcutsPassed(const std::set<std::string>& refused) {
    const auto bindings = settings_.bindings(services_.shelf->running());
    std::map<std::string, wendrix::Shortcut> asked(bindings.begin(), bindings.end());
    TakenKeys taken = TakenKeys::of(asked, refused, windowManager_);
    // A pass that repeats the last one in what was asked, what was refused and who holds the keys
    // ends here, without a signal or a log line.
    if (asked == passAsked_ && refused == passRefused_ && taken == takenKeys_) return;
    passAsked_ = std::move(asked);
    passRefused_ = refused;
    // Compared before the move below overwrites the old value. The signal goes out even if only
    // the asked or refused keys changed, since `shelfTakenKeys` is worked out from them, but the
    // log gets a line only when the taken keys differ.
    const bool news = taken != takenKeys_;
    takenKeys_ = std::move(taken);
    Q_EMIT takenKeysChanged();
    if (!news) return;
    for (const TakenKeys::Share& share : takenKeys_.shares) {
        std::string keys;
        if (share.wholeKey) keys = share.wholeKey->text();
        for (const wendrix::Shortcut& combo : share.combos) keys += (keys.empty() ? "" : ", ") + combo.displayText();
        log("keys held by " + (share.manager ? wendrix::Log::escaped(*share.manager) : std::string("another program")) + ": " +
            keys);
    }
}

// Worked out from the last stored pass, not from the current settings, so it matches what was
// really asked for.
TakenKeys FenroModel::shelfTakenKeys() const { return TakenKeys::of(passAsked_, passRefused_, windowManager_, "shelf."); }

void FenroModel::applySettings() {
    // Read before `follow`, which may start or stop the shelf; only a change from running to
    // stopped is logged.
    const bool wasRunning = services_.shelf->running();
    if (services_.shelf->follow(settings_)) {
        if (wasRunning && !services_.shelf->running()) log("shelf off");
        registerShortcuts();
    }
    shelf_.updateShelfCount();
}

void FenroModel::setPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    Q_EMIT pausedChanged(on);
    // Stored for the next launch. A stored false and a missing value read the same there.
    context_->defaults().set(pausedKey, wendrix::json::Json(on));
    services_.hotKeys.hold(wendrix::HotKeys::paused, on);
    log(on ? "shortcuts paused" : "shortcuts back on");
}

void FenroModel::runBinding(const KeyBinding& binding, Intent::From from, Intent::Done done) {
    const std::string name = binding.name();
    platform::StallWatch::Doing doing(name);
    // Turns each kind of binding target into its intent. `std::visit` needs an overload for each
    // alternative, so a new kind of target won't compile until it is handled here. A shelf command
    // from a key names no display.
    struct What {
        Intent::What operator()(Command command) const { return command; }
        Intent::What operator()(ShelfCommand command) const { return Intent::Shelf{command, std::nullopt}; }
        Intent::What operator()(const KeyBinding::LayoutOfYours& layout) const { return Intent::LayoutOfYours{layout.id}; }
        Intent::What operator()(const KeyBinding::WorkspaceRun& workspace) const { return Intent::Workspace{workspace.id}; }
    };
    run(Intent{std::visit(What{}, binding.target), keysWindow(), from}, std::move(done));
}

// Gives only the place to look; no window is looked up here.
Intent::On FenroModel::keysWindow() const {
    if (settings_.pointer.shortcutsUnderPointer) return Intent::UnderPointer{};
    return Intent::Front{};
}

void FenroModel::run(const Intent& intent, Intent::Done done) {
    // An empty callback is replaced with one that does nothing, so what follows can call it
    // without a test.
    if (!done) done = [](const Intent::Outcome&) {};
    if (const auto* shelf = std::get_if<Intent::Shelf>(&intent.what)) {
        shelf_.runShelfCommand(shelf->command, shelf->display, std::move(done));
    } else if (const auto* workspace = std::get_if<Intent::Workspace>(&intent.what)) {
        (void)workspaces_.runWorkspace(workspace->id, std::move(done));
    } else {
        // Plain commands and the user's own layouts need the window and the origin, so they get
        // the whole intent; the two branches above pass on only what their part takes.
        commands_.run(intent, std::move(done));
    }
}

// ---- small helpers ----

std::vector<Display> FenroModel::displays() { return Screens::displays(services_.screens); }

Desk FenroModel::currentDesk() { return desk(displays()); }

std::vector<FenroModel::NamedScreen> FenroModel::namedScreens() {
    std::vector<NamedScreen> out;
    for (const auto& s : services_.screens.screens())
        out.push_back({s.name, Display{s.frame, s.visibleFrame, s.topInset > 0}, Screens::displayIdentifier(s)});
    return out;
}

Desk FenroModel::desk(std::vector<Display> displays) {
    Desk d;
    d.displays = std::move(displays);
    // The pointer only ever picks one display among several, and only where the options say so:
    // it is not asked for otherwise (on X11 each ask waits for the server).
    if (settings_.layout.pointerPicksDisplay && d.displays.size() > 1) d.pointer = Screens::pointer(services_.screens);
    return d;
}

void FenroModel::beep() { services_.system.beep(); }

// Taken from the monotonic clock, so differences between two readings are not upset when the
// system time is set. The log book uses the wall clock instead.
double FenroModel::now() { return services_.layer.clock.monotonic().count(); }

// Gives nothing both for a process that isn't running and for an application without an
// identifier.
std::optional<std::string> FenroModel::appIdOf(platform::Pid pid) {
    const auto app = services_.layer.apps.runningApplication(pid);
    return app ? app->appId : std::nullopt;
}

std::string FenroModel::appName(platform::Pid pid, const std::optional<std::string>& appId) {
    const auto app = services_.layer.apps.runningApplication(pid);
    if (app && app->name) return *app->name;
    // Reached when the application has ended or has no name: the caller's identifier stands in, or
    // an empty text when there is none.
    return appId.value_or("");
}

bool FenroModel::targetIgnored() const { return targetApp_ && !settings_.notIgnored(optionalView(targetApp_->appId)); }

bool FenroModel::targetIgnoredEntirely() const {
    return targetApp_ && !settings_.notIgnoredEntirely(optionalView(targetApp_->appId));
}

// The general form of the two checks above, for a test the caller supplies. The test returns true
// for an application that passes, and with no target nothing fails.
bool FenroModel::targetFailsTest(
    const std::function<bool(const FenroSettings&, std::optional<std::string_view>)>& test) const {
    return targetApp_ && !test(settings_, optionalView(targetApp_->appId));
}

bool FenroModel::shortcutsUnderPointer() const { return settings_.pointer.shortcutsUnderPointer; }

// The constructor installs this as the `underPointer` hook when none was set. A pointer that can't
// be read gives no window.
std::optional<WindowMover::Under> FenroModel::defaultUnderPointer() {
    const auto point = Screens::pointer(services_.screens);
    if (!point) return std::nullopt;
    return WindowMover::under(services_.layer, *point);
}

} // namespace fenro
