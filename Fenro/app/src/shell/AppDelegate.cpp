#include "fenro/app/shell/AppDelegate.h"

#include "fenro/app/services/URLQuestion.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "wendrix/basics/Url.h"
#include "wendrix/identity/ResourceBundle.h"
#include "wendrix/texts/Formatting.h"
#include "platform/qt/QtText.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace fenro {

using platform::qt::qstr;

// Objects that follow the controller but whose code comes later. Each one is made here, wired in
// the step named beside it, and otherwise left alone:
//   URL alert (URLQuestion) ............... installHooks: askURL
//   onboarding and the other windows
//     (AppWindows, through makeWindows) ... installHooks: needsAccess; didFinishLaunching: the
//                                           onboarding step; reopen and openSettings: the
//                                           settings window
//   new-window watch (NewWindowWatch) ..... subscribe: triggerWatch (with the workspace observers)

AppDelegate::AppDelegate(ControllerMaker makeController, std::optional<Desktop> desktop)
    : AppDelegate(std::move(makeController), desktop, Overlays{}) {}

AppDelegate::AppDelegate(ControllerMaker makeController, std::optional<Desktop> desktop, Overlays overlays)
    : AppDelegate(std::move(makeController), desktop, overlays, Runtimes{}) {}

AppDelegate::AppDelegate(ControllerMaker makeController, std::optional<Desktop> desktop, Overlays overlays,
                         Runtimes runtimes)
    : makeController_(std::move(makeController)), desktop_(desktop), overlays_(overlays), runtimes_(runtimes) {
    wendrix::Formatting::setLocale(formattingLocale(wendrix::ResourceBundle::currentLocale()));
    if (desktop_) newWindows_ = std::make_unique<NewWindowWatch>(desktop_->windows, desktop_->queue);
}

AppDelegate::~AppDelegate() = default;

std::string AppDelegate::formattingLocale(std::string_view current) {
    // The encoding and modifiers say nothing about formatting.
    current = current.substr(0, std::min(current.find('.'), current.find('@')));
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= current.size();) {
        const std::size_t end = std::min(current.find('_', start), current.size());
        parts.push_back(current.substr(start, end - start));
        start = end + 1;
    }
    // The C and POSIX locales are no choice of the user's: the kit's own stays.
    if (current.empty() || current == "C" || current == "POSIX" || parts.back() == "POSIX") return "en_US";
    std::string locale = "en";
    for (std::size_t i = 1; i < parts.size(); ++i) locale += "_" + std::string(parts[i]);
    return locale;
}

AppController& AppDelegate::model() {
    if (!model_) model_ = makeController_();
    return *model_;
}

void AppDelegate::didFinishLaunching() {
    if (launched_) return;
    installHooks();
    model().start();
    launched_ = true;
    subscribe();
    if (!desktop_ || !desktop_->whenManagerKnown) return becomeReady();
    // In Plasma's Wayland session the desktop says no window manager runs until KWin's script
    // has first reported: neither the guide nor a command of the start goes by that.
    std::weak_ptr<AppDelegate*> weak = self_;
    answerBound_ = desktop_->queue.after(managerAnswerBound, [weak] {
        const auto self = weak.lock();
        if (!self || (*self)->ready_) return;
        (*self)->answerBound_.reset();
        (*self)->model().log("the desktop did not say within " + std::to_string(static_cast<int>(managerAnswerBound)) +
                             " s whether a window manager runs: the start goes on without its answer");
        (*self)->becomeReady();
    });
    desktop_->whenManagerKnown([weak] {
        if (const auto self = weak.lock()) (*self)->becomeReady();
    });
}

void AppDelegate::becomeReady() {
    if (ready_) return;
    ready_ = true;
    if (answerBound_) desktop_->queue.cancel(*answerBound_);
    answerBound_.reset();
    // A start that carries a command acts on the window in front before the guide shows, and the
    // guide then leaves it the keyboard.
    const bool carriesCommand = startCarriesCommand || !pendingURLs_.empty();
    auto pending = std::exchange(pendingURLs_, {});
    for (const auto& [text, sender] : pending) handleAddress(text, sender);
    if (onReady) onReady();
    if (!model().onboarded()) showOnboarding(0, !carriesCommand);
    else if (model().reaskAccessAtLaunch()) showOnboarding(1, !carriesCommand);
    // The settings window's first opening made ahead, once the start's own work is done.
    prepareWindowsWhenIdle(prepareWindowsAfter);
}

