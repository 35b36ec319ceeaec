#pragma once

#include <QRectF>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <vector>

namespace wendrix {

// A picture flying in a straight line from one rectangle of a view to another, shrinking and
// fading out on the way, as an item flies into a dock; `back` flies it from `to` back to `from`.
// `from` gives the picture's size; only the centre of `to` counts. `tag` is the owner's own label.
// Every flight made has a new identity.
struct DockFlight {
    QUuid id;
    QRectF from;
    QRectF to;
    QString tag;
    bool back = false;

    DockFlight(const QRectF& from, const QRectF& to, const QString& tag, bool back);

    // The most flights in the air at once.
    static constexpr std::size_t limit = 3;

    // `flights` with `flight` added at the end, unless `skip` is set or `limit` flights are in the
    // air already.
    static std::vector<DockFlight> adding(const DockFlight& flight, std::vector<DockFlight> flights, bool skip);

    friend bool operator==(const DockFlight&, const DockFlight&) = default;
};

} // namespace wendrix
