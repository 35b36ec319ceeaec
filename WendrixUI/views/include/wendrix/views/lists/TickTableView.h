#pragma once

#include "wendrix/lists/TickTableGeometry.h"
#include "wendrix/lists/TickTableSource.h"
#include "wendrix/lists/TickTableSurface.h"
#include "wendrix/views/lists/TickTableContent.h"

#include <QAbstractScrollArea>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

class TickTableCellWidget;

// The tick table on screen: one column of rows in a scroll area with a vertical scroll bar that
// shows only when needed, no background, no grid and no selection drawn (the chosen row is the
// content's to mark). It places cells for the rows in view only, keeps the cells that leave the
// view in a pool per row kind for the next rows of that kind, and asks its source (the
// coordinator, which it owns) for the count, the cells and, when made without a fixed row height,
// every row's height. A click selects the row under it when the source allows; a double-click,
// and Return, Enter, Space, Up and Down, go to the source.
class TickTableView : public QAbstractScrollArea, public TickTableSurface<TickTableContent> {
public:
    using Source = TickTableSource<TickTableContent>;

    // `rowHeight` is fixed for the table's life; without it every row brings its own height.
    explicit TickTableView(std::optional<double> rowHeight, QWidget* parent = nullptr);
    ~TickTableView() override;

    // The source whose rows the table shows; the table keeps it for its life.
    void adopt(std::unique_ptr<Source> source);
    Source* source() const { return source_.get(); }

    std::optional<double> fixedRowHeight() const { return rowHeight_; }
    const TickTableGeometry& rowGeometry() const { return geometry_; }
    // How many cells of `kind` the table has made so far.
    int cellsMade(const std::string& kind) const;
    // The cell showing `row`, if it is in view.
    TickTableCellWidget* cellAt(long row) const;
    // Scrolled distance from the top of the first row.
    double scrollOffset() const;

    void reloadData() override;
    void noteNumberOfRowsChanged() override;
    long numberOfRows() const override { return geometry_.count(); }
    long selectedRow() const override { return selected_; }
    void selectRow(long row) override;
    void deselectAll() override;
    void scrollRowToVisible(long row) override;
    long clickedRow() const override { return clicked_; }
    std::vector<TickTableRowView<TickTableContent>> rowViews() override;
    TickTableCell<TickTableContent>* cellFor(const std::string& kind) override;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Places cells for the rows in view, returning the cells of rows that left it to their pools.
    void layoutRows();
    void updateScrollRange();
    void release(TickTableCellWidget* cell);
    void releaseAll();
    void keepSelectionInRows();
    void changeSelection(long row);
    long rowAtViewport(double y) const;

    std::optional<double> rowHeight_;
    std::unique_ptr<Source> source_;
    TickTableGeometry geometry_;
    // The cells in view, by row.
    std::map<long, TickTableCellWidget*> placed_;
    std::map<std::string, std::vector<TickTableCellWidget*>> pool_;
    std::map<std::string, int> made_;
    long selected_ = -1;
    long clicked_ = -1;
    bool layingOut_ = false;
};

} // namespace wendrix
