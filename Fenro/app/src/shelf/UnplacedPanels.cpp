/*
 * Keeps freshly shown panels fully transparent until the stacking service reports them placed,
 * then gives them their proper opacity. Each hold has its own number, which the placement callback
 * and a time limit both use to release it; whichever comes second finds nothing. Entries for
 * destroyed or hidden panels are pruned first in each operation on the list.
 */
#include "fenro/app/shelf/UnplacedPanels.h"

#include <algorithm>

namespace fenro {

UnplacedPanels::UnplacedPanels(platform::MainQueue& queue, platform::OverlayStacking* stacking)
    : queue_(queue), stacking_(stacking) {}

void UnplacedPanels::prune() {
    std::erase_if(held_, [](const Held& h) {
        if (h.panel && h.panel->isVisible()) return false;
        // Hidden while held: shown again, it has its own opacity to keep.
        if (h.panel) h.panel->setOpacity(h.opacity);
        return true;
    });
}

// Call it after show(): prune counts a hidden panel as no longer held.
void UnplacedPanels::hold(wendrix::OverlayPanel& panel) {
    if (!stacking_) return;
    prune();
    // Held already: the opacity it is to be seen with is the one kept.
    double opacity = panel.opacity();
    // A panel held at 0.8 now reports 0, and keeping that would leave it invisible after release.
    std::erase_if(held_, [&](const Held& h) {
        if (h.panel.data() != &panel) return false;
        opacity = h.opacity;
        return true;
    });
    const std::uint64_t show = ++shows_;
    held_.push_back({&panel, show, opacity});
    panel.setOpacity(0);
    std::weak_ptr<UnplacedPanels*> weak = self_;
    stacking_->whenPlaced(static_cast<platform::OverlayStacking::Window>(panel.winId()), [weak, show] {
        if (const auto self = weak.lock()) (*self)->release(show, false);
    });
    // The callback may already have run inside whenPlaced, and then no time limit is needed.
    if (std::none_of(held_.begin(), held_.end(), [show](const Held& h) { return h.show == show; })) return;
    queue_.after(placementBound, [weak, show] {
        if (const auto self = weak.lock()) (*self)->release(show, true);
    });
}

void UnplacedPanels::setOpacity(wendrix::OverlayPanel& panel, double opacity) {
    prune();
    const auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.panel.data() == &panel; });
    if (it == held_.end()) panel.setOpacity(opacity);
    else it->opacity = opacity;
}

bool UnplacedPanels::held(const wendrix::OverlayPanel& panel) {
    prune();
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.panel.data() == &panel; });
}

void UnplacedPanels::release(std::uint64_t show, bool unseen) {
    prune();
    const auto it = std::find_if(held_.begin(), held_.end(), [show](const Held& h) { return h.show == show; });
    if (it == held_.end()) return;
    const Held done = *it;
    held_.erase(it);
    // Hidden before its opacity returns, so a panel that was not placed in time does not flash up.
    // prune has already dropped null panels.
    if (unseen) done.panel->hide();
    done.panel->setOpacity(done.opacity);
}

} // namespace fenro
