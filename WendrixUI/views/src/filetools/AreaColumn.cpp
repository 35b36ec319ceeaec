/*
 * Holds a column of tiles and tells its subclass hooks where each tile's box lies in dockSpace_.
 * setTiles reuses, creates and deletes tiles; refresh copies the selection into them; move,
 * resize, layout and show events lead to reportFrames, which passes on only frames that changed.
 * tiles_ and reported_ run in parallel, so they must be changed together.
 */
#include "wendrix/views/filetools/AreaColumn.h"

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace wendrix {

AreaColumn::AreaColumn(QWidget* dockSpace, QWidget* parent) : QWidget(parent), dockSpace_(dockSpace) {
    setObjectName(QStringLiteral("areaSidebar"));
    setFixedWidth(int(sidebarWidth));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 8, 0, 8);
    column_->setSpacing(4);
    // The stretch stays last: setTiles inserts tiles at 0, 1, 2 and so on, before it, which packs
    // them at the top.
    column_->addStretch(1);
    for (std::size_t p = 0; p < shortcuts_.size(); ++p) {
        // One shortcut per position, not per tile. AreaTile::shortcut has a value for positions 0
        // to 8 only, so shortcuts_ may hold at most nine.
        shortcuts_[p] = new QShortcut(*AreaTile::shortcut(p), this);
        shortcuts_[p]->setEnabled(false);
        connect(shortcuts_[p], &QShortcut::activated, this, [this, p] {
            if (p < tiles_.size()) tiles_[p]->click();
        });
    }
}

// kept must be as long as faces; an entry names the old tile to reuse, and no old tile may be
// named twice. With old tiles A and B and kept holding 1 and nothing, B moves to the top, a new
// tile follows and A is deleted.
void AreaColumn::setTiles(const std::vector<AreaTile::Face>& faces, const std::vector<std::optional<std::size_t>>& kept) {
    std::vector<AreaTile*> old = tiles_;
    std::vector<std::optional<QRectF>> oldReported = reported_;
    tiles_.clear();
    reported_.clear();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        AreaTile* tile = nullptr;
        std::optional<QRectF> reported;
        if (kept[i]) {
            tile = old[*kept[i]];
            old[*kept[i]] = nullptr;
            // Carrying over the last report keeps a tile that hasn't moved from being reported
            // again.
            reported = oldReported[*kept[i]];
            tile->setFace(faces[i]);
            column_->removeWidget(tile);
        } else {
            tile = new AreaTile(faces[i], this);
            tile->installEventFilter(this);
            connect(tile, &QAbstractButton::clicked, this, [this, tile] {
                // The position is looked up at the click, since tiles change places and a captured
                // index would go stale.
                const auto it = std::find(tiles_.begin(), tiles_.end(), tile);
                if (it == tiles_.end()) return;
                choose(std::size_t(it - tiles_.begin()));
                refresh();
            });
        }
        column_->insertWidget(int(i), tile, 0, Qt::AlignHCenter);
        // A child added to a visible parent stays hidden until it is shown.
        tile->show();
        tiles_.push_back(tile);
        reported_.push_back(reported);
    }
    // Reused tiles left a null behind, and deleting null does nothing.
    for (AreaTile* gone : old) delete gone;
    for (std::size_t p = 0; p < shortcuts_.size(); ++p) shortcuts_[p]->setEnabled(p < tiles_.size());
    refresh();
}

void AreaColumn::refresh() {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const bool on = isSelected(i);
        if (on != tiles_[i]->selected()) tiles_[i]->setSelected(on);
    }
}

void AreaColumn::reportFrames() {
    // mapTo needs dockSpace_ to be an ancestor, which may not hold before the column is placed in
    // it.
    if (!dockSpace_ || !dockSpace_->isAncestorOf(this)) return;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const QRectF box = tiles_[i]->boxFrame();
        const QRectF frame(QPointF(tiles_[i]->mapTo(dockSpace_, QPoint(0, 0))) + box.topLeft(), box.size());
        if (reported_[i] == frame) continue;
        // Stored before the call, so a report that leads to another pass doesn't send the same
        // frame twice.
        reported_[i] = frame;
        reportFrame(i, frame);
    }
}

// Watches the widgets between the column and dockSpace_: when one of them moves, the tiles' frames
// change though the column itself gets no move event. Guarded pointers allow for ancestors that
// have since been deleted.
void AreaColumn::watchAncestors() {
    for (const QPointer<QWidget>& w : watched_)
        if (w) w->removeEventFilter(this);
    watched_.clear();
    if (!dockSpace_) return;
    for (QWidget* w = parentWidget(); w && w != dockSpace_; w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_.emplace_back(w);
    }
}

bool AreaColumn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (dockSpace_ && (type == QEvent::Move || type == QEvent::Resize)) reportFrames();
    return QWidget::eventFilter(watched, event);
}

bool AreaColumn::event(QEvent* event) {
    // The base class goes first, so frames are measured after the event has taken effect.
    const bool handled = QWidget::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::ParentChange) watchAncestors();
    if (dockSpace_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::LayoutRequest)) reportFrames();
    return handled;
}

void AreaColumn::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Built afresh here too, because an ancestor given a new parent sends this column no
    // ParentChange.
    watchAncestors();
    reportFrames();
}

void AreaColumn::paintEvent(QPaintEvent*) {
    // The selection may have changed under the sidebar since it last painted.
    refresh();
    QPainter painter(this);
    const Appearance look = ViewEnvironment::appearance(this);
    painter.fillRect(rect(), qColor(Surface::fill().in(look).withOpacity(0.5)));
    painter.fillRect(QRectF(sidebarWidth - 1, 0, 1, height()), qColor(Surface::hairline(), look));
}

} // namespace wendrix
