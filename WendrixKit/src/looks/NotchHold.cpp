/*
 * Turns changes of the claimed state into lists of effects, which carryOut performs on a center.
 * The state changes as soon as setClaimed returns its list, so the caller has to carry that list
 * out, in order, to keep the center in step.
 */
#include "wendrix/looks/NotchHold.h"

#include "wendrix/looks/NotchClaim.h"

namespace wendrix {

NotchHold::NotchHold(std::int32_t pid) : sender_(NotchClaim::sender(pid)) {}

NotchHold::Effect NotchHold::post(std::string_view name) const {
    return {Effect::Kind::post, name, sender_};
}

std::vector<NotchHold::Effect> NotchHold::setClaimed(bool claimed) {
    // Repeating the current state yields no effects, so nothing is posted or observed twice.
    if (claimed == claimed_) return {};
    claimed_ = claimed;
    if (claimed)
        return {post(NotchClaim::claim), {Effect::Kind::observe, NotchClaim::query, {}}};
    // Observing stops before the release is posted, the reverse of the order used for claiming.
    return {{Effect::Kind::stopObserving, NotchClaim::query, {}}, post(NotchClaim::release)};
}

std::vector<NotchHold::Effect> NotchHold::queried() const {
    if (!claimed_) return {};
    return {post(NotchClaim::claim)};
}

void NotchHold::carryOut(const std::vector<Effect>& effects, NotchCenter& center) {
    for (const Effect& e : effects) {
        switch (e.kind) {
        case Effect::Kind::post: center.post(e.name, e.object); break;
        case Effect::Kind::observe: center.observe(e.name); break;
        case Effect::Kind::stopObserving: center.stopObserving(e.name); break;
        }
    }
}

} // namespace wendrix
