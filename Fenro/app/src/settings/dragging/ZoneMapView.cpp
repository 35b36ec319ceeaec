/*
 * Draws the picture of a display with a coloured band for each zone and places a ZoneChip beside
 * each band. Chips are created once in the constructor, while bands are painted from the model's
 * settings and the shared hovered zone each time. Both take their positions from ZoneBand for the
 * same mapSize(), which keeps them aligned.
 */
#include "fenro/app/settings/dragging/ZoneMapView.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/dragging/ZoneBand.h"
#include "fenro/app/settings/dragging/ZoneChip.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>

namespace fenro {

using platform::qt::qstr;

ZoneMapView::ZoneMapView(FenroModel& model, bool portrait, wendrix::Binding<std::optional<Zone>> hovered, QWidget* parent)
    : QWidget(parent), model_(model), portrait_(portrait), hovered_(std::move(hovered)) {
    setObjectName(portrait ? QStringLiteral("zoneMap.tall") : QStringLiteral("zoneMap.wide"));
    setAccessibleName(qstr(Words::zonesCard()));
    const QSizeF size = mapSize(portrait);
    setFixedSize(size.toSize());
    for (const Zone zone : allZones) {
        // Uses the member hovered_, since the parameter of the same purpose has already been moved
        // from.
        auto* chip = new ZoneChip(model, zone, portrait, hovered_, this);
        const QPointF centre = ZoneBand::chipCenter(zone, size);
        // Turns the centre into a top left corner: a chip 60 wide centred at 38 starts at 8.
        chip->move(QPointF(centre.x() - chip->width() / 2.0, centre.y() - chip->height() / 2.0).toPoint());
        chips_.push_back(chip);
    }
}

QSizeF ZoneMapView::mapSize(bool portrait) { return portrait ? QSizeF(230, 330) : QSizeF(420, 268); }

// A zone that does nothing is drawn in the plain stroke colour at full strength. Assigned zones
// are dimmed, more so in the dark, until they are hovered.
double ZoneMapView::bandOpacity(bool nothing, bool hovered, bool dark) {
    if (nothing || hovered) return 1;
    return dark ? 0.55 : 0.85;
}

// Gives null when no chip stands for the zone.
ZoneChip* ZoneMapView::chip(Zone zone) const {
    for (ZoneChip* chip : chips_)
        if (chip->zone() == zone) return chip;
    return nullptr;
}

void ZoneMapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    const QSizeF size = mapSize(portrait_);
    const QRectF display(QPointF(0, 0), size);
    p.fillPath(wendrix::Painting::roundedRect(display, 14), wendrix::qColor(wendrix::Surface::fill(), look));
    wendrix::Painting::strokeInside(p, display, 14, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    const DragSettings& drag = model_.settings().drag;
    const std::optional<Zone> hovered = hovered_();
    for (const Zone zone : allZones) {
        const bool nothing = drag.action(zone, portrait_).kind() == ZoneAction::Kind::nothing;
        // The opacity stays on the painter until it is set again, so the background and border are
        // painted before the loop, and each zone sets its own value.
        p.setOpacity(bandOpacity(nothing, hovered == zone, look == wendrix::Appearance::dark));
        for (const QRectF& bar : ZoneBand::bars(zone, size)) {
            const QPainterPath shape = wendrix::Painting::roundedRect(bar, ZoneBand::radius);
            if (nothing) p.fillPath(shape, wendrix::qColor(wendrix::Surface::stroke(), look));
            else wendrix::Painting::fillGradient(p, shape, accent.gradient(), look);
        }
    }
}

} // namespace fenro
