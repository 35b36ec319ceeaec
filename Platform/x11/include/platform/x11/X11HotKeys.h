#pragma once

#include "platform/HotKeyService.h"
#include "platform/x11/X11Keyboard.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>
#include <memory>
#include <string>
#include <thread>

struct xcb_connection_t;

namespace platform::x11 {

// Global hot keys as passive key grabs on the root window, one for each state of Caps Lock and
// Num Lock so a lock never swallows a combination. A grab another client holds already is a
// refused registration, and so is a combination another client shadows by grabbing one of its
// modifier keys (the combination could never arrive).
//
// Main thread only: the service has an X connection of its own, and the main loop watches its
// `fileDescriptor` and calls `dispatch` when it is readable; presses reach the handler from
// there, synchronously.
class X11HotKeys : public HotKeyService {
public:
    // Nothing when the server cannot be reached or has no usable keyboard (the reason in `whyNot`).
    static std::unique_ptr<X11HotKeys> open(const std::string& display = {}, std::string* whyNot = nullptr);
    ~X11HotKeys() override;

    bool registerHotKey(Id id, const wendrix::Shortcut& shortcut) override;
    void unregisterHotKey(Id id) override;
    // Grabs stay for the combinations still bound; the others are let go and the new ones
    // grabbed in one batch whose refusals are collected with one wait.
    std::set<Id> replaceAll(const std::vector<Id>& registered,
                            const std::vector<std::pair<Id, wendrix::Shortcut>>& bindings) override;
    void setPressHandler(PressHandler handler) override;


    // The connection's descriptor, readable when events wait.
    int fileDescriptor() const;
    // Handles every waiting event: a press of a registered combination calls the handler, once
    // while it is held (the server's repeats of a held key are not presses).
    void dispatch();
    // Whether events wait in the connection's queue already (read in while waiting for a reply),
    // where the descriptor no longer shows them.
    bool hasQueuedEvents();
    // Ends the hold a press of one of our keys has on the keyboard until the key is released (the
    // server grabs the keyboard for us at the press), once the server has done so: another client
    // may take the keyboard meanwhile. The key's release then goes where the keyboard's input goes.
    void letGoOfKeyboard();
    // How many times the connection has waited for the server (grab refusals collected).
    std::uint64_t roundTrips() const { return roundTrips_; }
    // How many key presses the connection has taken in, repeats included.
    std::uint64_t keyPressesHeard() const { return keyPressesHeard_; }

    // ---- the window manager, whose own keys come before ours ----
    // What the root window says of the window manager: its check window (0 when none names
    // itself there: no window manager, or one that quit) and whether it has published its client
    // list. A window manager takes its keys before it lists the windows it manages, and one that
    // quit leaves its list behind on the root: a list counts only once written after the check
    // window last changed, or, when both were there before the watch began, while it names windows
    // and only ones that exist (a stale one names the windows that closed after its window manager
    // quit, or none; one that is up keeps its list to the live ones).
    struct ManagerSeen {
        std::uint32_t check = 0;
        bool clientList = false;
        bool operator==(const ManagerSeen&) const = default;
    };
    // As last read: nothing waits here. The root is read as `watchWindowManager` begins and again
    // after each change; the answers are taken in by `dispatch`.
    ManagerSeen windowManagerSeen() const;
    // From now on `changed` is called from `dispatch` after the root's check window or client
    // list changed (a window manager starts, manages its first windows, quits or is replaced), and
    // again once what the root says then has been read.
    void watchWindowManager(std::function<void()> changed);
    // From now on `announced` is called from `dispatch` when the window manager marks on the root
    // that it read its configuration again, and took its key bindings anew (openbox rewrites
    // _OB_THEME and _OB_CONFIG_FILE when it is reconfigured).
    void watchKeyAnnouncements(std::function<void()> announced);

private:
    X11HotKeys() = default;
    // Grabs each combination in every lock variant and tries its modifier keys, all sent before
    // one wait for the refusals; a combination refused in any variant, or shadowed, is let go
    // again. Whether each was taken.
    std::vector<bool> grab(const std::vector<XKeyCombination>& keys);
    void ungrab(const XKeyCombination& k);
    void reloadKeyboard();

    xcb_connection_t* c_ = nullptr;
    std::uint32_t root_ = 0;
    std::unique_ptr<X11Keyboard> keyboard_;
    struct Registration {
        wendrix::Shortcut shortcut;
        XKeyCombination keys;
    };
    std::map<Id, Registration> registered_;
    PressHandler handler_;
    std::function<void()> managerChanged_;
    // The root's word on the window manager, read without a wait: the requests of a read go out
    // together, and `dispatch` takes the answers in as they come. A change while a read runs
    // starts another once it ends.
    struct ManagerRead;
    struct ManagerKnown {
        std::uint32_t check = 0;
        bool listed = false, named = false, allAlive = false; // the list is out, names windows, only live ones
    };
    // Whether the client list was written since the check window last changed: not known until
    // the check window changes while watched.
    enum class ListSince { unknown, notWritten, written };
    void readManager();
    // Takes in what has come of the running read; true once it ended.
    bool advanceManagerRead();
    std::unique_ptr<ManagerRead> managerRead_; // the read running, if one runs
    bool readAgain_ = false, managerAnswered_ = false;
    ManagerKnown managerKnown_;
    ListSince listSince_ = ListSince::unknown;
    std::function<void()> keysAnnounced_;
    std::uint32_t checkAtom_ = 0, clientListAtom_ = 0;
    std::vector<std::uint32_t> announcementAtoms_;
    std::uint32_t intern(const char* name);
    std::uint64_t roundTrips_ = 0;
    std::uint64_t keyPressesHeard_ = 0;
    // The keys held down (a press taken in, its release not yet), and the time of each key's last
    // press: the server repeats a held key as further presses alone (asked for at the start), at
    // most this long apart (the first after the server's delay, under a second by default).
    static constexpr std::uint32_t heldRepeatMs = 2000;
    std::array<bool, 256> held_{};
    std::array<std::uint32_t, 256> lastPress_{};
    // The thread that takes the connection's events in (`dispatch`): only there may a wait for a
    // reply read events into the connection's queue, which it looks at before it sleeps.
    std::atomic<std::thread::id> dispatcher_{};
    std::vector<void*> queued_;    // events taken off while checking for events
};

} // namespace platform::x11
