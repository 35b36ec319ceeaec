/*
 * Scrolling motion of the shelves is run here. `startGlides` and `swipe` fill `glides_` and
 * `held_`, the two sources of an offset in motion, and `startLink` gets a screen callback that
 * calls `tick`. Each `tick` that is let through drops the settled glides and writes the windows'
 * frames, and the one that finds neither a glide nor a held swipe left takes the link down and
 * saves the session.
 */
#include "fenro/controller/shelf/ShelfEngine.h"

#include "fenro/shelf/ShelfSpring.h"

#include <cmath>

namespace fenro {

void ShelfEngine::startGlides(const std::map<std::string, double>& offsets, const std::map<std::string, int>& actives,
                              double velocity) {
    if (!settings_().shelf.motion || reduceMotion()) {
        glides_.clear();
        return;
    }
    const double t = now();
    for (const auto& [display, set] : state_.sets) {
        const auto active = actives.find(display);
        const auto from = offsets.find(display);
        // After a change of active shelf the old offset belongs to another shelf, so gliding from
        // it would mean nothing; the new shelf appears at its place.
        if (active == actives.end() || from == offsets.end() || active->second != set.active) continue;
        const double to = set.current().offset;
        if (std::abs(to - from->second) < 1 || held_.contains(display)) continue;
        // A re-targeted glide keeps its momentum.
        const auto running = glides_.find(display);
        const double v = running != glides_.end() ? running->second.velocityAt(t) : velocity;
        glides_[display] = Glide{from->second, to, v, t};
    }
    if (glides_.empty()) return;
    startLink();
    if (link_) armLanding();
}

// With no screen to follow there is no link: the glides end at once and the frame pass that
// follows puts the windows at their final places.
void ShelfEngine::startLink() {
    if (link_) return;
    std::weak_ptr<ShelfEngine*> weak = self_;
    auto link = services_.link.start([weak] {
        if (const auto self = weak.lock()) (*self)->tick(false);
    });
    if (!link) {
        glides_.clear();
        return;
    }
    link_ = std::move(*link);
    port_->setGliding(true);
    onGlide(true);
}

// A forced `tick` after the delay lets the motion end even if the link has gone quiet. Each call
// raises the generation, so only the newest timer acts.
void ShelfEngine::armLanding() {
    const auto generation = ++landGeneration_;
    std::weak_ptr<ShelfEngine*> weak = self_;
    services_.queue.after(landingDelay, [weak, generation] {
        const auto self = weak.lock();
        if (!self) return;
        ShelfEngine& engine = **self;
        if (engine.landGeneration_ == generation && engine.link_) engine.tick(true);
    });
}

void ShelfEngine::tick(bool force) {
    const double t = now();
    if (!force && t - lastTick_ < tickSpacing) return;
    lastTick_ = t;
    std::erase_if(glides_, [t](const auto& entry) {
        const Glide& g = entry.second;
        return ShelfSpring::isSettled(t - g.start, g.from, g.to, g.velocity);
    });
    writeFrames(false);
    if (!glides_.empty() || !held_.empty() || !link_) return;
    // The motion is over: the final frames, slow applications included.
    link_.reset();
    // This pass must follow the reset of `link_`: `writeFrames` skips slow applications for as
    // long as a link is set.
    writeFrames(false);
    port_->setGliding(false);
    persist(!state_.sets.empty());
    onGlide(false);
}

void ShelfEngine::swipe(const std::string& display, double delta) {
    if (!state_.sets.contains(display) || state_.paused) return;
    const auto h = held_.find(display);
    // A swipe that catches a running glide goes on from where the glide is now: caught at 300, a
    // delta of 40 holds 340.
    const double base = h != held_.end() ? h->second : currentOffset(display, now());
    glides_.erase(display);
    held_[display] = base + delta;
    startLink();
    tick(true);
}

void ShelfEngine::swipeEnded(const std::string& display, double velocity) {
    const auto h = held_.find(display);
    if (h == held_.end()) return;
    const double offset = h->second;
    // The hold goes before the events are sent, as `startGlides` passes over a held display and
    // the settling glide would not start.
    held_.erase(h);
    send(ShelfEvent::Scrolled{display, offset}, false, 0);
    send(ShelfEvent::Settle{display, velocity}, true, velocity);
}

} // namespace fenro
