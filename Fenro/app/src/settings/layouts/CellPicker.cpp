/*
 * Draws a grid of cells and lets the user choose a block of them by clicking or dragging. The
 * cell_ binding holds both the grid's size and the chosen block; columns_ and rows_ remember the
 * size the child buttons were built for, and refresh() rebuilds them when the two differ. A mouse
 * press is remembered, then becomes a drag once the pointer has moved far enough, or a click on
 * release. Invisible buttons give assistive technologies one object per cell, and their clicks
 * join the mouse clicks in clickCell().
 */
#include "fenro/app/settings/layouts/CellPicker.h"

#include "fenro/words/Words.h"
#include "wendrix/tokens/Color.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace fenro {

using platform::qt::qstr;

namespace {

// One cell as assistive technologies see it; the picker draws it and takes the pointer.
class CellButton : public QAbstractButton {
public:
    explicit CellButton(QWidget* parent) : QAbstractButton(parent) {
        // Mouse events pass through to the picker, which needs the whole press, move and release
        // to tell a click from a drag.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Paints nothing, because a child is painted over its parent and would cover the cell drawn
    // there.
    void paintEvent(QPaintEvent*) override {}
};

QRectF cellRect(const wendrix::Rect& r) { return {r.x, r.y, r.width, r.height}; }

} // namespace

CellPicker::CellPicker(wendrix::Binding<Cell> cell, QWidget* parent) : QWidget(parent), cell_(std::move(cell)) {
    setObjectName(QStringLiteral("cellPicker"));
    setMinimumWidth(40);
    rebuild();
}

// Buttons are stored row by row: with 4 columns, column 1 of row 2 is at index 2 * 4 + 1 = 9. A
// position outside the built grid gives null.
QAbstractButton* CellPicker::cellButton(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return nullptr;
    return buttons_[std::size_t(row * columns_ + column)];
}

// CellPick::click works out both the new block and the corner left waiting, if any. The anchor is
// stored before the binding is written, so code that reacts to the write already finds the new
// one.
void CellPicker::clickCell(CellPick::Corner at) {
    const CellPick::Click click = CellPick::click(cell_(), anchor_, at);
    anchor_ = click.anchor;
    cell_.set(click.cell);
    describe();
    update();
}

// Works from the drag's start each time, not from the previous step, so the block can shrink again
// as the pointer comes back. A corner left waiting by a click is dropped, and the block stays as
// it is if either point yields no cell.
void CellPicker::dragStep(QPointF start, QPointF now) {
    anchor_.reset();
    const Cell grid = cell_();
    const auto from = CellPick::dragCell(grid, {start.x(), start.y()}, width(), height());
    const auto to = CellPick::dragCell(grid, {now.x(), now.y()}, width(), height());
    if (from && to) cell_.set(CellPick::between(grid, *from, *to));
    describe();
    update();
}

void CellPicker::refresh() {
    const Cell grid = cell_();
    if (grid.columns != columns_ || grid.rows != rows_) rebuild();
    describe();
    update();
}

void CellPicker::rebuild() {
    for (QAbstractButton* button : buttons_) delete button;
    buttons_.clear();
    const Cell grid = cell_();
    columns_ = std::max(0, grid.columns);
    rows_ = std::max(0, grid.rows);
    // A waiting corner that no longer fits is forgotten: column 3 is the fourth column, so it goes
    // when the grid shrinks to 3.
    if (anchor_ && (anchor_->column >= columns_ || anchor_->row >= rows_)) anchor_.reset();
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            auto* button = new CellButton(this);
            button->setObjectName(QStringLiteral("cellPicker.cell.%1.%2").arg(c).arg(r));
            button->setAccessibleName(qstr(Words::yoursCell(c + 1, r + 1)));
            wendrix::KitAccessible::describe(button, QAccessible::Button);
            connect(button, &QAbstractButton::clicked, this, [this, c, r] { clickCell({c, r}); });
            // Qt does not show children added to an already visible parent by itself, so a rebuild
            // on screen needs this call.
            button->show();
            buttons_.push_back(button);
        }
    }
    place();
    describe();
}

void CellPicker::place() {
    const Cell grid = cell_();
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const wendrix::Rect face = CellPick::cellRect(grid, {c, r}, width(), height());
            // toAlignedRect rounds outwards, so the button covers the whole of a cell with
            // fractional edges.
            cellButton(c, r)->setGeometry(cellRect(face).toAlignedRect());
        }
    }
}

// Brings the buttons' accessible state in line with the binding and the anchor, as nothing drawn
// by paintEvent reaches assistive technologies.
void CellPicker::describe() {
    const Cell cell = cell_();
    const QString corner = qstr(Words::yoursFirstCorner());
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            QAbstractButton* button = cellButton(c, r);
            const bool waiting = anchor_ && *anchor_ == CellPick::Corner{c, r};
            wendrix::KitAccessible::setValue(button, waiting ? corner : QString());
            wendrix::KitAccessible::setSelected(button, CellPick::chosen(cell, {c, r}));
        }
    }
}

void CellPicker::paintEvent(QPaintEvent*) {
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    p.fillPath(wendrix::Painting::roundedRect(bounds, radius), wendrix::qColor(wendrix::Surface::fill(), look));
    wendrix::Painting::strokeInside(p, bounds, radius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);

    const Cell cell = cell_();
    // The binding can change before refresh() has run; until the sizes agree, the frame is drawn
    // without cells.
    if (cell.columns != columns_ || cell.rows != rows_) return;
    const QColor white = wendrix::qColor(wendrix::Color{1, 1, 1, 0.9});
    const QColor stroke = wendrix::qColor(wendrix::Surface::stroke(), look);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const QRectF face = cellRect(CellPick::cellRect(cell, {c, r}, width(), height()));
            const QPainterPath path = wendrix::Painting::roundedRect(face, cellRadius);
            if (CellPick::chosen(cell, {c, r})) {
                wendrix::Painting::fillGradient(p, path, accent.gradient(), look);
            } else {
                p.fillPath(path, wendrix::qColor(wendrix::Surface::windowTop(), look));
            }
            const bool waiting = anchor_ && *anchor_ == CellPick::Corner{c, r};
            wendrix::Painting::strokeInside(p, face, cellRadius, waiting ? white : stroke, 1);
        }
    }
}

void CellPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void CellPicker::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressedAt_ = event->position();
    dragging_ = false;
    event->accept();
}

void CellPicker::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_) return QWidget::mouseMoveEvent(event);
    const QPointF delta = event->position() - *pressedAt_;
    // The distance is measured from the press. Once reached, the drag lasts until release, even if
    // the pointer returns to its start.
    if (!dragging_ && std::hypot(delta.x(), delta.y()) >= CellPick::dragDistance) dragging_ = true;
    if (dragging_) dragStep(*pressedAt_, event->position());
    event->accept();
}

void CellPicker::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressedAt_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const QPointF start = *pressedAt_;
    pressedAt_.reset();
    if (dragging_) {
        dragging_ = false;
        dragStep(start, event->position());
    } else {
        const Cell grid = cell_();
        const auto pressed = CellPick::cellAt(grid, {start.x(), start.y()}, width(), height());
        const auto released = CellPick::cellAt(grid, {event->position().x(), event->position().y()}, width(), height());
        // Press and release must hit the same cell, so a short slip across an edge picks nothing.
        // Testing pressed first matters because two empty results would compare equal.
        if (pressed && pressed == released) clickCell(*pressed);
    }
    event->accept();
}

} // namespace fenro
