#pragma once

#include "fenro/app/ports/AppController.h"
#include "fenro/app/ports/ClickPort.h"
#include "fenro/app/ports/DragPort.h"
#include "fenro/app/ports/AppWindowsPort.h"
#include "fenro/app/ports/OutlinePort.h"
#include "fenro/app/ports/PointerPort.h"
#include "fenro/app/ports/ShelfInputPort.h"
#include "fenro/app/ports/StackListPort.h"
#include "fenro/app/sheet/ShortcutSheetPanel.h"
#include "fenro/app/ports/ToastPort.h"
#include "fenro/windows/NewWindowWatch.h"
#include "platform/Applications.h"
#include "platform/MainQueue.h"
#include "platform/ManagedWindows.h"
#include "platform/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fenro {

// The spine of the running program. It makes the controller on first use and, at launch, wires
// it to everything that follows the controller's published state; it keeps the three values the
// tray icon shows (icon present, shortcuts paused, shelf count), takes the `fenro://` addresses
// handed to the application (holding those that arrive before launch has finished) and stops the
// controller at termination. Main thread only.
class AppDelegate {
public:
    using ControllerMaker = std::function<std::unique_ptr<AppController>()>;

    // The desktop the delegate's own watchers use.
    struct Desktop {
        platform::ManagedWindows& windows;
        platform::Applications& apps;
        platform::MainQueue& queue;
        // This application's windows and the keyboard layout's key names, for the shortcut
        // sheet; without both no sheet is made.
        platform::OwnWindows* own = nullptr;
        platform::KeyLabels* keys = nullptr;
        // Tells its task once the desktop knows whether a window manager runs (in Plasma's
        // Wayland session: once KWin's script has first reported); none: the desktop knows at
        // once.
        std::function<void(std::function<void()>)> whenManagerKnown;
    };

    // The overlays the controller's hooks reach; a missing one shows nothing.
    struct Overlays {
        ToastPort* toast = nullptr;
        OutlinePort* outline = nullptr;
    };

    // The mouse runtimes the settings switch; a missing one is not switched.
    struct Runtimes {
        ClickPort* clicks = nullptr;
        DragPort* drags = nullptr;
        PointerPort* pointer = nullptr;
        StackListPort* stacks = nullptr;
        ShelfInputPort* shelfInput = nullptr;
    };

    // Without a desktop no window of another application is watched.
    explicit AppDelegate(ControllerMaker makeController, std::optional<Desktop> desktop = std::nullopt);
    AppDelegate(ControllerMaker makeController, std::optional<Desktop> desktop, Overlays overlays);
    AppDelegate(ControllerMaker makeController, std::optional<Desktop> desktop, Overlays overlays, Runtimes runtimes);

    // The locale numbers, lists and sizes are formatted in: the desktop's locale (`current`, an
    // ICU or POSIX locale name) in English, the one language of the texts; the kit's "en_US" for
    // the C and POSIX locales. Set when the delegate is made.
    static std::string formattingLocale(std::string_view current);

    // How long a new window is given to reach its first frame before it is placed.
    static constexpr double newWindowDelay = 0.2;
    // How long after launching the settings window's first opening is made ahead (seconds: well
    // after the start's own work, and the making holds the main thread a while), and the quiet it
    // waits for after a command landed.
    static constexpr double prepareWindowsAfter = 15.0;
    static constexpr double prepareWindowsQuiet = 1.0;
    static constexpr int watchTries = 5;
    // How long the launch waits for the desktop to know whether a window manager runs before the
    // held requests and the guide go ahead without it.
    static constexpr double managerAnswerBound = 10.0;
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The controller, made on first use.
    AppController& model();
    // The shortcut sheet's owner, made at launch when the desktop offers what it needs.
    ShortcutSheetPanel* sheet() const { return sheet_.get(); }

    // Launch: hooks, start and the subscriptions; then, once the desktop knows whether a window
    // manager runs (bounded by `managerAnswerBound`), the held addresses, `onReady` and the
    // guide where it is due. Once only.
    void didFinishLaunching();
    // Whether the held addresses have been handled and the program takes requests.
    bool ready() const { return ready_; }
    // The application came to the front.
    void didBecomeActive();
    // The user started the application again while it runs: the settings window, on the general
    // tab while the tray icon is hidden.
    void reopen();
    // The Settings command: the settings window on its remembered tab.
    void openSettings();
    // Asks for Accessibility again: the onboarding window at its permission step.
    void openAccess();
    // Has the settings window's first opening made ahead `after` seconds from now, or once no
    // command landed for `prepareWindowsQuiet` seconds.
    void prepareWindowsWhenIdle(double after);
    // Termination: the controller's stop.
    void willTerminate();

