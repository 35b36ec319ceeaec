#pragma once

#include "wendrix/lists/TickTableCell.h"
#include "wendrix/views/lists/TickTableContent.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

namespace wendrix {

// A tick table's cell: made once for a kind of row and recycled among rows of that kind; each
// fill replaces the widget it shows, which takes the whole cell. To assistive technologies it is
// a list item named after its content, selected while its row is the table's selected row.
class TickTableCellWidget : public QWidget, public TickTableCell<TickTableContent> {
public:
    explicit TickTableCellWidget(const std::string& kind, QWidget* parent = nullptr);

    const std::string& kind() const { return kind_; }
    QWidget* content() const { return content_; }
    std::int64_t revision() const { return revision_; }
    // The row shown, -1 while the cell waits to be reused.
    long row() const { return row_; }
    void setRow(long row);
    void setSelected(bool selected);

    void fill(TickTableContent content, std::int64_t revision) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string kind_;
    QPointer<QWidget> content_;
    std::int64_t revision_ = 0;
    long row_ = -1;
};

} // namespace wendrix
