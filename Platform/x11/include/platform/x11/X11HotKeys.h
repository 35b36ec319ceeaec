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
