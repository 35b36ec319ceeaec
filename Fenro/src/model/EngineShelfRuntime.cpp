/*
 * Keeps one shelf engine running while the settings list at least one display for it. Following
 * the settings starts or ends the engine and brings its displays in line with the list; commands
 * and questions are then passed to it. A null engine means the shelf is off, and the questions
 * answer with nothing. What the engine reports goes back through hooks to the model's shelf
 * control and to the overlays. The session writer and the count of refusals belong to the runtime
 * and so carry over from one engine to the next.
 */
#include "fenro/controller/model/EngineShelfRuntime.h"

#include "fenro/controller/shelf/ShelfOverlays.h"
#include "fenro/layouts/Layout.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/windows/WindowMover.h"

#include <algorithm>

namespace fenro {

namespace {

// Without an animation clock a glide has no screen to follow and ends at once.
class NoDisplayLink final : public platform::DisplayLink {
public:
    std::optional<platform::Subscription> start(std::function<void()>) override { return std::nullopt; }
};

// Lives at file scope because the engine is given this object to use after the call that starts it
// has returned.
NoDisplayLink noDisplayLink;

} // namespace

EngineShelfRuntime::EngineShelfRuntime(FenroModel& model) : model_(model) {}

EngineShelfRuntime::~EngineShelfRuntime() = default;

// Works without a running engine, through a port made for the purpose. No session file means
// nothing to put back and gives 0; the error_code form makes a failed file check count the same
// way instead of throwing.
int EngineShelfRuntime::putBackAfterUncleanEnd() {
    const auto file = model_.shelfControl().shelfSessionFile();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return 0;
    const auto port = model_.shelfControl().newShelfPort();
    return ShelfEngine::recoverSession(*port, file, model_.shelfControl().shelfScreens().desk.displays);
}

ShelfEngine& EngineShelfRuntime::startShelf() {
    const auto& services = model_.services();
    FenroModel* model = &model_;
    engine_ = std::make_unique<ShelfEngine>(
        model_.shelfControl().newShelfPort(), [model] { return model->settings(); }, [model] { return model->shelfControl().shelfScreens(); },
        model_.shelfControl().shelfSessionFile(),
        ShelfEngine::Services{services.layer.clock, services.queue, services.displayLink ? *services.displayLink : noDisplayLink,
                              services.layer.apps, services.system},
        model_.hooks.makeShelfWatchdog ? model_.hooks.makeShelfWatchdog() : nullptr);
    ShelfEngine* engine = engine_.get();
    // The first engine's writer is kept and given to each later one, so engines started one after
    // another share a single session writer.
    if (sessionWriter_) engine->adoptSessionWriter(sessionWriter_);
    else sessionWriter_ = engine->sessionWriter();
    // The engine is this runtime's, and the runtime the controller's: the hooks die with the
    // engine, so they hold both plainly.
    engine->note = [this, model](const ShelfNote& note) {
        // runLayoutCommand compares this count before and after a command to learn whether the
        // shelf refused it.
        if (note.as<ShelfNote::HasShelf>()) ++refusals_;
        model->shelfControl().shelfNote(note);
    };
    engine->buttonsDown = [model] { return model->hooks.buttonsDown ? model->hooks.buttonsDown() : false; };
    engine->changed = [model] { model->shelfControl().shelfEventDone(); };
    engine->cannotGoOn = [model] { model->shelfControl().shelfCannotGoOn(); };
    engine->onLayout = [model, engine] {
        // The overlays are looked up on each call, not captured, so setting or clearing the hook
        // after the start takes effect.
        if (ShelfOverlays* overlays = model->hooks.shelfOverlays)
            overlays->layout(engine, model->settings().shelf, model->shelfControl().shelfScreens());
    };
    engine->onGlide = [model, engine](bool on) {
        if (ShelfOverlays* overlays = model->hooks.shelfOverlays) overlays->gliding(on, engine, model->shelfControl().shelfScreens());
    };
    engine->onMap = [model](const std::string& display) {
        if (ShelfOverlays* overlays = model->hooks.shelfOverlays) overlays->toggleMap(display);
    };
    engine->onDropMark = [model](std::optional<wendrix::Rect> frame) {
        ShelfOverlays* overlays = model->hooks.shelfOverlays;
        if (!overlays) return;
        const bool reduceMotion = model->systemServices().reduceMotion();
        if (frame) overlays->showDropMark(*frame, reduceMotion);
        else overlays->hideDropMark(reduceMotion);
    };
    // A display the settings list that connects after the shelf started gets its shelf then (in
    // KWin's session the screens are known only once its script runs).
    screensWatch_ = services.screens.onScreensChanged([this] {
        // The screen watch belongs to the runtime, so the engine is tested before the settings are
        // followed again.
        if (engine_) follow(model_.settings());
    });
    model_.shelfStartedOrEnded();
    model_.log("shelf on");
    return *engine;
}

// Returns true only when the engine was started or ended, not when displays merely changed. With A
// and B listed, A connected, and shelves on A and C, C is stopped, A is left as it is and B waits
// until it is connected; the result is false.
bool EngineShelfRuntime::follow(const FenroSettings& settings) {
    const auto& listed = settings.shelf.displays;
    if (listed.empty()) {
        if (!engine_) return false;
        end();
        return true;
    }
    const bool started = !engine_;
    if (started) startShelf();
    ShelfEngine& engine = *engine_;
    // The names are collected first because a Stop can change the very sets the loop walks
    // through.
    std::vector<std::string> gone;
    for (const auto& [display, set] : engine.state().sets)
        if (!settings.shelf.includesDisplay(display)) gone.push_back(display);
    for (const auto& display : gone) engine.send(ShelfEvent::Stop{display});
    // A listed display that is not connected keeps the shelf it has and gets none it has not.
    const auto connected = model_.shelfControl().shelfScreens().identifiers;
    for (const auto& display : listed) {
        if (std::find(connected.begin(), connected.end(), display) == connected.end()) continue;
        // The engine is tested on each round, since its hooks lead back into the model and an
        // earlier start may have ended it.
        if (engine_ && !engine_->state().sets.contains(display)) engine_->startOnDisplay(display);
    }
    return started;
}

void EngineShelfRuntime::stop() {
    if (engine_) end();
}

// Needs a running engine; both callers test for one. The screen watch goes first so that a screen
// change cannot follow the settings during the teardown, and the engine stops before it is
// destroyed. The model is told only when the engine is gone, so its questions then find the shelf
// off.
void EngineShelfRuntime::end() {
    screensWatch_.cancel();
    engine_->stop();
    engine_.reset();
    if (ShelfOverlays* overlays = model_.hooks.shelfOverlays) overlays->hideAll();
    model_.shelfStartedOrEnded();
    model_.shelfControl().updateShelfCount();
}

std::optional<int> EngineShelfRuntime::findShelfWindow(platform::Pid pid, const wendrix::Rect& frame) {
    if (!engine_) return std::nullopt;
    return engine_->findShelfWindow(pid, frame);
}

// Tells three results apart. If the engine takes the command and the refusal count goes from 4 to
// 5 meanwhile, the result is refused; if it stays at 4, yes. A command the engine does not take
// gives no.
ShelfRuntime::Took EngineShelfRuntime::runLayoutCommand(Command command, int key) {
    if (!engine_) return Took::no;
    // The shelf refuses a command it takes with its note, told while it takes it.
    const std::size_t before = refusals_;
    if (!engine_->runLayoutCommand(command, key)) return Took::no;
    return refusals_ == before ? Took::yes : Took::refused;
}

void EngineShelfRuntime::runShelfCommand(ShelfCommand command, std::optional<std::string> display) {
    if (!display) display = model_.shelfControl().shelfDisplay();
    if (!display) return;
    // Toggling edits the settings and sends the engine nothing, so it also works while the shelf
    // is off. Other commands need an engine with a shelf on the display.
    if (command == ShelfCommand::toggleShelf) {
        model_.edits().setShelfDisplay(*display, !model_.settings().shelf.includesDisplay(*display));
        return;
    }
    if (!engine_ || !engine_->state().sets.contains(*display)) return;
    std::optional<int> window = engine_->port().frontWindowKey();
    if (model_.settings().pointer.shortcutsUnderPointer && model_.hooks.underPointer) {
        if (const auto under = model_.hooks.underPointer()) {
            if (const auto* other = std::get_if<WindowMover::Under::Other>(&under->value)) {
                if (const auto frame = WindowMover::frame(model_.services().layer, other->window)) {
                    if (const auto key = engine_->findShelfWindow(other->window.pid, *frame)) {
                        // The window under the pointer is focused before the command is sent, so
                        // the shelf's focus agrees with the window the command names. If the shelf
                        // does not hold that window, the front one stays the choice.
                        engine_->send(ShelfEvent::Focused{*key});
                        window = key;
                    }
                }
            }
        }
    }
    // Sending the focus event runs hooks that may have ended the engine.
    if (!engine_) return;
    engine_->send(ShelfEvent::Command{command, *display, window});
}

// A new window is the shelf's when no hold keeps the shelf still and the display holding its
// frame has a shelf; the engine's port takes it from there.
bool EngineShelfRuntime::takesNewWindow(const wendrix::Rect& frame) {
    if (!engine_ || !engine_->holds.empty()) return false;
    const DisplaySnapshot snapshot = model_.shelfControl().shelfScreens();
    const auto index = Layout::displayIndex(snapshot.desk.displays, frame);
    // The index comes from the desk's displays but is used on the identifiers, so it is checked
    // against the length of that list too.
    if (!index || *index >= snapshot.identifiers.size()) return false;
    return engine_->state().sets.contains(snapshot.identifiers[*index]);
}

std::set<std::string> EngineShelfRuntime::displaysWithShelf() const {
    std::set<std::string> out;
    if (!engine_) return out;
    for (const auto& [display, set] : engine_->state().sets) out.insert(display);
    return out;
}

// No value means the display has no shelf, while an empty list means a shelf without windows. A
// key with no stored info keeps its place in the order, with its application left out.
std::optional<std::vector<ShelfPlans::Offered>> EngineShelfRuntime::activeShelf(const std::string& display) const {
    if (!engine_) return std::nullopt;
    const auto set = engine_->state().sets.find(display);
    if (set == engine_->state().sets.end()) return std::nullopt;
    std::vector<ShelfPlans::Offered> out;
    for (int key : set->second.current().keys()) {
        const auto info = engine_->state().info.find(key);
        out.emplace_back(key, info != engine_->state().info.end() ? info->second.app : std::nullopt);
    }
    return out;
}

// With the shelf off the plan is dropped; it is not kept for a later start.
void EngineShelfRuntime::arrange(const std::string& display, const ShelfPlan& plan) {
    if (engine_) engine_->send(ShelfEvent::Arrange{display, plan});
}

std::optional<ShelfPlan> EngineShelfRuntime::shelfPlan(const std::string& display, std::optional<int> number) const {
    if (!engine_) return std::nullopt;
    return engine_->shelfPlan(display, number);
}

} // namespace fenro
