/*
 * Paints a capsule holding a symbol and one line of text, and works out the size it needs. The
 * size hint and the painting share the same insets, spacing and margin, so a change to one has to
 * be matched in the other. The capsule lies a margin inside the widget, which leaves room for a
 * soft shadow. In the cut state the shadow gives way to a hard-edged fill taken from the same
 * region the static shape method returns.
 */
#include "fenro/app/overlays/ToastView.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace fenro {

namespace {
QFont textFont() { return wendrix::qFont(wendrix::Font::rowTitle); }
} // namespace

ToastView::ToastView(QString text, std::string symbol) : text_(std::move(text)), symbol_(std::move(symbol)) {
    setObjectName(QStringLiteral("toast"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Reads the member, because the parameter has been moved from by now.
    setAccessibleName(text_);
}

QSize ToastView::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    const double textWidth = metrics.horizontalAdvance(text_);
    const double rowHeight = std::max<double>(metrics.height(), symbolSize);
    const double w = symbolSize + spacing + textWidth + 2 * insetX + 2 * margin;
    const double h = rowHeight + 2 * insetY + 2 * margin;
    // Rounded up, so a fractional text width such as 80.2 does not lose its last pixel.
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

QRectF ToastView::capsule() const { return QRectF(rect()).adjusted(margin, margin, -margin, -margin); }

// The capsule as whole pixels for a widget of this size, with ends rounded by half the shorter
// side. A size that the margins use up gives an empty region.
QRegion ToastView::capsuleShape(QSize size) {
    const QRectF box = QRectF(QPointF(), QSizeF(size)).adjusted(margin, margin, -margin, -margin);
    if (box.isEmpty()) return {};
    QPainterPath path;
    const double r = std::min(box.width(), box.height()) / 2;
    path.addRoundedRect(box, r, r);
    return QRegion(path.toFillPolygon().toPolygon());
}

void ToastView::setCut(bool cut) {
    if (cut == cut_) return;
    cut_ = cut;
    update();
}

void ToastView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = capsule();
    const QPainterPath shape = wendrix::Painting::capsule(box);
    if (cut_) {
        // Whole pixels go under the antialiased capsule, so its soft edge blends with the
        // window-top colour and not with what lies behind.
        for (const QRect& r : capsuleShape(size())) p.fillRect(r, wendrix::qColor(wendrix::Surface::windowTop(), this));
    } else {
        wendrix::Painting::drawShadow(p, shape, QColor(0, 0, 0, 64), 12, QPointF(0, 4));
    }
    // The material's opaque stand-in, then the window-top colour at 60 %.
    p.fillPath(shape, wendrix::qColor(wendrix::Surface::windowTop(), this));
    QColor top = wendrix::qColor(wendrix::Surface::windowTop(), this);
    top.setAlphaF(top.alphaF() * 0.6f);
    p.fillPath(shape, top);

    const double x = box.left() + insetX;
    const QRectF symbolBox(x, box.center().y() - symbolSize / 2.0, symbolSize, symbolSize);
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    wendrix::SymbolPainter::paint(p, symbol_, symbolBox, wendrix::qColor(accent.ink, this), wendrix::FontWeight::semibold);

    p.setFont(textFont());
    p.setPen(wendrix::qColor(wendrix::Ink::primary(), this));
    const QRectF textBox(symbolBox.right() + spacing, box.top(), box.right() - insetX - symbolBox.right() - spacing, box.height());
    // The text may run past its box unclipped, so rounding in the layout cannot shave a glyph.
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text_);

    p.setPen(Qt::NoPen);
    wendrix::Painting::strokeInside(p, box, box.height() / 2, wendrix::qColor(wendrix::Surface::stroke(), this), 1);
}

} // namespace fenro
