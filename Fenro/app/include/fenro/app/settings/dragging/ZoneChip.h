#pragma once

#include "fenro/drag/Zone.h"
#include "fenro/drag/ZoneAction.h"
#include "wendrix/system/Binding.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>

#include <optional>

namespace fenro {

class FenroModel;

// One zone of a zone map: a 46 × 33 face showing what the zone does on this map (the command's
// glyph, the split along the edge, or a minus for nothing), its border lit while the zone is
// hovered, with a dot at the top trailing corner on the tall map when the zone has an action of its
// own there. A click opens the menu of the zone's choices, the effective one checked; a choice is
// written through the controller at once. Entering the chip hovers its zone; leaving clears the
// hover only while it is still this zone's.
class ZoneChip : public QAbstractButton {
public:
    ZoneChip(FenroModel& model, Zone zone, bool portrait, wendrix::Binding<std::optional<Zone>> hovered, QWidget* parent = nullptr);

    static constexpr double faceWidth = 46;
    static constexpr double faceHeight = 33;
    // Room around the face for the dot.
    static constexpr double room = 2;

    Zone zone() const { return zone_; }
    // What the zone does on this map now.
    ZoneAction action() const;
    // "Left edge: Left half".
    QString line() const;
    QRectF face() const;

    // The menu as it stands now, made anew.
    QMenu* menu();
    QMenu* lastMenu() const { return menu_; }
    // Sets the zone's action on this map.
    void choose(const ZoneAction& action);
    // The settings changed: the zone line (tooltip and accessibility label) and the face follow.
    void refresh();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    FenroModel& model_;
    Zone zone_;
    bool portrait_;
    wendrix::Binding<std::optional<Zone>> hovered_;
    QPointer<QMenu> menu_;
};

} // namespace fenro
