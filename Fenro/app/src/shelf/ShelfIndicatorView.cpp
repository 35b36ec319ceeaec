/*
 * Draws a capsule of app icons with count badges, a focus bar and an outline round the cells in
 * view, and turns clicks into select calls and drags into reorder calls. A state change runs
 * refresh, which matches the child cells to the items and starts a glide when the order of ids
 * changed. Both the cells' geometry and the painting take their places from drawnCell, which
 * blends the glide's start points, its progress and the current drag offset. Whatever changes one
 * of these must therefore call place and update together.
 */
#include "fenro/app/shelf/ShelfIndicatorView.h"

#include "fenro/words/ShelfWords.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace fenro {

using platform::qt::qstr;

namespace {

QFont badgeFont() { return wendrix::qFont(wendrix::FontToken{9, wendrix::FontWeight::bold, true}); }

constexpr double badgePadX = 3;
constexpr double badgeRight = 5;
constexpr double badgeUp = 4;

} // namespace

// One icon's cell: the place that takes its clicks and drags, read as a button (checked for the
// focused column). The strip draws it.
class ShelfIndicatorView::Cell : public QAbstractButton {
public:
    Cell(ShelfIndicatorView& strip, int index) : QAbstractButton(&strip), strip_(strip), index_(index) {
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("shelfIndicator.cell.%1").arg(index));
    }

protected:
    // Left empty because the base class would flip the check mark on each click. The mark follows
    // the state's focus and is set in refresh.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {}

    // A left press is kept from the base class, so the button's own click handling does not run
    // and the release handler has to call click itself.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QAbstractButton::mousePressEvent(event);
        pressed_ = event->globalPosition();
        moved_ = false;
        event->accept();
    }
    // How far the pointer moved since the press; the cell moving under it does not count.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressed_) return;
        const QPointF by = event->globalPosition() - *pressed_;
        // The threshold counts until it is first passed. After that each move is reported, even
        // one back near the press point, so a drag returned to its start ends as a drop and not as
        // a click.
        if (!moved_ && std::hypot(by.x(), by.y()) < dragStart) return;
        moved_ = true;
        strip_.dragged(index_, by.x());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!pressed_ || event->button() != Qt::LeftButton) return QAbstractButton::mouseReleaseEvent(event);
        const double dx = event->globalPosition().x() - pressed_->x();
        // Cleared before the callbacks run, so moves that arrive after the release are ignored
        // until the next left press.
        pressed_.reset();
        // A short press counts as a click if it ends inside the cell. Released outside without
        // having become a drag, it does nothing.
        if (moved_) strip_.dropped(index_, dx);
        else if (rect().contains(event->position().toPoint())) click();
    }

private:
    ShelfIndicatorView& strip_;
    int index_;
    // Where the left button went down, in global coordinates; empty when no left press is under
    // way.
    std::optional<QPointF> pressed_;
    bool moved_ = false;
};

