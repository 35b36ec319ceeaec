/*
 * Paints pictures flying between two places, one for each entry of a bound list. sync() makes the
 * animator runs match the list: it stops those whose flight has gone and starts one for each new
 * id. Each frame stores its progress in inAir_ and repaints; at the end land() takes the flight
 * out of the list and syncs again. With a frozen progress no run starts and all listed flights are
 * drawn at that point.
 */
#include "wendrix/views/motion/DockFlights.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/motion/FlightPlace.h"
#include "wendrix/views/paint/KitAccessible.h"

#include <QPainter>

#include <algorithm>

namespace wendrix {

DockFlights::DockFlights(QWidget* owner, Binding<std::vector<DockFlight>> flights, std::optional<double> frozen, Face face)
    : CoverLayer(owner), flights_(std::move(flights)), frozen_(frozen), face_(std::move(face)) {
    setObjectName(QStringLiteral("dockFlights"));
    KitAccessible::describe(this, QAccessible::NoRole);
    sync();
}

DockFlights::~DockFlights() {
    for (auto& [id, flight] : inAir_) {
        if (flight.run) Animator::shared().stop(*flight.run);
    }
}

Animation DockFlights::springFor(const DockFlight& flight) { return flight.back ? Motion::travel() : Motion::soft(); }

std::optional<double> DockFlights::progressOf(const QUuid& id) const {
    if (frozen_) {
        // Frozen flights have no entry in inAir_, so the list itself tells whether the id exists.
        const std::vector<DockFlight> all = flights_();
        if (std::any_of(all.begin(), all.end(), [&](const DockFlight& f) { return f.id == id; })) return *frozen_;
        return std::nullopt;
    }
    const auto it = inAir_.find(id);
    if (it == inAir_.end()) return std::nullopt;
    return it->second.t;
}

void DockFlights::sync() {
    const std::vector<DockFlight> all = flights_();
    for (auto it = inAir_.begin(); it != inAir_.end();) {
        const bool kept = std::any_of(all.begin(), all.end(), [&](const DockFlight& f) { return f.id == it->first; });
        if (kept) {
            ++it;
            continue;
        }
        // The run is stopped before its entry is erased. Its frame callback writes through
        // inAir_[id], which would bring the entry back if it still fired.
        if (it->second.run) Animator::shared().stop(*it->second.run);
        it = inAir_.erase(it);
    }
    if (!frozen_) {
        for (const DockFlight& flight : all) {
            // A flight already in the air keeps its run, so calling sync() again does not send it
            // back to the start.
            if (inAir_.contains(flight.id)) continue;
            InAir& state = inAir_[flight.id];
            const QUuid id = flight.id;
            state.run = Animator::shared().start(
                springFor(flight), 0, 1,
                [this, id](double t) {
                    inAir_[id].t = t;
                    update();
                },
                [this, id] {
                    // Cleared before land(), whose sync() erases this entry and would otherwise
                    // stop a run that has already ended.
                    inAir_[id].run.reset();
                    land(id);
                });
        }
    }
    update();
}

void DockFlights::land(const QUuid& id) {
    std::vector<DockFlight> all = flights_();
    // Matched by id, so other flights with the same tag or rectangles stay in the list.
    std::erase_if(all, [&](const DockFlight& f) { return f.id == id; });
    flights_.set(all);
    sync();
}

void DockFlights::paintEvent(QPaintEvent*) {
    if (!face_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const DockFlight& flight : flights_()) {
        const std::optional<double> t = progressOf(flight.id);
        // A flight that is in the list but not yet taken up by sync() has no progress and is left
        // out of this frame.
        if (!t) continue;
        const FlightPlace place = FlightPlace::pose(flight, *t);
        if (place.opacity <= 0) continue;
        painter.setOpacity(place.opacity);
        const QPixmap picture = face_(flight);
        painter.drawPixmap(FlightPlace::frame(flight, place), picture, QRectF(picture.rect()));
    }
}

} // namespace wendrix
