/*
 * Wraps an empty state in a dashed drop zone and passes drags to a FileDrop, which is held by
 * reference and must outlive this widget. Drag events set the drop's targeted flag and hand over
 * the payload; its change signal comes back through follow, which swaps the line and repaints.
 */
#include "wendrix/views/filetools/FileDropSurface.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/filetools/FileDrop.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

namespace wendrix {

namespace {
constexpr double dropRadius = 24;
}

FileDropSurface::FileDropSurface(FileDrop& drop, std::string symbol, const QString& title, const QString& line,
                                 const QString& refusal, std::optional<EmptyState::Action> action, QWidget* parent)
    : QWidget(parent), drop_(drop), line_(line), refusal_(refusal),
      state_(new EmptyState(std::move(symbol), title, line, std::move(action), true, this)) {
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(state_);
    connect(&drop_, &FileDrop::changed, this, [this] { follow(); });
    // The drop may already be in its refused state, and no signal would announce that.
    follow();
}

void FileDropSurface::follow() {
    state_->setLine(drop_.refused() ? refusal_ : line_);
    update();
}

void FileDropSurface::dragEnterEvent(QDragEnterEvent* event) {
    // An enter event left unaccepted keeps Qt from sending the drop here. Whether the files suit
    // is decided later, in FileDrop.
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    drop_.setTargeted(true);
}

void FileDropSurface::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FileDropSurface::dragLeaveEvent(QDragLeaveEvent*) { drop_.setTargeted(false); }

void FileDropSurface::dropEvent(QDropEvent* event) {
    // Qt sends no leave event after a drop, so the highlight is cleared here, ahead of the early
    // return.
    drop_.setTargeted(false);
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    drop_.receive(*event->mimeData());
}

void FileDropSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const Color top = ViewEnvironment::accent(this).top.in(look);
    const bool targeted = drop_.targeted();
    const QRectF bounds(rect());
    if (targeted) painter.fillPath(Painting::roundedRect(bounds, dropRadius), qColor(top.withOpacity(0.08)));
    // Width 2 gives the pattern 3 and 2.5, width 1.5 gives 4 and 3.33, so dashes stay 6 long and
    // gaps 5.
    const double width = targeted ? 2 : 1.5;
    QPen pen = Painting::insideEdgePen(qColor(targeted ? top : Ink::tertiary().in(look).withOpacity(0.5)), width);
    // Qt counts dash lengths in line widths.
    pen.setDashPattern({6 / width, 5 / width});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path. Moving the path in by half the width keeps the stroke
    // within the widget, and at width 2 a radius of 23 leaves the outer edge at 24.
    const double half = width / 2;
    painter.drawPath(Painting::roundedRect(bounds.adjusted(half, half, -half, -half), dropRadius - half));
}

} // namespace wendrix
