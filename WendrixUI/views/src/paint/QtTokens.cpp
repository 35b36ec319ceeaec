/*
 * Converts design tokens into Qt colours, fonts and gradients, and applies two of those colours to
 * a line edit. A colour token is first resolved for an appearance, either given by the caller or
 * looked up from a widget through ViewEnvironment, and then converted channel by channel.
 */
#include "wendrix/views/paint/QtTokens.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace wendrix {

QColor qColor(const Color& color) { return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha)); }

QColor qColor(const DynamicColor& token, Appearance appearance) { return qColor(token.in(appearance)); }

QColor qColor(const DynamicColor& token, const QWidget* in) { return qColor(token, ViewEnvironment::appearance(in)); }

QFont qFont(const FontToken& token) {
    QFont font = QGuiApplication::font();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    // The token's size is in logical pixels, turned into points by the screen's DPI: 13 at 96 DPI
    // gives 9.75 points.
    font.setPointSizeF(token.size * 72.0 / dpi);
    if (token.weight) font.setWeight(static_cast<QFont::Weight>(static_cast<int>(*token.weight)));
    return font;
}

QLinearGradient qGradient(const VerticalGradient& gradient, const QRectF& rect, Appearance appearance) {
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, qColor(gradient.top, appearance));
    g.setColorAt(1, qColor(gradient.bottom, appearance));
    return g;
}

void inkInput(QLineEdit& input, Appearance appearance) {
    QPalette palette = input.palette();
    const QColor ink = qColor(Ink::primary(), appearance), hint = qColor(Ink::tertiary(), appearance);
    // Stops before setPalette when both colours already match, which spares the input a needless
    // palette change and repaint.
    if (palette.color(QPalette::Text) == ink && palette.color(QPalette::PlaceholderText) == hint) return;
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::PlaceholderText, hint);
    input.setPalette(palette);
}

} // namespace wendrix
