/*
 * Puts one object between the shell and a FenroModel, serving both the AppController and the
 * SheetController interface. Requests go in through plain calls such as start, setPaused and run,
 * while changes come back through the watch methods, which take a receiver and return a
 * platform::Subscription. The install methods also take a function but return nothing, so the
 * caller gets no handle to withdraw it by. The object's own state is a single reference to the
 * model, which both interfaces share.
 */
#pragma once

#include "fenro/app/ports/AppController.h"

namespace fenro {

// A forward declaration is enough here because the header only binds and returns a reference; code
// that calls into the model needs its full definition.
class FenroModel;

// The shell's view of the real controller.
class ModelController final : public AppController, public SheetController {
public:
    // `model` must outlive this.
    explicit ModelController(FenroModel& model) : model_(model) {}

    FenroModel& model() { return model_; }

    std::string productName() const override;
    void start() override;
    void stop() override;
    void log(std::string_view line) override;
    void logDetail(std::string_view line) override;
    void setPaused(bool paused) override;
    void setShowIcon(bool show) override;
    void handle(const std::string& address, std::optional<std::string> senderId,
                std::optional<std::string> senderName) override;
    void installAskURL(AskURL ask) override;
    void becameActive() override;
    platform::Subscription watchShowIcon(std::function<void(bool)> receiver) override;
    platform::Subscription watchPaused(std::function<void(bool)> receiver) override;
    // The count arrives as an optional, so a receiver must check that it holds a value before
    // reading it.
    platform::Subscription watchShelfCount(std::function<void(std::optional<ShelfCount>)> receiver) override;
    platform::Subscription watchTriggers(std::function<void(const Triggers&)> receiver) override;
    platform::Subscription watchDrag(std::function<void(const DragSettings&)> receiver) override;
    platform::Subscription watchWaiting(std::function<void(bool)> receiver) override;
    platform::Subscription watchPointer(std::function<void(const PointerSettings&)> receiver) override;
    platform::Subscription watchStackList(std::function<void(bool)> receiver) override;
    platform::Subscription watchShelf(std::function<void(bool)> receiver) override;
    void installCancelPointer(std::function<void()> hook) override;
    void placeNewWindow(platform::WindowRef window, platform::Pid pid) override;
    void installOverlayHooks(NoteHook note, SnappedHook snapped) override;
    wendrix::AccentPair accent() const override;
    bool reduceMotion() override;
    DragLook dragLook() const override;
    bool onboarded() override;
    bool reaskAccessAtLaunch() override;
    void installNeedsAccess(std::function<void()> hook) override;
    void clearAccessAgain() override;
    void finishOnboarding(bool openAtLogin) override;
    void dismissOnboarding() override;
    void installToggleSheet(std::function<void()> toggle) override;
    // The sheet's controller is this same object seen through its second base, so the pointer is
    // valid only as long as this object and must not be deleted separately.
    SheetController* sheetController() override { return this; }

    // ---- the shortcut sheet ----
    const FenroSettings& settings() const override;
    platform::Subscription watchSettings(std::function<void()> changed) override;
    std::optional<platform::Pid> targetPid() const override;
    void run(Command command, std::optional<platform::Pid> front, std::optional<std::uint64_t> own) override;
    void runLayoutOfYours(const CustomLayout& layout, std::optional<platform::Pid> front,
                          std::optional<std::uint64_t> own) override;
    void runBinding(const std::string& name) override;
    void beep() override;

private:
    // Being a reference, it cannot be rebound, which rules out assigning one controller to
    // another, and const methods can still change the model through it.
    FenroModel& model_;
};

} // namespace fenro
