/*
 * Keeps one overlay panel per tab row and matches the panels to the rows on each update. Strips
 * whose row is gone are hidden and retired, new rows get a strip, and the rest are reused with
 * fresh items, accent and frame. A strip pairs its panel and view with the state the view watches,
 * so setting the items is enough to redraw the tabs. A panel being shown passes through unplaced_,
 * which may keep it unseen until it is placed.
 */
#include "fenro/app/shelf/ShelfTabs.h"

#include "fenro/app/shelf/ShelfTabsView.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/tokens/Accent.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainterPath>
#include <QRegion>

#include <cmath>
#include <set>

namespace fenro {

using platform::qt::qstr;

namespace {

// Rounds position and size separately: x 10.4 with width 99.6 becomes 10 and 100.
QRect tabPixels(const wendrix::Rect& r) {
    return QRect(int(std::round(r.x)), int(std::round(r.y)), int(std::round(r.width)), int(std::round(r.height)));
}

QRegion roundedShape(QSize size) {
    return QRegion(wendrix::Painting::roundedRect(QRectF(QPointF(), QSizeF(size)), ShelfTabsView::radius).toFillPolygon().toPolygon());
}

} // namespace

ShelfTabs::ShelfTabs(platform::ScreenSource& screens, platform::MainQueue& queue, platform::OverlayStacking* stacking,
                     ShelfMapView::Icon icon)
    : screens_(screens), stacking_(stacking), icon_(std::move(icon)), retired_(queue), unplaced_(queue, stacking) {}

ShelfTabs::~ShelfTabs() = default;

ShelfTabs::Strip ShelfTabs::makePanel() {
    Strip strip;
    // On the heap, so the view's reference to it stays good when the Strip is moved into the map
    // or to retired_.
    strip.state = std::make_unique<ShelfTabsState>();
    strip.panel = std::make_unique<wendrix::OverlayPanel>(false, &screens_);
    strip.panel->setObjectName(QStringLiteral("shelfTabsPanel"));
    strip.panel->setWindowTitle(qstr(Words::shelfTabsTitle()));
    std::weak_ptr<ShelfTabs*> weak = self_;
    strip.view = new ShelfTabsView(
        *strip.state,
        [weak](int key) {
            const auto self = weak.lock();
            if (!self) return;
            // Copied first: the call may replace the member or end this object while it runs.
            const auto select = (*self)->select;
            if (select) select(key);
        },
        icon_);
    strip.panel->setContent(strip.view);
    wendrix::ViewEnvironment::setAccent(strip.view, wendrix::Accent(accent));
    return strip;
}

void ShelfTabs::update(const std::vector<ShelfTabRow>& rows) {
    // With no screen known the strips stay as they are, even when the rows are empty.
    if (screens_.screens().empty()) return;
    // With panels for rows 3 and 4 and new rows 3 and 5, panel 4 is retired, 3 is reused and 5 is
    // made.
    std::set<int> ids;
    for (const auto& row : rows) ids.insert(row.id);
    for (auto it = panels_.begin(); it != panels_.end();) {
        if (ids.contains(it->first)) {
            ++it;
            continue;
        }
        it->second.panel->hide();
        // Handed over rather than destroyed here, since a click inside this strip may be what led
        // to the update.
        retired_.add(std::move(it->second));
        it = panels_.erase(it);
    }
    const wendrix::Accent drawn(accent);
    for (const auto& row : rows) {
        auto found = panels_.find(row.id);
        if (found == panels_.end()) found = panels_.emplace(row.id, makePanel()).first;
        Strip& strip = found->second;
        if (wendrix::ViewEnvironment::accent(strip.view) != drawn) wendrix::ViewEnvironment::setAccent(strip.view, drawn);
        strip.state->setItems(row.items);
        const QRect frame = tabPixels(row.frame);
        const bool moved = strip.panel->globalFrame() != frame;
        if (moved) strip.panel->setGlobalFrame(frame);
        if (!strip.panel->isVisible()) {
            // Where nothing draws translucent windows, the rounded bar alone shows.
            if (stacking_ && !stacking_->compositing()) strip.panel->setMask(roundedShape(frame.size()));
            else strip.panel->clearMask();
            strip.panel->show();
            strip.panel->raise();
            unplaced_.hold(*strip.panel);
        } else if (moved && !strip.panel->mask().isEmpty()) {
            // A mask keeps the size it was cut for, so a visible masked panel needs a new one with
            // its new frame; an unmasked panel needs nothing.
            strip.panel->setMask(roundedShape(frame.size()));
        }
    }
}

} // namespace fenro
