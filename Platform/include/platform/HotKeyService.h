#pragma once

#include "wendrix/keys/Shortcut.h"

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace platform {

// The window system's global hot keys: key combinations that reach this application whatever
// window has the keyboard focus.
//
// A combination is registered under a numeric id chosen by the caller; a press of a registered
// combination calls the one press handler with that id, on the main thread, synchronously from
// the event loop (no queue hop). Registration answers at once whether the system took the
// combination: a combination that the system or another client already holds is refused.
// Main thread only.
class HotKeyService {
public:
    using Id = std::uint32_t;
    using PressHandler = std::function<void(Id)>;

    virtual ~HotKeyService() = default;

    // Registers `shortcut` under `id`; false when refused, in which case nothing stays
    // registered under `id`. Registering an id that is already registered replaces it.
    virtual bool registerHotKey(Id id, const wendrix::Shortcut& shortcut) = 0;
    // Takes the combination registered under `id` off the system; an unknown id is ignored.
    virtual void unregisterHotKey(Id id) = 0;
    // Takes every registration in `registered` off and registers `bindings` (id and combination)
    // in one pass; the ids refused come back. Here one at a time, in order; a service that can
    // keeps the registrations that stay as they are and sends the others together.
    virtual std::set<Id> replaceAll(const std::vector<Id>& registered,
                                    const std::vector<std::pair<Id, wendrix::Shortcut>>& bindings) {
        for (Id id : registered) unregisterHotKey(id);
        std::set<Id> refused;
        for (const auto& [id, shortcut] : bindings)
            if (!registerHotKey(id, shortcut)) refused.insert(id);
        return refused;
    }
    // The handler every later press goes to (nothing: presses are dropped). Key releases are
    // not reported.
    virtual void setPressHandler(PressHandler handler) = 0;
};

} // namespace platform
