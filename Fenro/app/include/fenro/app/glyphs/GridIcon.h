#pragma once

#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"

#include <QRectF>
#include <QWidget>

class QPainter;

namespace fenro {

// A grid family's small sign: a 22 × 14 rounded outline with the family's inner lines, in the
// accent's ink when the family is the chosen one and secondary ink otherwise. Hidden from
// assistive technologies.
class GridIcon : public QWidget {
public:
    GridIcon(int columns, int rows, bool on, QWidget* parent = nullptr);

    static constexpr double gridWidth = 22;
    static constexpr double gridHeight = 14;

    // The outline's rectangle, centred in `bounds`.
    static QRectF gridRect(const QRectF& bounds);
    static void paint(QPainter& painter, const QRectF& bounds, int columns, int rows, bool on, const wendrix::Accent& accent,
                      wendrix::Appearance look);

    void setOn(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int columns_;
    int rows_;
    bool on_;
};

} // namespace fenro
