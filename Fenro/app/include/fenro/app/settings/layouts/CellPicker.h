#pragma once

#include "fenro/geometry/Cell.h"
#include "fenro/geometry/CellPick.h"
#include "wendrix/system/Binding.h"

#include <QPointF>
#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;

namespace fenro {

// The grid a layout's rectangle of cells is chosen on: the cells drawn on a rounded ground, the
// chosen ones filled with the accent's gradient and the waiting first corner ringed in white. A
// click chooses one corner and a second click the cells between (see `CellPick`); a drag of 4
// points or more chooses the cells between where it started and where the pointer is, on every
// move. Every choice is written into `cell` at once; the grid's size is set elsewhere, and
// `refresh` follows it. Each cell is a button for assistive technologies, named
// "cellPicker.cell.<column>.<row>".
class CellPicker : public QWidget {
public:
    explicit CellPicker(wendrix::Binding<Cell> cell, QWidget* parent = nullptr);

    // The height the editor gives a picker of `rows` rows.
    static int heightFor(int rows) { return std::max(12 * rows + 12, 168); }
    static constexpr double radius = 10;
    static constexpr double cellRadius = 4;

    const std::optional<CellPick::Corner>& anchor() const { return anchor_; }
    QAbstractButton* cellButton(int column, int row) const;

    // A click on the cell, as the pointer or an assistive technology makes it.
    void clickCell(CellPick::Corner at);
    // One step of a drag from `start` to `now`, in the picker's points.
    void dragStep(QPointF start, QPointF now);
    // The grid may have changed: the cells follow it.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void place();
    void describe();

    wendrix::Binding<Cell> cell_;
    std::optional<CellPick::Corner> anchor_;
    std::vector<QAbstractButton*> buttons_;
    int columns_ = 0;
    int rows_ = 0;
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
};

} // namespace fenro
