/*
 * Holds the ring's targets, custom layouts and lit slot, and calls tell after a set; setLit skips
 * an unchanged slot.
 */
#include "fenro/app/overlays/ThrowTargetsState.h"

namespace fenro {

void ThrowTargetsState::setSlots(Slots slots) {
    slots_ = std::move(slots);
    tell();
}

void ThrowTargetsState::setCustoms(std::vector<CustomLayout> customs) {
    customs_ = std::move(customs);
    tell();
}

void ThrowTargetsState::setLit(std::optional<ThrowSlot> lit) {
    if (lit_ == lit) return;
    lit_ = lit;
    tell();
}

} // namespace fenro
