/*
 * Draws text in a themed colour, on one elided line or wrapped up to a line limit. Measuring and
 * painting both go through linesAt, so the height a layout is given matches the lines drawn at
 * that width. The text also serves as the accessible name, and the two are set together.
 */
#include "wendrix/views/paint/InkText.h"

#include "wendrix/views/paint/QtTokens.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace wendrix {

InkText::InkText(const QString& text, const QFont& font, DynamicColor ink, int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), ink_(ink), maxLines_(maxLines) {
    setFont(font);
    setAccessibleName(text);
    QSizePolicy policy(maxLines == 1 ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Wrapped text grows taller as it narrows, so a layout has to ask for its height at a width; a
    // single line's height is constant.
    policy.setHeightForWidth(maxLines != 1);
    setSizePolicy(policy);
}

void InkText::setInk(const DynamicColor& ink) {
    if (ink == ink_) return;
    ink_ = ink;
    update();
}

void InkText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void InkText::setAlignment(Qt::Alignment alignment) {
    // Vertical flags are dropped because paintEvent centres the block itself.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

QStringList InkText::linesAt(double width) const {
    const QFontMetricsF metrics(font());
    if (maxLines_ == 1) return {metrics.elidedText(text_, Qt::ElideRight, width)};
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // With a limit of 3 this holds once two lines are stored, so the third gives just its
        // starting position. A limit of zero or less never stops the wrapping.
        if (maxLines_ > 0 && lines.size() == maxLines_ - 1) {
            // The last line allowed takes the rest of the text, cut to fit.
            lines << metrics.elidedText(text_.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text_.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QSize InkText::sizeHint() const {
    const QFontMetricsF metrics(font());
    const double width = metrics.horizontalAdvance(text_);
    // At a width this large nothing wraps, so extra lines come from breaks in the text itself.
    const int lines = maxLines_ == 1 ? 1 : int(linesAt(std::numeric_limits<double>::max() / 4).size());
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height() * std::max(1, lines))));
}

QSize InkText::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(QStringLiteral("…")) * 2)), int(std::ceil(metrics.height())));
}

int InkText::heightForWidth(int width) const {
    const QFontMetricsF metrics(font());
    // A layout may offer more width than the text may take: it wraps at its maximum width.
    return int(std::ceil(metrics.height() * std::max<qsizetype>(1, linesAt(std::min(width, maximumWidth())).size())));
}

void InkText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(qColor(ink_, this));
    const QFontMetricsF metrics(font());
    const QStringList lines = linesAt(width());
    // Lines sit centred vertically as a block.
    double y = (height() - metrics.height() * double(lines.size())) / 2 + metrics.ascent();
    for (const QString& line : lines) {
        const double spare = width() - metrics.horizontalAdvance(line);
        // In a right-to-left layout, left alignment becomes right unless it is marked absolute.
        const Qt::Alignment along = QStyle::visualAlignment(layoutDirection(), alignment_);
        const double x = along & Qt::AlignHCenter ? spare / 2 : along & Qt::AlignRight ? spare : 0;
        painter.drawText(QPointF(x, y), line);
        y += metrics.height();
    }
}

} // namespace wendrix
