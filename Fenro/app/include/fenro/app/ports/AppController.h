#pragma once

#include "fenro/app/ports/DragLook.h"
#include "fenro/drag/DragSettings.h"
#include "fenro/pointer/PointerSettings.h"
#include "fenro/shelf/ShelfCount.h"
#include "fenro/app/ports/SheetController.h"
#include "fenro/triggers/Triggers.h"
#include "platform/Subscription.h"
#include "platform/WindowRef.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/looks/AccentPair.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fenro {

// What the application shell needs of the controller: its life cycle, the published state the
// tray icon mirrors, and the few actions the tray offers. The program runs it over `FenroModel`;
// the shell's tests run it over a recording fake.
class AppController {
public:
    virtual ~AppController() = default;

    // The application's display name, for texts that name it.
    virtual std::string productName() const = 0;

    // Starts the controller at launch: settings, shortcuts, displays, observers.
    virtual void start() = 0;
    // At termination: stops what runs (the shelf puts its windows back) and lets go of the
    // hot keys.
    virtual void stop() = 0;

    // A controller log line: the unified log and the log book.
    virtual void log(std::string_view line) = 0;
    // A detail of the log (a stall of the main thread): in the log book, on standard error only
    // while the log shows details. A controller without details logs it as any line.
    virtual void logDetail(std::string_view line) { log(line); }
    // Pauses or resumes every shortcut; kept across launches.
    virtual void setPaused(bool paused) = 0;
    // Changes the showIcon setting (saved at once).
    virtual void setShowIcon(bool show) = 0;
    // A `fenro://` address handed to the application, with its sender's identifier and name when
    // known (on X11 they never are).
    virtual void handle(const std::string& address, std::optional<std::string> senderId,
                        std::optional<std::string> senderName) = 0;
    // The question asked before a `fenro://` request is carried out: given the alert's message
    // and informative text, true to allow.
    using AskURL = std::function<bool(const std::string& message, const std::string& informative)>;
    virtual void installAskURL(AskURL ask) = 0;
    // The application came to the front: whether a window manager answers and what it tiles are
    // read again.
    virtual void becameActive() = 0;

    // Published state. Each watch delivers the current value at once, then every change, on the
    // main thread; dropping the subscription ends it.
    virtual platform::Subscription watchShowIcon(std::function<void(bool)> receiver) = 0;
    virtual platform::Subscription watchPaused(std::function<void(bool)> receiver) = 0;
    virtual platform::Subscription watchShelfCount(std::function<void(std::optional<ShelfCount>)> receiver) = 0;
    // The trigger settings (mouse buttons, title bars, new windows).
    virtual platform::Subscription watchTriggers(std::function<void(const Triggers&)> receiver) = 0;
    // The drag settings (snapping to edges and its guard).
    virtual platform::Subscription watchDrag(std::function<void(const DragSettings&)> receiver) = 0;
    // Whether a workspace run is waiting for windows of applications it opened.
    virtual platform::Subscription watchWaiting(std::function<void(bool)> receiver) = 0;
    // The pointer gesture settings.
    virtual platform::Subscription watchPointer(std::function<void(const PointerSettings&)> receiver) = 0;
    // Whether resting the pointer at a stacked window's corner lists the stack.
    virtual platform::Subscription watchStackList(std::function<void(bool)> receiver) = 0;
    // Whether a shelf runs (its engine exists).
    virtual platform::Subscription watchShelf(std::function<void(bool)> receiver) = 0;
    // The hook the controller calls before it runs a command, so that a pointer gesture under
    // way is abandoned first.
    virtual void installCancelPointer(std::function<void()> hook) = 0;

    // Another application opened a window: placed when new-window placement says so.
    virtual void placeNewWindow(platform::WindowRef window, platform::Pid pid) = 0;

    // The controller's overlay hooks, set before `start`: a note (text, symbol name, the frame of
    // the window it concerns) and a window placed by a shortcut (its new frame).
    using NoteHook = std::function<void(const std::string& text, const std::string& symbol, const wendrix::Rect& frame)>;
    using SnappedHook = std::function<void(const wendrix::Rect& frame)>;
    virtual void installOverlayHooks(NoteHook note, SnappedHook snapped) = 0;
    // The application's accent colours.
    virtual wendrix::AccentPair accent() const = 0;
    // The desktop's Reduce Motion setting, read now.
    virtual bool reduceMotion() = 0;
    // The look of the drop slab in the drag settings.
    virtual DragLook dragLook() const = 0;

    // Onboarding: whether it was finished once, whether Accessibility was on before and is off
    // now (noted, so the controller asks again), the hook told when a command needs
    // Accessibility, forgetting that it was lost, the end of onboarding with the user's
    // open-at-login choice, and the guide closed without finishing it (seen all the same).
    virtual bool onboarded() = 0;
    virtual bool reaskAccessAtLaunch() = 0;
    virtual void installNeedsAccess(std::function<void()> hook) = 0;
    virtual void clearAccessAgain() = 0;
    virtual void finishOnboarding(bool openAtLogin) = 0;
    virtual void dismissOnboarding() = 0;
    // The hook the command that shows the shortcut sheet calls, set before `start`.
    virtual void installToggleSheet(std::function<void()> toggle) = 0;
    // What the shortcut sheet reads and runs; none where the controller offers no sheet.
    virtual SheetController* sheetController() = 0;
};

} // namespace fenro
