/*
 * Stands in for the controller in tests of the shell. Commands are written to one list of strings,
 * hooks are kept in public members for a test to call, and state is held in plain fields. A
 * watcher gets the current value as it subscribes and later ones when a publish method stores and
 * sends them.
 */
#pragma once

#include "fenro/app/ports/AppController.h"

#include <memory>
#include <string>
#include <vector>

namespace fenro::testing {

// Records what the shell asks of the controller and publishes values the test sets.
class FakeController final : public AppController {
public:
    // One list for all kinds of call, so tests can check order across them. Tests compare these
    // strings exactly, so a changed wording breaks them. Subscribing and installing hooks leave no
    // entry.
    std::vector<std::string> calls; // "start", "stop", "log: …", "paused true", "handle …"

    std::string productName() const override { return "Fenro"; }
    void start() override { calls.push_back("start"); }
    void stop() override { calls.push_back("stop"); }
    void log(std::string_view line) override { calls.push_back("log: " + std::string(line)); }
    // Acts as well as records: the paused watchers have run with the new value by the time this
    // returns.
    void setPaused(bool paused) override {
        calls.push_back(paused ? "paused true" : "paused false");
        publishPaused(paused);
    }
    // Records only. The showIcon field and its watchers stay as they are until a test calls
    // publishShowIcon.
    void setShowIcon(bool show) override { calls.push_back(show ? "showIcon true" : "showIcon false"); }
    // Only the address is recorded; the two optional arguments are dropped.
    void handle(const std::string& address, std::optional<std::string>, std::optional<std::string>) override {
        calls.push_back("handle " + address);
    }
    void installAskURL(AskURL ask) override { askURL = std::move(ask); }
    void becameActive() override { calls.push_back("active"); }
    AskURL askURL;

    platform::Subscription watchShowIcon(std::function<void(bool)> r) override { return watch(icon, showIcon, std::move(r)); }
    platform::Subscription watchPaused(std::function<void(bool)> r) override { return watch(pause, paused, std::move(r)); }
    platform::Subscription watchShelfCount(std::function<void(std::optional<ShelfCount>)> r) override {
        return watch(count, shelfCount, std::move(r));
    }
    platform::Subscription watchTriggers(std::function<void(const Triggers&)> r) override {
        // The lists hold receivers that take their value by copy, so one that takes a const
        // reference is wrapped to match the type watch deduces from the list.
        return watch(trigger, triggers, std::function<void(Triggers)>(std::move(r)));
    }
    platform::Subscription watchDrag(std::function<void(const DragSettings&)> r) override {
        return watch(dragWatch, drag, std::function<void(DragSettings)>(std::move(r)));
    }
    platform::Subscription watchWaiting(std::function<void(bool)> r) override { return watch(wait, waiting, std::move(r)); }
    platform::Subscription watchPointer(std::function<void(const PointerSettings&)> r) override {
        return watch(pointerWatch, pointer, std::function<void(PointerSettings)>(std::move(r)));
    }
    platform::Subscription watchStackList(std::function<void(bool)> r) override { return watch(stack, stackList, std::move(r)); }
    platform::Subscription watchShelf(std::function<void(bool)> r) override { return watch(shelfWatch, shelf, std::move(r)); }
    void installCancelPointer(std::function<void()> hook) override { cancelPointer = std::move(hook); }
    std::function<void()> cancelPointer;
    // Window id first, then pid: window 5 of process 812 gives "place 5 812".
    void placeNewWindow(platform::WindowRef window, platform::Pid pid) override {
        calls.push_back("place " + std::to_string(window.id) + " " + std::to_string(pid));
    }

