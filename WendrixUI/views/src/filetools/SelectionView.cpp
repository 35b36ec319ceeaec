/*
 * Paints a selection overlay and turns mouse and key input into callbacks. It does not change the
 * selection itself: press, drag and release report global points, and the owner answers through
 * setSelection, which repaints. Painting goes from the backdrop to the dimming, then the outline
 * with its size label, and the hint last, so later parts lie on top. The same labelBox and hintBox
 * that callers can query also place the drawn text.
 */
#include "wendrix/views/filetools/SelectionView.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/geometry/ScreenArea.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/filetools/SelectionGeometry.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace wendrix {

using platform::qt::qstr;

namespace {

const QColor capsuleFill = QColor::fromRgbF(0.08f, 0.08f, 0.08f, 0.82f);
const QColor capsuleStroke = QColor::fromRgbF(1, 1, 1, 0.18f);

QFont labelFont() { return qFont(FontToken{12, FontWeight::semibold, false}); }
QFont hintFont() { return qFont(FontToken{14, FontWeight::semibold, false}); }

QString labelText(const QRectF& selection) {
    return qstr(ScreenArea::sizeText(Rect(selection.x(), selection.y(), selection.width(), selection.height())));
}

// With `digits` set, the width comes from the helper that matches drawMonospacedDigits. A plain
// advance could differ from what is drawn and leave the label off centre in its capsule.
QSizeF textSize(const QString& text, const QFont& font, bool digits) {
    const QFontMetricsF metrics(font);
    return QSizeF(digits ? Painting::monospacedDigitsWidth(text, font) : metrics.horizontalAdvance(text), metrics.height());
}

void drawCapsule(QPainter& p, const QRectF& box) {
    const QPainterPath shape = Painting::capsule(box);
    p.fillPath(shape, capsuleFill);
    p.setPen(QPen(capsuleStroke, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace

SelectionView::SelectionView() {
    setObjectName(QStringLiteral("selectionView"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Move events now arrive with no button held as well, which is why mouseMoveEvent checks the
    // buttons.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
}

void SelectionView::setLook(SelectionLook look) {
    look_ = std::move(look);
    update();
}

void SelectionView::setSelection(std::optional<QRectF> selection) {
    selection_ = selection;
    update();
}

void SelectionView::setShowsHint(bool shows) {
    showsHint_ = shows;
    update();
}

void SelectionView::setBackdrop(QPixmap backdrop) {
    backdrop_ = std::move(backdrop);
    update();
}

std::optional<QRectF> SelectionView::labelBox() const {
    // An empty selection gets no label, and paintEvent then leaves out the outline too.
    if (!selection_ || selection_->isEmpty()) return std::nullopt;
    return SelectionGeometry::labelBox(*selection_, textSize(labelText(*selection_), labelFont(), true), QRectF(rect()));
}

std::optional<QRectF> SelectionView::hintBox() const {
    if (!showsHint_ || look_.hint.isEmpty()) return std::nullopt;
    return SelectionGeometry::hintBox(textSize(look_.hint, hintFont(), false), QRectF(rect()));
}

void SelectionView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    if (!backdrop_.isNull()) p.drawPixmap(rect(), backdrop_);
    // With no selection this dims the whole view; otherwise the selected part stays at full
    // brightness.
    p.fillPath(SelectionGeometry::dimPath(bounds, selection_), QColor::fromRgbF(0, 0, 0, 0.32f));

    // A box is returned only when there is a selection, so dereferencing selection_ below is
    // valid.
    if (const auto box = labelBox()) {
        const QRectF outline = SelectionGeometry::outline(*selection_);
        QColor halo = look_.accent;
        halo.setAlphaF(0.55f);
        p.setBrush(Qt::NoBrush);
        // The halo is drawn first and is wider, so accent colour stays visible on both sides of
        // the white line.
        p.setPen(QPen(halo, 3));
        p.drawRect(outline);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(outline);

        drawCapsule(p, *box);
        p.setPen(Qt::white);
        p.setFont(labelFont());
        // Text is drawn from its baseline, hence the ascent. The offsets 8 and 4 are half of the
        // 16 and 8 that SelectionGeometry::labelBox adds to the text size.
        Painting::drawMonospacedDigits(p, QPointF(box->x() + 8, box->y() + 4 + QFontMetricsF(labelFont()).ascent()),
                                       labelText(*selection_));
    }
    if (const auto box = hintBox()) {
        drawCapsule(p, *box);
        p.setPen(Qt::white);
        p.setFont(hintFont());
        // Outside text, shown as it stands.
        p.drawText(QPointF(box->x() + 16, box->y() + 9 + QFontMetricsF(hintFont()).ascent()), look_.hint);
    }
}

Point SelectionView::global(const QMouseEvent& event) const {
    // From the local position, which keeps fractions of a pixel.
    const QPointF g = mapToGlobal(event.position());
    return Point{g.x(), g.y()};
}

void SelectionView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A right press cancels at once, without waiting for the release.
        if (onCancel) onCancel();
    } else if (event->button() == Qt::LeftButton && onDown) {
        onDown(global(*event));
    }
    event->accept();
}

void SelectionView::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no single button, so the held ones are tested. Qt keeps sending moves to
    // the pressed widget, so the points may lie outside it.
    if ((event->buttons() & Qt::LeftButton) && onDrag) onDrag(global(*event));
    event->accept();
}

void SelectionView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onUp) onUp(global(*event));
    event->accept();
}

void SelectionView::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed even with no cancel callback set; other keys go on to the base class.
    if (event->key() == Qt::Key_Escape) {
        if (onCancel) onCancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace wendrix
