/*
 * Scrolls a table of rows while keeping cell widgets only for the rows in view. The source
 * supplies the count, heights and cells and hears about keys and selection; the geometry turns
 * heights into positions. Scrolling, resizing and reloading all end in layoutRows, which retires
 * cells that left the view, asks for missing ones and places them. Retired cells wait in a pool by
 * kind until cellFor hands them out again. After adopt, call reloadData, because adopt itself asks
 * the new source nothing.
 */
#include "wendrix/views/lists/TickTableView.h"

#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/lists/QtListKey.h"
#include "wendrix/views/lists/TickTableCellWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include "wendrix/views/lists/ListScrollBar.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace wendrix {

TickTableView::TickTableView(std::optional<double> rowHeight, QWidget* parent)
    : QAbstractScrollArea(parent), rowHeight_(rowHeight),
      geometry_(rowHeight ? TickTableGeometry::fixed(*rowHeight, 0) : TickTableGeometry::varying({})) {
    setObjectName(QStringLiteral("tickTable"));
    viewport()->setObjectName(QStringLiteral("tickTable.rows"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    ListScrollBar::apply(*verticalScrollBar());
    // One step is one row: a height of 43.6 gives 44. Varying heights, or a fixed height below 1
    // that could round to no movement, use 20.
    verticalScrollBar()->setSingleStep(rowHeight && *rowHeight >= 1 ? int(std::lround(*rowHeight)) : 20);
    KitAccessible::describe(viewport(), QAccessible::List);
}

TickTableView::~TickTableView() {
    // Nothing asks the source anything while the cells go.
    source_.reset();
}

void TickTableView::adopt(std::unique_ptr<Source> source) {
    // The old source's cells go back to the pool first, so their rows are asked for afresh from
    // the new one.
    releaseAll();
    source_ = std::move(source);
}

int TickTableView::cellsMade(const std::string& kind) const {
    const auto found = made_.find(kind);
    return found == made_.end() ? 0 : found->second;
}

TickTableCellWidget* TickTableView::cellAt(long row) const {
    const auto found = placed_.find(row);
    return found == placed_.end() ? nullptr : found->second;
}

double TickTableView::scrollOffset() const { return verticalScrollBar()->value(); }

void TickTableView::reloadData() {
    // With no cell left in place, layoutRows has to ask the source again for each visible row,
    // which is what refreshes the content.
    releaseAll();
    const long count = source_ ? source_->rowCount() : 0;
    if (rowHeight_) {
        geometry_ = TickTableGeometry::fixed(*rowHeight_, count);
    } else {
        // The clamp matters because a negative count turned into size_t would become a huge size.
        std::vector<double> heights(std::size_t(std::max(0L, count)));
        for (long row = 0; row < count; ++row) heights[std::size_t(row)] = source_->heightOfRow(row);
        geometry_ = TickTableGeometry::varying(heights);
    }
    keepSelectionInRows();
    layoutRows();
}

void TickTableView::noteNumberOfRowsChanged() {
    const long was = geometry_.count();
    const long count = source_ ? source_->rowCount() : 0;
    std::vector<double> added;
    if (!rowHeight_) {
        // Only rows added at the end are measured; the heights of earlier rows are taken as
        // unchanged. Going from 10 to 12 rows asks for rows 10 and 11, and shrinking asks for
        // none.
        for (long row = was; row < count; ++row) added.push_back(source_->heightOfRow(row));
    }
    geometry_.setCount(count, added);
    for (auto it = placed_.begin(); it != placed_.end();) {
        if (it->first >= count) {
            release(it->second);
            it = placed_.erase(it);
        } else {
            ++it;
        }
    }
    keepSelectionInRows();
    layoutRows();
}

void TickTableView::selectRow(long row) {
    // Out-of-range rows are ignored rather than clearing the selection; deselectAll does that.
    if (row < 0 || row >= geometry_.count()) return;
    changeSelection(row);
}

void TickTableView::deselectAll() { changeSelection(-1); }

void TickTableView::scrollRowToVisible(long row) {
    // setValue clamps to the bar's range, so an outdated range could stop the scroll short of the
    // row.
    updateScrollRange();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(int(std::lround(geometry_.scrollToShow(row, bar->value(), viewport()->height()))));
}

std::vector<TickTableRowView<TickTableContent>> TickTableView::rowViews() {
    std::vector<TickTableRowView<TickTableContent>> views;
    views.reserve(placed_.size());
    for (const auto& [row, cell] : placed_) views.push_back({row, cell});
    return views;
}

TickTableCell<TickTableContent>* TickTableView::cellFor(const std::string& kind) {
    // A pooled cell comes back hidden and still holding its old content, so the source has to
    // refill it. The table records a cell only once cellForRow returns it; one taken here and not
    // returned is in neither placed_ nor the pool.
    auto& free = pool_[kind];
    if (!free.empty()) {
        TickTableCellWidget* cell = free.back();
        free.pop_back();
        return cell;
    }
    ++made_[kind];
    auto* cell = new TickTableCellWidget(kind, viewport());
    cell->hide();
    return cell;
}

QSize TickTableView::sizeHint() const { return QSize(320, 240); }

bool TickTableView::event(QEvent* event) {
    // Keys the source acts on stay with the table rather than becoming a window's shortcut.
    if (event->type() == QEvent::ShortcutOverride && source_ && source_->takesKey(listKeyOf(*static_cast<QKeyEvent*>(event)))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void TickTableView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
}

// The deltas are ignored: positions are worked out anew from the bar's value, so rounding errors
// do not add up.
void TickTableView::scrollContentsBy(int, int) { layoutRows(); }

void TickTableView::mousePressEvent(QMouseEvent* event) {
    clicked_ = rowAtViewport(event->position().y());
    setFocus(Qt::MouseFocusReason);
    // The clicked row is stored for any mouse button, but only a left click on a row the source
    // allows changes the selection.
    if (event->button() == Qt::LeftButton && clicked_ >= 0 && source_ && source_->maySelect(clicked_)) selectRow(clicked_);
    event->accept();
}

void TickTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    clicked_ = rowAtViewport(event->position().y());
    // The source is told without a row, so clicked_ must be set first. It is told even when the
    // click hit no row.
    if (event->button() == Qt::LeftButton && source_) source_->doubleClicked();
    event->accept();
}

void TickTableView::keyPressEvent(QKeyEvent* event) {
    if (source_ && source_->keyDown(listKeyOf(*event))) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TickTableView::layoutRows() {
    // Changing the range can show the bar or clamp its value, which calls back in through
    // resizeEvent or scrollContentsBy. Such nested calls are dropped, and the outer pass reads
    // scroll position and size afterwards.
    if (layingOut_) return;
    layingOut_ = true;
    // The range first: showing or hiding the scroll bar changes the viewport's width.
    updateScrollRange();
    const double scroll = verticalScrollBar()->value();
    const auto [first, end] = geometry_.visible(scroll, viewport()->height());
    // Retiring comes before asking, so a freed cell can serve in the same pass. When the view
    // moves from rows 0-9 to 1-10, row 0's cell can become row 10's if the kind is the same.
    for (auto it = placed_.begin(); it != placed_.end();) {
        if (it->first < first || it->first >= end) {
            release(it->second);
            it = placed_.erase(it);
        } else {
            ++it;
        }
    }
    for (long row = first; source_ && row < end; ++row) {
        if (placed_.count(row)) continue;
        auto* cell = dynamic_cast<TickTableCellWidget*>(source_->cellForRow(row));
        // The row stays blank and, not being in placed_, is asked for again on the next pass.
        if (!cell) continue;
        cell->setRow(row);
        cell->setSelected(row == selected_);
        placed_[row] = cell;
    }
    const int width = viewport()->width();
    for (const auto& [row, cell] : placed_) {
        // Both edges are rounded instead of the height, so neighbours meet without gap or overlap.
        // Rows 20.5 high at scroll 0 have edges at 0, 21 and 41, giving heights of 21 and 20.
        const long top = std::lround(geometry_.top(row) - scroll);
        const long bottom = std::lround(geometry_.top(row) + geometry_.height(row) - scroll);
        cell->setGeometry(0, int(top), width, int(bottom - top));
        cell->show();
    }
    layingOut_ = false;
}

void TickTableView::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    // Rounded up so the last fraction can be reached: content of 500.4 in a viewport of 200 gives
    // a maximum of 301. Content that fits gives 0.
    bar->setRange(0, std::max(0, int(std::ceil(geometry_.contentHeight() - viewport()->height()))));
    bar->setPageStep(std::max(1, viewport()->height()));
}

// Resets row and selection but not the content. The caller must take the cell out of placed_
// itself, which lets releaseAll loop over that map while calling this.
void TickTableView::release(TickTableCellWidget* cell) {
    cell->hide();
    cell->setRow(-1);
    cell->setSelected(false);
    pool_[cell->kind()].push_back(cell);
}

void TickTableView::releaseAll() {
    for (const auto& [row, cell] : placed_) release(cell);
    placed_.clear();
}

void TickTableView::keepSelectionInRows() {
    // The selection is kept by row number, so after a reload it may stand for another item. Past
    // the last row it is cleared and the source is told.
    if (selected_ >= geometry_.count()) changeSelection(-1);
}

void TickTableView::changeSelection(long row) {
    if (row == selected_) return;
    // cellAt gives null for -1 and for rows out of view; layoutRows marks those when they are
    // placed.
    if (TickTableCellWidget* was = cellAt(selected_)) was->setSelected(false);
    selected_ = row;
    if (TickTableCellWidget* now = cellAt(row)) now->setSelected(true);
    // Told last, so a source that reads the selection from its callback finds the new one.
    if (source_) source_->selectionChanged();
}

// Turns a viewport position into a content position: y 30 at offset 100 looks up 130.
long TickTableView::rowAtViewport(double y) const { return geometry_.rowAt(y + scrollOffset()); }

} // namespace wendrix