    void installOverlayHooks(NoteHook n, SnappedHook s) override {
        note = std::move(n);
        snapped = std::move(s);
    }
    wendrix::AccentPair accent() const override { return wendrix::AccentPair::fenro(); }
    bool reduceMotion() override { return reduceMotionNow; }
    DragLook dragLook() const override { return look; }
    bool onboarded() override { return onboardedNow; }
    bool reaskAccessAtLaunch() override { return reaskNow; }
    void installNeedsAccess(std::function<void()> hook) override { needsAccess = std::move(hook); }
    void clearAccessAgain() override { calls.push_back("clear accessAgain"); }
    // Leaves onboardedNow alone; a test that needs the new answer sets it itself.
    void finishOnboarding(bool openAtLogin) override {
        calls.push_back(openAtLogin ? "finishOnboarding true" : "finishOnboarding false");
    }
    void dismissOnboarding() override { calls.push_back("dismissOnboarding"); }
    bool onboardedNow = true;
    bool reaskNow = false;
    std::function<void()> needsAccess;
    void installToggleSheet(std::function<void()> toggle) override { toggleSheet = std::move(toggle); }
    // The fake doesn't own the sheet controller, so the test must keep it alive while it is in
    // use.
    SheetController* sheetController() override { return sheet; }
    std::function<void()> toggleSheet;
    // What the shortcut sheet is given; none: no sheet is made.
    SheetController* sheet = nullptr;

    // The hooks the shell installed; empty ones show nothing.
    NoteHook note;
    SnappedHook snapped;
    bool reduceMotionNow = false;
    DragLook look;

    // Publishes a value to the live watchers (every value, duplicates too: filtering is theirs).
    void publishShowIcon(bool v) { send(icon, showIcon, v); }
    void publishPaused(bool v) { send(pause, paused, v); }
    void publishShelfCount(std::optional<ShelfCount> v) { send(count, shelfCount, v); }
    void publishTriggers(Triggers v) { send(trigger, triggers, std::move(v)); }
    void publishWaiting(bool v) { send(wait, waiting, v); }
    void publishDrag(DragSettings v) { send(dragWatch, drag, std::move(v)); }
    void publishPointer(PointerSettings v) { send(pointerWatch, pointer, std::move(v)); }
    void publishStackList(bool v) { send(stack, stackList, v); }
    void publishShelf(bool v) { send(shelfWatch, shelf, v); }

    // Starting values, which a watcher receives on subscribing. A test may assign them before
    // that; afterwards the publish methods are needed for watchers to hear of a change.
    bool showIcon = true;
    bool paused = false;
    std::optional<ShelfCount> shelfCount;
    Triggers triggers;
    bool waiting = false;
    DragSettings drag;
    PointerSettings pointer;
    bool stackList = false;
    bool shelf = false;

private:
    // Shared so that a subscription can refer to the list weakly and be cancelled after the fake
    // is gone.
    template <class T>
    using Receivers = std::shared_ptr<std::vector<std::function<void(T)>>>;

    // Calls the receiver with the current value before returning, so the caller must be ready for
    // it while still subscribing.
    template <class T>
    platform::Subscription watch(Receivers<T>& list, const T& now, std::function<void(T)> r) {
        if (!list) list = std::make_shared<std::vector<std::function<void(T)>>>();
        r(now);
        list->push_back(std::move(r));
        // The index stays valid because slots are emptied, never erased. With three watchers,
        // cancelling the second leaves slot 1 empty and the third still at 2.
        const size_t index = list->size() - 1;
        std::weak_ptr<std::vector<std::function<void(T)>>> weak = list;
        return platform::Subscription([weak, index] {
            if (auto l = weak.lock()) (*l)[index] = nullptr;
        });
    }
    // Stores before sending, so a receiver that reads the field sees the new value. With no list
    // yet the value is still kept, and a later watcher starts from it. Emptied slots are skipped.
    template <class T>
    void send(Receivers<T>& list, T& stored, T v) {
        stored = v;
        if (!list) return;
        for (auto& r : *list)
            if (r) r(v);
    }

    Receivers<bool> icon, pause, wait, stack, shelfWatch;
    Receivers<std::optional<ShelfCount>> count;
    Receivers<Triggers> trigger;
    Receivers<DragSettings> dragWatch;
    Receivers<PointerSettings> pointerWatch;
};

} // namespace fenro::testing
