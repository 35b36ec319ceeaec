#pragma once

#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/pointer/ThrowSlot.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace fenro {

// What the throw ring shows: the layout each slot throws to, the user's layouts of their own (to
// draw references to them) and the slot the pointer points at now. The pointer watch writes it;
// the ring's view observes it. Main thread.
class ThrowTargetsState {
public:
    using Slots = std::map<ThrowSlot, LayoutRef>;

    const Slots& slots() const { return slots_; }
    const std::vector<CustomLayout>& customs() const { return customs_; }
    const std::optional<ThrowSlot>& lit() const { return lit_; }

    void setSlots(Slots slots);
    void setCustoms(std::vector<CustomLayout> customs);
    // Tells the observer only when the lit slot changes.
    void setLit(std::optional<ThrowSlot> lit);

    // Called after every change; one observer (the ring's view).
    void observe(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void tell() const {
        if (changed_) changed_();
    }

    Slots slots_;
    std::vector<CustomLayout> customs_;
    std::optional<ThrowSlot> lit_;
    std::function<void()> changed_;
};

} // namespace fenro
