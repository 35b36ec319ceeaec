#include "fenro/controller/shelf/ShelfEngine.h"

#include "fenro/layouts/Layout.h"
#include "fenro/shelf/Parking.h"

#include <algorithm>
#include <cmath>

namespace fenro {

std::map<int, ShelfEngine::Placement> ShelfEngine::placements() const {
    const FenroSettings settings = settings_();
    const DisplaySnapshot snapshot = screens_();
    const double t = now();
    std::map<int, Placement> out;
    ShelfLayout::Heights heights;
    for (const auto& [key, home] : homes_) heights[key] = home.height;
    for (const auto& [display, set] : state_.sets) {
        const auto i = indexOf(display, snapshot);
        if (!i) continue;
        const wendrix::Rect area = shelfArea(*i, snapshot.desk, settings);
        // The placement follows a running glide or a held swipe, not only the stored offset.
        ShelfSet live = set;
        live.current().offset = std::round(currentOffset(display, t));
        // At rest a column cut by the screen's edge is parked: a window manager puts a window it
        // finds almost off the screen partly back on it, over the column beside it. Columns slide
        // over the edge only while the shelf glides or is swiped.
        const bool moving = glides_.contains(display) || held_.contains(display);
        const ShelfLayout::Peek sides = moving ? peek(*i, snapshot.desk.displays) : ShelfLayout::Peek::neither();
        const auto places = ShelfLayout::places(live.shelves, live.active, settings.shelf.keepHeights, heights, sides, area,
                                                static_cast<double>(settings.layout.gap));
        for (const auto& [key, place] : places) out[key] = Placement{place.frame, !place.isVisible(), *i};
    }
    return out;
}

void ShelfEngine::writeFrames(bool force) {
    if (!state_.paused && holds.empty()) {
        const FenroSettings settings = settings_();
        const DisplaySnapshot snapshot = screens_();
        const auto& displays = snapshot.desk.displays;
        for (const auto& [key, place] : placements()) {
            if (dragging && dragging->first == key) continue; // the user has the window
            wendrix::Rect written;
            if (place.parked) {
                if (!force && parked_.contains(key)) continue;
                wendrix::Size size{fallbackWidth, fallbackHeight};
                if (const auto a = applied_.find(key); a != applied_.end()) size = a->second.size();
                else if (const auto f = port_->frameOf(key)) size = f->size();
                const auto corner = Parking::corner(static_cast<int>(place.display), displays, size);
                const wendrix::Point origin =
                    corner ? *corner : Layout::usableArea(place.display, snapshot.desk, settings.layout, true).origin();
                port_->setPosition(key, origin);
                written = wendrix::Rect(origin, size);
                applied_[key] = written;
                parked_.insert(key);
                recheckParked(key);
            } else {
                written = *place.frame;
                const auto a = applied_.find(key);
                if (!force) {
                    if (a != applied_.end() && a->second == written && !parked_.contains(key)) continue;
                    // A slow application catches up when the motion ends.
                    if (link_ && port_->isSlow(key)) continue;
                }
                if (!force && a != applied_.end() && std::abs(a->second.width - written.width) < 1 &&
                    std::abs(a->second.height - written.height) < 1) {
                    port_->setPosition(key, written.origin());
                } else {
                    port_->setFrame(key, written, displays[place.display].visible);
                }
                applied_[key] = written;
                parked_.erase(key);
            }
            noteWrite(key, written);
            wrote(key, place.parked, written);
        }
    }
    onLayout();
}

void ShelfEngine::noteWrite(int key, const wendrix::Rect& frame) {
    auto& writes = recentWrites_[key];
    writes.emplace_back(now(), frame);
    while (writes.size() > echoesKept || now() - writes.front().first > echoMemory) writes.pop_front();
}

// A window manager's report of a write can come late (a loaded machine can take longer than the
// echo window over the reports of a fast glide), and be read with the frame's edges a few points
// off while the window manager redraws them. Only the origin counts, as the window may keep its
// own size; a move of a few points drops a window nowhere new.
bool ShelfEngine::isEcho(int key, const wendrix::Rect& frame) const {
    const auto writes = recentWrites_.find(key);
    const double last = writes == recentWrites_.end() ? 0.0 : writes->second.back().first;
    if (now() - last <= echoWindow) return true;
    if (writes == recentWrites_.end()) return false;
    return std::any_of(writes->second.begin(), writes->second.end(), [&](const auto& w) {
        return now() - w.first <= echoMemory && std::abs(w.second.x - frame.x) <= echoSlack &&
               std::abs(w.second.y - frame.y) <= echoSlack;
    });
}

} // namespace fenro