void AppDelegate::prepareWindowsWhenIdle(double after) {
    if (!desktop_) return;
    commandLanded_ = false;
    desktop_->queue.after(after, [weak = std::weak_ptr<AppDelegate*>(self_)] {
        const auto self = weak.lock();
        if (!self) return;
        AppDelegate& delegate = **self;
        // A command landed meanwhile: the user is at work, and the making would hold up the next.
        if (delegate.commandLanded_) return delegate.prepareWindowsWhenIdle(prepareWindowsQuiet);
        if (AppWindowsPort* w = delegate.windows())
            w->prepareSettings([weak = std::weak_ptr<AppDelegate*>(self)] {
                if (const auto held = weak.lock()) (*held)->openAccess();
            });
    });
}

void AppDelegate::installHooks() {
    // The controller's user-interface hooks: toggleSheet, note, snapped, askURL, needsAccess.
    // Until their views exist the controller keeps its own defaults for the others (no
    // onboarding).
    if (desktop_ && desktop_->own && desktop_->keys && model().sheetController()) {
        sheet_ = std::make_unique<ShortcutSheetPanel>(ShortcutSheetPanel::Desktop{desktop_->apps, *desktop_->own, *desktop_->keys});
        model().installToggleSheet([this] {
            if (SheetController* controller = model().sheetController()) sheet_->toggle(*controller);
        });
    }
    model().installAskURL(askURL ? askURL : AppController::AskURL([this](const std::string& message, const std::string& informative) {
        return URLQuestion::ask(qstr(model().productName()), qstr(message),
                                qstr(informative));
    }));
    AppController::NoteHook note;
    if (ToastPort* toast = overlays_.toast) {
        note = [this, toast](const std::string& text, const std::string& symbol, const wendrix::Rect& frame) {
            commandLanded_ = true;
            AppController& m = model();
            toast->show(text, symbol, m.accent(), m.reduceMotion(), frame);
        };
    }
    AppController::SnappedHook snapped;
    if (OutlinePort* outline = overlays_.outline) {
        snapped = [this, outline](const wendrix::Rect& frame) {
            commandLanded_ = true;
            AppController& m = model();
            outline->show(frame, m.dragLook(), m.accent(), m.reduceMotion());
        };
    }
    model().installOverlayHooks(std::move(note), std::move(snapped));
    model().installNeedsAccess([this] { openAccess(); });
}

AppWindowsPort* AppDelegate::windows() {
    if (!windows_ && makeWindows) windows_ = makeWindows();
    return windows_.get();
}

void AppDelegate::showOnboarding(int step, bool takesKeyboard) {
    if (AppWindowsPort* w = windows())
        w->showOnboarding(
            step, [this](bool openAtLogin) { model().finishOnboarding(openAtLogin); }, [this] { model().dismissOnboarding(); },
            takesKeyboard);
}

void AppDelegate::openAccess() {
    model().clearAccessAgain();
    showOnboarding(1);
}

void AppDelegate::openSettings() {
    if (AppWindowsPort* w = windows()) w->openSettings(std::nullopt, [this] { openAccess(); });
}

void AppDelegate::subscribe() {
    // Each delivery passes a duplicate filter, so receivers see changes only.
    iconWatch_ = model().watchShowIcon([this](bool show) {
        if (show == showIcon_) return;
        showIcon_ = show;
        publish();
    });
    pauseWatch_ = model().watchPaused([this](bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        publish();
    });
    countWatch_ = model().watchShelfCount([this](std::optional<ShelfCount> count) {
        if (count == shelfCount_) return;
        shelfCount_ = count;
        publish();
    });
    if (StackListPort* stacks = runtimes_.stacks) {
        stackWatch_ = model().watchStackList([this, stacks](bool on) {
            if (stackApplied_ == on) return;
            stackApplied_ = on;
            stacks->setEnabled(on);
        });
    }
    if (newWindows_) newWindows_->onWindow = [this](const AppWindow& window) { newWindow(window); };
    // The trigger settings and whether a workspace waits, as one value: applied once both are
    // known, then on every change of either.
    triggerWatch_ = model().watchTriggers([this](const Triggers& triggers) {
        triggers_ = triggers;
        triggersOrWaitingChanged();
    });
    waitWatch_ = model().watchWaiting([this](bool waiting) {
        waiting_ = waiting;
        triggersOrWaitingChanged();
    });
    dragWatch_ = model().watchDrag([this](const DragSettings& drag) {
        const std::pair<bool, bool> now{drag.on, drag.on && drag.topEdgeGuard};
        if (dragApplied_ == now) return;
        dragApplied_ = now;
        applyDrag(now.first, now.second);
    });
    if (PointerPort* pointer = runtimes_.pointer) {
        model().installCancelPointer([pointer] { pointer->cancel(); });
        pointerWatch_ = model().watchPointer([this](const PointerSettings& settings) {
            pointerSettings_ = settings;
            pointerOrPausedChanged();
        });
        pointerPauseWatch_ = model().watchPaused([this](bool paused) {
            pointerPaused_ = paused;
            pointerOrPausedChanged();
        });
    }
    if (runtimes_.shelfInput) {
        shelfWatch_ = model().watchShelf([this](bool runs) {
            shelfRuns_ = runs;
            shelfOrPausedChanged();
        });
        shelfPauseWatch_ = model().watchPaused([this](bool paused) {
            shelfPaused_ = paused;
            shelfOrPausedChanged();
        });
    }
}

