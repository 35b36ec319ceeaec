#pragma once

#include "wendrix/Color.h"

#include <QPointF>
#include <QWidget>

namespace wendrix {

// Stands in for the kit's flowing dashes until they are built: the dashed line from `from` to
// `to` (unit points of the widget) in `color`, standing still. Hidden from assistive
// technologies.
class StandInFlowDashes : public QWidget {
public:
    StandInFlowDashes(QPointF from, QPointF to, Color color, double cyclesPerSecond, double lineWidth, QWidget* parent = nullptr);

    void setColor(Color color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF from_;
    QPointF to_;
    Color color_;
    double lineWidth_;
};

} // namespace wendrix
