/*
 * Paints a small picture of three windows in a row, so that border and dimming can be judged
 * before looking at real windows. The first stands for the window in front and gets the border;
 * the other two get the dimming. set() takes the new settings, and paintEvent() draws from the
 * moving values shownBorder_ and shownDim_, not from the settings themselves.
 */
#include "fenro/app/settings/shelf/ShelfLookSample.h"

#include "fenro/words/ShelfWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>

#include <algorithm>

namespace fenro {

using platform::qt::qstr;

// The moving values start at their targets, so the first paint shows the settings as they are. The
// dim setting is a percentage: 30 becomes an opacity of 0.3.
ShelfLookSample::ShelfLookSample(bool border, int width, int dim, QWidget* parent)
    : QWidget(parent), border_(border), width_(width), dim_(dim), shownBorder_(border ? 1 : 0), shownDim_(dim / 100.0) {
    setObjectName(QStringLiteral("shelfLookSample"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(int(height));
    setMinimumWidth(60);
}

QString ShelfLookSample::label(std::size_t i) {
    return qstr(i == 0 ? Words::shelfSampleFront() : Words::shelfSampleOther());
}

std::array<wendrix::Rect, 3> ShelfLookSample::windows(double width, double height) {
    // Two insets and two gaps are taken off before sharing the width. If inset were 10 and spacing
    // 5, a width of 300 would give windows 90 wide at 10, 105 and 200.
    const double each = (width - 2 * inset - 2 * spacing) / 3;
    std::array<wendrix::Rect, 3> out;
    for (int i = 0; i < 3; ++i) out[std::size_t(i)] = {inset + i * (each + spacing), inset, each, height - 2 * inset};
    return out;
}

// A new width is painted at once, while border and dimming move towards their new values. A value
// that has not changed leaves its spring alone.
void ShelfLookSample::set(bool border, int width, int dim) {
    if (width_ != width) {
        width_ = width;
        update();
    }
    if (border_ != border) {
        border_ = border;
        shownBorder_.follow(*this, border ? 1 : 0);
    }
    if (dim_ != dim) {
        dim_ = dim;
        shownDim_.follow(*this, dim / 100.0);
    }
}

void ShelfLookSample::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF box(rect());
    p.fillPath(wendrix::Painting::roundedRect(box, radius), wendrix::qColor(wendrix::Surface::fill(), look));
    const QColor ink = wendrix::qColor(wendrix::Ink::tertiary(), look);
    const auto shown = windows(box.width(), box.height());
    // The springs pass their targets a little on the way; an opacity stops at its ends.
    const double border = std::clamp(shownBorder_.value(), 0.0, 1.0);
    const double dim = std::clamp(shownDim_.value(), 0.0, 1.0);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRectF r(shown[i].x, shown[i].y, shown[i].width, shown[i].height);
        const QPainterPath shape = wendrix::Painting::roundedRect(r, windowRadius);
        QColor fill = ink;
        // Scales the ink's own alpha, so the front window stands out even with no border and no
        // dimming.
        fill.setAlphaF(fill.alphaF() * (i == 0 ? 0.6f : 0.35f));
        p.fillPath(shape, fill);
        if (i > 0 && dim > 0) p.fillPath(shape, QColor::fromRgbF(0, 0, 0, float(dim)));
    }
    p.setFont(wendrix::qFont(wendrix::Font::detail));
    p.setPen(wendrix::qColor(wendrix::Ink::secondary(), look));
    // Along each window's foot, clear of its middle where the dimming shows best.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRectF r(shown[i].x + 3, shown[i].y, shown[i].width - 6, shown[i].height - 4);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignBottom, p.fontMetrics().elidedText(label(i), Qt::ElideRight, int(r.width())));
    }
    // Drawn last, over fills and labels. Switching the border off fades the edge out, and this
    // step is skipped once its opacity reaches zero.
    if (border > 0) {
        const QRectF front(shown[0].x, shown[0].y, shown[0].width, shown[0].height);
        QColor edge = wendrix::qColor(wendrix::ViewEnvironment::accent(this).top, look);
        edge.setAlphaF(edge.alphaF() * float(border));
        wendrix::Painting::strokeInside(p, front, borderRadius(width_), edge, width_);
    }
}

} // namespace fenro
