#pragma once

#include "fenro/drag/Zone.h"
#include "wendrix/system/Binding.h"

#include <QSizeF>
#include <QWidget>

#include <optional>
#include <vector>

namespace fenro {

class FenroModel;
class ZoneChip;

// The picture of a display as a map of its twelve drop zones: a rounded display (radius 14) on the control
// fill with its rim, each zone's band along the rim and each zone's chip at its place. A band is
// the accent (at 0.55 in the dark look, 0.85 in the light, full while its zone is hovered), or the
// stroke colour for a zone that does nothing. The geometry is fixed: 420 × 268 for the wide map,
// 230 × 330 for the tall one.
class ZoneMapView : public QWidget {
public:
    ZoneMapView(FenroModel& model, bool portrait, wendrix::Binding<std::optional<Zone>> hovered, QWidget* parent = nullptr);

    static QSizeF mapSize(bool portrait);
    // A band's opacity: full for a zone that does nothing or is hovered, else by the look.
    static double bandOpacity(bool nothing, bool hovered, bool dark);

    bool portrait() const { return portrait_; }
    const std::vector<ZoneChip*>& chips() const { return chips_; }
    ZoneChip* chip(Zone zone) const;

    QSize sizeHint() const override { return mapSize(portrait_).toSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FenroModel& model_;
    bool portrait_;
    wendrix::Binding<std::optional<Zone>> hovered_;
    std::vector<ZoneChip*> chips_;
};

} // namespace fenro
