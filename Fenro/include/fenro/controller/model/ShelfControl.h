#pragma once

#include "fenro/controller/model/PartContext.h"
#include "fenro/shelf/ShelfCommand.h"
#include "fenro/shelf/ShelfCount.h"
#include "fenro/controller/shelf/DisplaySnapshot.h"
#include "fenro/shelf/ShelfNote.h"
#include "fenro/shelf/ShelfPort.h"
#include "platform/Screen.h"
#include "platform/SessionNotices.h"
#include "platform/WindowRef.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fenro {

// The controller's side of the shelf: the displays and windows the shelf is given, its notes and
// the count the tray shows, the display a shelf command acts on, and shelf commands by shortcut
// and by address. The running shelf itself is the runtime's (`PartContext::shelf`).
class ShelfControl {
public:
    // What the shelf's control reads and tells beyond every part's share.
    class Context : public PartContext {
    public:
        // The session's lock and wake notices; none: the shelf hears of neither.
        virtual platform::SessionNotices* session() = 0;
        // The port of the next shelf engine where the program gives its own; none: the desktop
        // shelf port over this desktop.
        virtual std::shared_ptr<ShelfPort> madeShelfPort() = 0;
        // The running shelf's state changed; the shelf's count changed (`count`).
        virtual void shelfStateChanged() = 0;
        virtual void shelfCountChanged() = 0;
    };

    explicit ShelfControl(Context& context) : context_(context) {}
    ShelfControl(const ShelfControl&) = delete;
    ShelfControl& operator=(const ShelfControl&) = delete;

    // The displays as the shelf sees them, read afresh. A display the platform names nothing is
    // keyed by its size; changed in size, it keeps the key it had, so its shelf stays its own.
    DisplaySnapshot shelfScreens();

    // A display's key as the shelf knows it, and whether the platform names the display.
    struct DisplayKey {
        std::string key;
        bool named = false;
        friend bool operator==(const DisplayKey&, const DisplayKey&) = default;
    };
    // The keys of `screens`: each one's identifier (its size when the platform gives none), but a
    // display without one, in the same place among as many displays as `before`, keeps its key
    // from there while no other display now has that key.
    static std::vector<DisplayKey> displayKeys(const std::vector<platform::Screen>& screens,
                                               const std::vector<DisplayKey>& before);
    // The positions of the displays that run a shelf: nothing snaps there. None while no shelf
    // runs.
    std::set<int> shelfDisplayIndices();
    // The positions among `identifiers` of the displays that run a shelf.
    std::set<std::size_t> shelfDisplayPositions(const std::vector<std::string>& identifiers);
    // Whether the shelf may take the process's windows: not this application's, within the
    // debug process filter, and not ignored entirely.
    bool shelfMayManage(platform::Pid pid);
    // A shelf note: always logged; a toast over the front shelf window when refusals are explained.
    void shelfNote(const ShelfNote& note);
    // The window manager that took over does not move windows: the shelf turns off (its windows
    // go home) and says so.
    void shelfCannotGoOn();
    // Told by the runtime after every shelf event: observers redraw, the count is recounted.
    void shelfEventDone();
    // Publishes the focused column's place on the front window's display ("2 of 5") when the
    // menu count is on; none otherwise.
    void updateShelfCount();
    // The shelf's count for the tray icon; none when not shown.
    const std::optional<ShelfCount>& count() const { return count_; }
    // The display a shelf command acts on: the front window's, else the pointer's, else the first.
    std::optional<std::string> shelfDisplay();
    // A new port to the desktop for the shelf: the program's own, else the desktop shelf port.
    std::shared_ptr<ShelfPort> newShelfPort();
    // "shelf-session.json" in the application folder.
    std::filesystem::path shelfSessionFile() const;
    // A shelf command on a display (none: `shelfDisplay`); without a shelf there it is refused
    // (but for `toggleShelf`). `done` hears of it once the shelf has it, or of its refusal.
    void runShelfCommand(ShelfCommand command, std::optional<std::string> display, Intent::Done done = {});
    // A shelf command from an address: on display n of the configured order, column c first.
    void runShelfRequest(ShelfCommand command, std::optional<int> column, std::optional<int> display, Intent::Done done = {});

private:
    Context& context_;
    std::optional<ShelfCount> count_;
    // Whether this still lives, for work queued until later.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    // The displays' keys at the last reading.
    std::vector<DisplayKey> keys_;
};

} // namespace fenro