    // A `fenro://` address and its sender's process id (absent when not known). One that comes
    // before the program takes requests is held and handled once it does (see didFinishLaunching).
    void openAddress(std::string text, std::optional<std::int32_t> sender = std::nullopt);

    // Published state for the tray icon.
    bool showIcon() const { return showIcon_; }
    bool paused() const { return paused_; }
    const std::optional<ShelfCount>& shelfCount() const { return shelfCount_; }
    bool launched() const { return launched_; }
    // Told after any of the three published values changed.
    std::function<void()> onPublishedChange;
    // The question before a `fenro://` request; none: the modal alert (`URLQuestion`). Set
    // before launch.
    AppController::AskURL askURL;
    // Makes the owner of the settings, log and onboarding windows, on first use; none: those
    // windows are not shown. Set before launch.
    std::function<std::unique_ptr<AppWindowsPort>()> makeWindows;
    // The owner of the windows, made on first use; none without `makeWindows`.
    AppWindowsPort* windows();
    // Told once, when the program takes requests (see didFinishLaunching), after the addresses
    // held until then and before the guide: the automation service goes on the bus there.
    std::function<void()> onReady;
    // The start is one the session bus made for a call to the automation service (or it was
    // given an address): the guide, when due, then shows behind the window the call acts on,
    // which keeps the keyboard. Set before launch.
    bool startCarriesCommand = false;
private:
    void installHooks();
    void subscribe();
    void handleAddress(const std::string& text, std::optional<std::int32_t> sender);
    void publish();
    // New windows are watched while placement is on or a workspace waits for windows.
    void applyTriggers(const Triggers& triggers, bool waiting);
    void triggersOrWaitingChanged();
    void newWindow(const AppWindow& window);
    // Snapping on or off, then its guard.
    void applyDrag(bool on, bool guard);
    // The pointer watcher follows the pointer settings and the pause, once both are known.
    void pointerOrPausedChanged();
    // The swipe input is on while a shelf runs and shortcuts are not paused, once both are known.
    void shelfOrPausedChanged();
    void showOnboarding(int step, bool takesKeyboard = true);
    // The desktop's word on the window manager is in (or its bound passed).
    void becomeReady();

    ControllerMaker makeController_;
    std::unique_ptr<AppController> model_;
    // Gone before the controller it reads.
    std::unique_ptr<ShortcutSheetPanel> sheet_;

    bool showIcon_ = true;
    bool paused_ = false;
    std::optional<ShelfCount> shelfCount_;

    platform::Subscription iconWatch_;
    platform::Subscription pauseWatch_;
    platform::Subscription countWatch_;
    platform::Subscription triggerWatch_;
    std::optional<Triggers> triggers_;
    platform::Subscription waitWatch_;
    std::optional<bool> waiting_;
    // The pair last applied.
    std::optional<std::pair<Triggers, bool>> applied_;
    platform::Subscription dragWatch_;
    std::optional<std::pair<bool, bool>> dragApplied_;
    platform::Subscription stackWatch_;
    std::optional<bool> stackApplied_;
    platform::Subscription pointerWatch_;
    platform::Subscription pointerPauseWatch_;
    std::optional<PointerSettings> pointerSettings_;
    std::optional<bool> pointerPaused_;
    std::optional<std::pair<PointerSettings, bool>> pointerApplied_;
    platform::Subscription shelfWatch_;
    platform::Subscription shelfPauseWatch_;
    std::optional<bool> shelfRuns_;
    std::optional<bool> shelfPaused_;
    std::optional<bool> shelfInputApplied_;

    std::optional<Desktop> desktop_;
    Overlays overlays_;
    Runtimes runtimes_;
    std::unique_ptr<NewWindowWatch> newWindows_;
    // The launch and termination notices, while new windows are watched.
    std::vector<platform::Subscription> appWatch_;
    // Held weakly by the delayed placements.
    std::shared_ptr<AppDelegate*> self_ = std::make_shared<AppDelegate*>(this);

    bool launched_ = false;
    bool ready_ = false;
    std::optional<platform::MainQueue::TaskId> answerBound_;
    // Whether a command landed (a window placed, a note shown) since the making ahead was timed.
    bool commandLanded_ = false;
    std::unique_ptr<AppWindowsPort> windows_;
    std::vector<std::pair<std::string, std::optional<std::int32_t>>> pendingURLs_;
};

} // namespace fenro
