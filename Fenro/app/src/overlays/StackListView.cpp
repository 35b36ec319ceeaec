/*
 * Shows a captioned card of rows, one per item, with the first item as the front one. The view
 * owns the hover state: rows report the pointer through callbacks, setHovered records the index
 * and passes the highlight back to the rows, and a click calls select_ with the item's index.
 * sizeHint and layOut walk the same stack of caption, gaps and rows, so a change to one needs the
 * same change in the other. When cut, the card is painted for a window shaped by a region, without
 * its shadow.
 */
#include "fenro/app/overlays/StackListView.h"

#include "fenro/app/overlays/StackListRow.h"
#include "fenro/words/WindowsWords.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/windows/WindowShape.h"
#include "platform/qt/QtText.h"

#include <QPainter>

#include <algorithm>

namespace fenro {

using platform::qt::qstr;

namespace {
// The caption's own padding: 8 left and right, 4 below.
constexpr int headerInset = 8;
constexpr int headerBelow = 4;
} // namespace

StackListView::StackListView(std::vector<Item> items, std::function<void(std::size_t)> select, QWidget* parent)
    : QWidget(parent), select_(std::move(select)) {
    setObjectName(QStringLiteral("stackList"));
    setAttribute(Qt::WA_TranslucentBackground);
    header_ = new wendrix::SectionLabel(qstr(Words::windowsStackListHeader()), this);
    header_->setObjectName(QStringLiteral("stackList.header"));
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* row = new StackListRow(items[i].label, items[i].icon, i == 0, this);
        row->setObjectName(QStringLiteral("stackList.row.%1").arg(i));
        row->entered = [this, i] { setHovered(i); };
        row->left = [this, i] {
            // Cleared only by the row that still holds the hover: if row 2 reports entry before
            // row 1 reports leaving, the late leave of row 1 must not put out row 2.
            if (hovered_ == i) setHovered(std::nullopt);
        };
        row->clicked = [this, i] {
            if (select_) select_(i);
        };
        rows_.push_back(row);
    }
    layOut();
}

void StackListView::setHovered(std::optional<std::size_t> index) {
    hovered_ = index;
    // An empty hovered_ equals no index, so passing std::nullopt takes the highlight off the whole
    // list.
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->setHighlighted(hovered_ == i);
}

QSize StackListView::sizeHint() const {
    const QSize head = header_->sizeHint();
    int width = head.width() + 2 * headerInset;
    int height = head.height() + headerBelow;
    for (const auto* row : rows_) {
        width = std::max(width, row->sizeHint().width());
        height += rowSpacing + StackListRow::height;
    }
    // The padding is added before the comparison, so minimumWidth is the least width of the card
    // itself, and the margin for the shadow comes on top.
    width = std::max(width + 2 * padding, minimumWidth);
    return QSize(width + 2 * margin, height + 2 * padding + 2 * margin);
}

void StackListView::resizeEvent(QResizeEvent*) { layOut(); }

void StackListView::hideEvent(QHideEvent* event) {
    shadow_.drop();
    QWidget::hideEvent(event);
}

// Runs at the end of the constructor and again on each resize. Widths are held at 0 or more, so a
// view narrower than its margins and padding gives empty rows, not negative ones. The y position
// moves past the caption first, then by rowSpacing and one row height per row.
void StackListView::layOut() {
    const int inner = std::max(0, width() - 2 * margin - 2 * padding);
    const int left = margin + padding;
    int y = margin + padding;
    const int headHeight = header_->sizeHint().height();
    header_->setGeometry(left + headerInset, y, std::max(0, inner - 2 * headerInset), headHeight);
    y += headHeight + headerBelow;
    for (auto* row : rows_) {
        y += rowSpacing;
        row->setGeometry(left, y, inner, StackListRow::height);
        y += StackListRow::height;
    }
}

QRegion StackListView::cardShape(QSize size) {
    const QRectF card = QRectF(QPointF(), QSizeF(size)).adjusted(margin, margin, -margin, -margin);
    // A size no larger than twice the margin leaves no card, and the region is then empty.
    if (card.isEmpty()) return {};
    return wendrix::WindowShape::region(wendrix::Painting::roundedRect(card, cornerRadius));
}

void StackListView::setCut(bool cut) {
    if (cut == cut_) return;
    cut_ = cut;
    update();
}

void StackListView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF card = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    const QPainterPath shape = wendrix::Painting::roundedRect(card, cornerRadius);
    QColor top = wendrix::qColor(wendrix::Surface::windowTop(), look);
    if (cut_) {
        // The region is made of whole pixels, while the antialiased path below covers its edge
        // pixels in part. Filling the region's rectangles first gives those edge pixels the window
        // colour too, so the rounded corners show no see-through fringe.
        for (const QRect& r : cardShape(size())) p.fillRect(r, top);
    } else {
        shadow_.draw(p, shape, QColor(0, 0, 0, 64), 12, QPointF(0, 4));
    }
    // The material's opaque stand-in under the window-top colour at 60 %.
    p.fillPath(shape, top);
    top.setAlphaF(top.alphaF() * 0.6f);
    p.fillPath(shape, top);
    wendrix::Painting::strokeInside(p, card, cornerRadius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
}

} // namespace fenro