void AppDelegate::shelfOrPausedChanged() {
    if (!shelfRuns_ || !shelfPaused_) return;
    const bool on = *shelfRuns_ && !*shelfPaused_;
    if (shelfInputApplied_ == on) return;
    shelfInputApplied_ = on;
    runtimes_.shelfInput->setEnabled(on);
}

void AppDelegate::pointerOrPausedChanged() {
    if (!pointerSettings_ || !pointerPaused_) return;
    std::pair<PointerSettings, bool> now{*pointerSettings_, *pointerPaused_};
    if (pointerApplied_ == now) return;
    pointerApplied_ = now;
    runtimes_.pointer->update(now.first, now.second);
}

void AppDelegate::applyDrag(bool on, bool guard) {
    DragPort* drags = runtimes_.drags;
    if (!drags) return;
    drags->setEnabled(on);
    if (!drags->setGuard(guard)) model().log("drag guard tap not created");
}

void AppDelegate::triggersOrWaitingChanged() {
    if (!triggers_ || !waiting_) return;
    std::pair<Triggers, bool> now{*triggers_, *waiting_};
    if (applied_ == now) return;
    applied_ = now;
    applyTriggers(now.first, now.second);
}

// The click tap follows the bindings on every change. While only a workspace waits, the
// applications already running are not watched: only those launched from then on.
void AppDelegate::applyTriggers(const Triggers& triggers, bool waiting) {
    if (ClickPort* clicks = runtimes_.clicks) {
        const bool zoomButtons = desktop_ && desktop_->windows.windowsHaveZoomButtons();
        if (!clicks->setEnabled(triggers.needsClickTap(zoomButtons))) model().log("click tap not created");
    }
    if (!newWindows_) return;
    NewWindowWatch& watch = *newWindows_;
    platform::Applications& apps = desktop_->apps;
    if (triggers.newWindowsOn) {
        for (const auto& app : apps.running())
            if (app.regular && app.pid != apps.ownPid()) watch.watch(app.pid, watchTries);
    }
    if (triggers.newWindowsOn || waiting) {
        if (appWatch_.empty()) {
            appWatch_.push_back(apps.onLaunched([this](const platform::RunningApp& app) {
                if (app.regular) newWindows_->watch(app.pid, watchTries);
            }));
            appWatch_.push_back(apps.onTerminated([this](const platform::RunningApp& app) { newWindows_->unwatch(app.pid); }));
        }
        return;
    }
    watch.unwatchAll();
    appWatch_.clear();
}

// Each new window is placed on its own, a moment later.
void AppDelegate::newWindow(const AppWindow& window) {
    std::weak_ptr<AppDelegate*> weak = self_;
    desktop_->queue.after(newWindowDelay, [weak, window] {
        if (const auto self = weak.lock()) (*self)->model().placeNewWindow(window.ref, window.pid);
    });
}

void AppDelegate::didBecomeActive() {
    if (launched_) model().becameActive();
}

void AppDelegate::reopen() {
    AppWindowsPort* w = windows();
    if (!w) return;
    std::optional<SettingsRoot::Tab> tab;
    if (!showIcon_) tab = SettingsRoot::Tab::general;
    w->openSettings(tab, [this] { openAccess(); });
}

void AppDelegate::willTerminate() {
    if (model_) model_->stop();
}

void AppDelegate::openAddress(std::string text, std::optional<std::int32_t> sender) {
    if (!ready_) {
        pendingURLs_.emplace_back(std::move(text), sender);
        return;
    }
    handleAddress(text, sender);
}

void AppDelegate::handleAddress(const std::string& text, std::optional<std::int32_t> sender) {
    if (!wendrix::Url::parse(text)) return;
    // The sender of an address is not knowable here, so no application is ever found for it.
    model().log("url sender pid " + (sender ? std::to_string(*sender) : std::string("none")) + ", app none");
    model().handle(text, std::nullopt, std::nullopt);
}

void AppDelegate::publish() {
    if (onPublishedChange) onPublishedChange();
}

} // namespace fenro
