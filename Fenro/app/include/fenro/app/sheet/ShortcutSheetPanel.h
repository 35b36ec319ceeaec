#pragma once

#include "fenro/commands/Command.h"
#include "fenro/app/ports/SheetController.h"
#include "fenro/app/sheet/ShortcutSheet.h"
#include "platform/Applications.h"
#include "platform/KeyLabels.h"
#include "platform/OwnWindow.h"
#include "platform/OwnWindows.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace fenro {

// The owner of the shortcut sheet, one for the process: it opens and closes the sheet's window,
// remembers the application that was in front when it opened, and runs the chosen entry on that
// application (or on this application's own window) after closing. The window is an activated,
// frameless tool window kept above others on every desktop, moved by dragging its background; a
// new window and view are made at every opening. It closes on Escape, on losing activation and
// before any entry runs. Main thread only.
class ShortcutSheetPanel {
public:
    // The application commands act on: none when none was captured; `own` is this application's
    // window to act on when this application itself was in front.
    struct Front {
        std::optional<platform::Pid> pid;
        std::optional<std::uint64_t> own;
        friend bool operator==(const Front&, const Front&) = default;
    };

    // What the sheet reads of the desktop; each must outlive the panel.
    struct Desktop {
        platform::Applications& apps;
        platform::OwnWindows& own;
        platform::KeyLabels& keys;
    };

    // The window is as wide as the sheet it holds.
    static constexpr int width = ShortcutSheet::width;

    explicit ShortcutSheetPanel(Desktop desktop);
    ~ShortcutSheetPanel();
    ShortcutSheetPanel(const ShortcutSheetPanel&) = delete;
    ShortcutSheetPanel& operator=(const ShortcutSheetPanel&) = delete;

    // The front as found now: another application in front is taken; this application in front
    // with a key window at the normal level gives that window; otherwise the target application.
    static Front capture(const std::optional<platform::RunningApp>& frontmost, platform::Pid ownPid,
                         const std::optional<platform::OwnWindow>& keyWindow, std::optional<platform::Pid> target);

    // Closes the sheet when it shows; otherwise opens a new one for the given front (none:
    // captured now). `controller` must outlive the panel.
    void toggle(SheetController& controller, std::optional<Front> front = std::nullopt);
    // A command chosen in the sheet: the sheet closes, then the command runs on the front
    // captured at opening; the command that shows the sheet only closes it.
    void run(Command command);
    // A layout of yours or a workspace chosen by its binding name: the sheet closes, then a
    // layout of yours runs on the captured front (refused with a log line and the beep when no
    // layout has the id); anything else runs by its binding.
    void runYours(const std::string& name);

    bool showing() const;
    const Front& front() const { return front_; }
    // The current window and view, or none before the first opening.
    QWidget* window() const;
    ShortcutSheet* sheet() const;

private:
    void close();
    Front captureNow() const;

    Desktop desktop_;
    class Window;
    std::unique_ptr<Window> panel_;
    Front front_;
    SheetController* model_ = nullptr;
    // Held weakly by the view's actions.
    std::shared_ptr<ShortcutSheetPanel*> self_ = std::make_shared<ShortcutSheetPanel*>(this);
};

} // namespace fenro