ShelfIndicatorView::ShelfIndicatorView(ShelfIndicatorState& state, Select select, Reorder reorder, ShelfMapView::Icon icon,
                                       QWidget* parent)
    : QWidget(parent), state_(state), select_(std::move(select)), reorder_(std::move(reorder)), icon_(std::move(icon)) {
    setObjectName(QStringLiteral("shelfIndicator"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The state's observer can be called after the view is gone, so it holds a guarded pointer and
    // not a bare this.
    QPointer<ShelfIndicatorView> self(this);
    state_.observe([self] {
        if (self) self->refresh();
    });
    // Takes in the items the state already holds, since the observer reports later changes.
    refresh();
}

// An empty strip is as wide as one with a single item, so the capsule does not shrink to its
// padding.
double ShelfIndicatorView::width(std::size_t items) {
    return static_cast<double>(std::max<std::size_t>(items, 1)) * cellWidth + 2 * padX;
}

QRectF ShelfIndicatorView::cellRect(int index) {
    return QRectF(padX + index * cellWidth, (height - cellHeight) / 2, cellWidth, cellHeight);
}

QRectF ShelfIndicatorView::iconRect(const QRectF& cell) {
    return QRectF(cell.center().x() - iconSide / 2, cell.center().y() - iconSide / 2, iconSide, iconSide);
}

// Both ends of the range count. With cells 1 to 3 in view the outline starts one cell width after
// the padding and is 3 - 1 + 1 = 3 cells wide.
QRectF ShelfIndicatorView::outlineRect(std::pair<int, int> inView) {
    const auto [lower, upper] = inView;
    return QRectF(padX + lower * cellWidth, (height - outlineHeight) / 2, (upper - lower + 1) * cellWidth, outlineHeight);
}

// A bar 14 wide and 2 high, centred under the icon, its top edge 2 below the icon's bottom.
QRectF ShelfIndicatorView::focusBar(const QRectF& icon) {
    return QRectF(icon.center().x() - 7, icon.bottom() + 3 - 1, 14, 2);
}

// Rounds the drag to whole cells and keeps the result inside the strip. From index 1, a drag of
// 1.6 cell widths gives 2 steps and target 3; with three items that is clamped to 2. The inner max
// keeps the upper bound at 0 for an empty strip, as clamp needs bounds in order.
int ShelfIndicatorView::dropTarget(int index, double dx, int count) {
    const int steps = static_cast<int>(std::round(dx / cellWidth));
    return std::clamp(index + steps, 0, std::max(0, count - 1));
}

QString ShelfIndicatorView::spokenLabel(const ShelfEngine::IndicatorItem& item) {
    if (item.count < 2) return qstr(item.name);
    return qstr(Words::shelfIconCount(item.name, item.count));
}

std::vector<QAbstractButton*> ShelfIndicatorView::cells() const { return {cells_.begin(), cells_.end()}; }

// During a glide the left edge lies between its start and its final place: from 100 to 40 at
// progress 0.25 it is 100 - 60 * 0.25 = 85. An index without a start point, such as a new icon, is
// in place at once. The drag offset is added on top.
QRectF ShelfIndicatorView::drawnCell(int index) const {
    QRectF cell = cellRect(index);
    if (const auto from = from_.find(index); from != from_.end() && progress_ < 1)
        cell.moveLeft(from->second + (cell.left() - from->second) * progress_);
    if (dragging_ && dragging_->first == index) cell.translate(dragging_->second, 0);
    return cell;
}

// Brings cells and glide in line with the state. A change of count or focus alone leaves a running
// glide as it is, because the glide depends on the ids and their order.
void ShelfIndicatorView::refresh() {
    const auto& items = state_.items();
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item.id);
    if (ids != ids_) {
        // Each icon glides from where it was drawn to its new place.
        std::map<int, double> from;
        // Must run before ids_ and from_ are replaced, since drawnCell still answers for the old
        // order here. A change in the middle of a glide thus starts from the places now drawn,
        // without a jump. The start points are keyed by the new index, and icons that left are
        // dropped.
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            const auto to = std::find(ids.begin(), ids.end(), ids_[i]);
            if (to != ids.end()) from[static_cast<int>(to - ids.begin())] = drawnCell(static_cast<int>(i)).left();
        }
        ids_ = ids;
        from_ = std::move(from);
        // Numbers the glides, so that the callback of an earlier one finds a different number and
        // leaves progress_ alone.
        ++glide_;
        if (!wendrix::ViewEnvironment::reduceMotion(this) && !from_.empty() && isVisible()) {
            progress_ = 0;
            const std::uint64_t glide = glide_;
            QPointer<ShelfIndicatorView> self(this);
            wendrix::Animator::shared().start(wendrix::Motion::springAnimation(false), 0, 1, [self, glide](double v) {
                if (!self || self->glide_ != glide) return;
                self->progress_ = v;
                self->place();
                self->update();
            });
        } else {
            // With reduced motion, no icon carried over or a hidden strip there is nothing to
            // animate, and the start points are ignored.
            progress_ = 1;
        }
    }
    while (cells_.size() > items.size()) {
        // Later: the cell may be the one whose click or drag brought this change.
        Cell* gone = cells_.back();
        cells_.pop_back();
        gone->hide();
        gone->deleteLater();
    }
    while (cells_.size() < items.size()) {
        // A cell stands for a position, not for an item. Its index stays fixed for life while the
        // item at that place may change.
        auto* cell = new Cell(*this, static_cast<int>(cells_.size()));
        const int index = static_cast<int>(cells_.size());
        QPointer<ShelfIndicatorView> self(this);
        connect(cell, &QAbstractButton::clicked, this, [self, index] {
            // The id is looked up at the time of the click, as the item at this index may have
            // changed since the cell was made. The bounds check covers a list that has become
            // shorter.
            if (!self || index >= static_cast<int>(self->state_.items().size())) return;
            const int id = self->state_.items()[static_cast<std::size_t>(index)].id;
            // Called through a copy, so the function stays alive even if the call leads to the
            // view being destroyed.
            const Select select = self->select_;
            if (select) select(id);
        });
        cell->show();
        cells_.push_back(cell);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        Cell* cell = cells_[i];
        cell->setToolTip(qstr(items[i].name));
        cell->setAccessibleName(spokenLabel(items[i]));
        cell->setChecked(state_.focus() == static_cast<int>(i));
    }
    place();
    update();
}

