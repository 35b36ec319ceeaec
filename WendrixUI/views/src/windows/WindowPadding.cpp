/*
 * Puts a widget inside window margins and, when asked, draws a one-pixel hairline along the top
 * edge.
 */
#include "wendrix/views/windows/WindowPadding.h"

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wendrix {

namespace {
constexpr double leastPadding = 18;
}

QMargins WindowPadding::margins(bool top, double inset) {
    // The inset widens the sides and bottom but never goes below 18, and the top is 18 or 0
    // whatever the inset: 10 gives 18 at the sides, 24.5 rounds to 25.
    const int p = static_cast<int>(std::lround(std::max(inset, leastPadding)));
    return QMargins(p, top ? int(leastPadding) : 0, p, p);
}

WindowPadding::WindowPadding(QWidget* content, bool top, double inset, QWidget* parent) : QWidget(parent), top_(top) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margins(top, inset));
    layout->setSpacing(0);
    if (content) layout->addWidget(content);
}

void WindowPadding::paintEvent(QPaintEvent*) {
    if (!top_) return;
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), 1), qColor(Surface::hairline(), this));
}

} // namespace wendrix
