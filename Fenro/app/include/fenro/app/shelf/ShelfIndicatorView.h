#pragma once

#include "fenro/app/shelf/ShelfIndicatorState.h"
#include "fenro/app/shelf/ShelfMapView.h"

#include <QRectF>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;

namespace fenro {

// A display's indicator strip: a capsule holding one icon per column of its shown shelf, with an
// outline around the columns on screen, a bar under the focused column and a count badge on
// columns of two or more windows. A click on an icon selects its column; dragging an icon
// sideways (from 4 points on) moves it, and letting go moves the column by the whole cells
// passed. Icons glide to new places on the kit's spring when the columns change. The accent comes
// from the view environment; texts are plain.
class ShelfIndicatorView : public QWidget {
public:
    using Select = std::function<void(int id)>;
    using Reorder = std::function<void(int from, int to)>;

    static constexpr double height = 36;
    static constexpr double padX = 8;
    static constexpr double cellWidth = 28;
    static constexpr double cellHeight = 30;
    static constexpr double iconSide = 20;
    static constexpr double outlineHeight = 32;
    static constexpr double outlineRadius = 8;
    static constexpr double dragStart = 4;

    // `state` must outlive the view.
    ShelfIndicatorView(ShelfIndicatorState& state, Select select, Reorder reorder, ShelfMapView::Icon icon,
                       QWidget* parent = nullptr);

    // ---- geometry and text, for the painting, the owner and the tests ----
    // The strip's width for `items` icons (an empty strip is as wide as one).
    static double width(std::size_t items);
    // Cell `index` at rest.
    static QRectF cellRect(int index);
    static QRectF iconRect(const QRectF& cell);
    // The outline around the columns on screen.
    static QRectF outlineRect(std::pair<int, int> inView);
    // The focus bar under an icon.
    static QRectF focusBar(const QRectF& icon);
    // Where a cell let go `dx` points from its place lands among `count`.
    static int dropTarget(int index, double dx, int count);
    // What assistive technologies read for an item.
    static QString spokenLabel(const ShelfEngine::IndicatorItem& item);

    // The cells, in column order.
    std::vector<QAbstractButton*> cells() const;
    // The cell being dragged and its offset.
    std::optional<std::pair<int, double>> dragging() const { return dragging_; }
    // Where a cell is drawn now: at rest, shifted by a drag, or on its way to a new place.
    QRectF drawnCell(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Cell;
    void refresh();
    void place();
    void dragged(int index, std::optional<double> dx);
    void dropped(int index, double dx);

    ShelfIndicatorState& state_;
    Select select_;
    Reorder reorder_;
    ShelfMapView::Icon icon_;
    std::vector<Cell*> cells_;
    std::vector<int> ids_;
    std::optional<std::pair<int, double>> dragging_;
    // A glide after the columns changed: each cell's start x by index, and how far along.
    std::map<int, double> from_;
    double progress_ = 1;
    std::uint64_t glide_ = 0;
};

} // namespace fenro
