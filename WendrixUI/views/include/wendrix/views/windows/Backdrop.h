#pragma once

#include "wendrix/tokens/Appearance.h"

#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

namespace wendrix {

// The kit's background for windows and sheets: the window gradient from top to bottom, always
// opaque (the desktop offers no behind-window material), and a soft glow of the accent's top
// colour falling from just above the middle of the top edge, 420 points in radius whatever the
// size. Content goes inside it as children. A corner radius rounds it for sheets.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QWidget* parent = nullptr);

    static constexpr double glowRadius = 420;
    static constexpr double glowStartRadius = 4;

    void setCornerRadius(double radius);
    double cornerRadius() const { return cornerRadius_; }

    // The glow's opacity and blend in a look: 0.3 with the screen blend in the dark look, 0.22 with
    // the normal blend in the light one.
    static double glowOpacity(Appearance look);
    static QPainter::CompositionMode glowBlend(Appearance look);
    // The glow's centre: horizontally centred, 5 % of the height above the top edge.
    static QPointF glowCentre(QSizeF size);

    // Paints the backdrop into `rect` of a widget; for views that draw their own background.
    static void paint(QPainter& painter, const QRectF& rect, double cornerRadius, const QWidget* in);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_ = 0;
};

} // namespace wendrix