// Moves the click areas along with the drawing. Each is rounded outwards to whole pixels, and the
// dragged cell is raised so that its neighbours do not cover it.
void ShelfIndicatorView::place() {
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i]->setGeometry(drawnCell(static_cast<int>(i)).toAlignedRect());
    if (dragging_ && dragging_->first < static_cast<int>(cells_.size())) cells_[static_cast<std::size_t>(dragging_->first)]->raise();
}

// A value moves the cell by that much from its place; no value ends the drag.
void ShelfIndicatorView::dragged(int index, std::optional<double> dx) {
    if (dx) dragging_ = std::pair{index, *dx};
    else dragging_.reset();
    place();
    update();
}

void ShelfIndicatorView::dropped(int index, double dx) {
    const int target = dropTarget(index, dx, static_cast<int>(state_.items().size()));
    // The drag ends before reorder is called, so the refresh that may follow reads the start point
    // without the drag offset.
    dragged(index, std::nullopt);
    // Dropped back on its own place, the icon returns there and reorder is not called.
    if (target == index) return;
    const Reorder reorder = reorder_;
    if (reorder) reorder(index, target);
}

void ShelfIndicatorView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF box(rect());
    const QPainterPath capsule = wendrix::Painting::capsule(box);
    // The material's opaque stand-in.
    p.fillPath(capsule, wendrix::qColor(wendrix::Surface::windowTop(), look));
    wendrix::Painting::strokeInside(p, box, box.height() / 2, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    const QColor accentTop = wendrix::qColor(accent.top, look);
    if (const auto& inView = state_.inView()) {
        QColor ring = accentTop;
        ring.setAlphaF(ring.alphaF() * 0.75f);
        wendrix::Painting::strokeInside(p, outlineRect(*inView), outlineRadius, ring, 1);
    }
    const auto& items = state_.items();
    // The dragged icon is painted last, so that it lies over the ones it passes.
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (!dragging_ || dragging_->first != i) order.push_back(i);
    if (dragging_ && dragging_->first < static_cast<int>(items.size())) order.push_back(dragging_->first);
    const QFont font = badgeFont();
    const QFontMetricsF metrics(font);
    for (int i : order) {
        const auto& item = items[static_cast<std::size_t>(i)];
        const QRectF icon = iconRect(drawnCell(i));
        // Without an icon source, or when it has no image for the app, a window symbol takes the
        // icon's place.
        if (const auto image = icon_ ? icon_(item.app) : std::nullopt) p.drawImage(icon, *image);
        else wendrix::SymbolPainter::paint(p, "macwindow", icon, wendrix::qColor(wendrix::Ink::secondary(), look));
        if (item.count >= 2) {
            const QString count = QString::number(item.count);
            // At least as wide as it is high, so that a short number gets a round badge. A number
            // 4 wide in a font 11 high needs 4 + 6 = 10 and gets 11.
            const double w = std::max(metrics.horizontalAdvance(count) + 2 * badgePadX, metrics.height());
            // The right edge is fixed at 5 beyond the icon, so longer numbers make the badge grow
            // to the left, over the icon.
            const QRectF badge(icon.right() + badgeRight - w, icon.top() - badgeUp, w, metrics.height());
            const QPainterPath shape = wendrix::Painting::capsule(badge);
            p.fillPath(shape, wendrix::qColor(wendrix::Surface::fill(), look));
            wendrix::Painting::strokeInside(p, badge, badge.height() / 2, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
            p.setFont(font);
            p.setPen(wendrix::qColor(wendrix::Ink::primary(), look));
            p.drawText(badge, Qt::AlignCenter, count);
        }
        if (state_.focus() == i) p.fillPath(wendrix::Painting::capsule(focusBar(icon)), accentTop);
    }
}

} // namespace fenro
