#pragma once

#include "fenro/app/shelf/ShelfBorderState.h"

#include <QRegion>
#include <QWidget>

namespace fenro {

// The border around the front shelf window: a rounded rectangle filling the view, stroked inside
// its edge in the accent's top colour, as wide as the state says. Hidden from assistive
// technologies.
class ShelfBorderView : public QWidget {
public:
    static constexpr double radius = 10;

    // `state` must outlive the view.
    explicit ShelfBorderView(ShelfBorderState& state, QWidget* parent = nullptr);

    // The border alone as the shape of a panel of `size`: what shows where no compositor draws
    // translucent windows.
    static QRegion ringShape(QSize size, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShelfBorderState& state_;
};

} // namespace fenro
