#pragma once

#include "wendrix/views/paint/Painting.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace fenro {

class StackListRow;

// The stack list's content: the "In this stack" caption over one row per window of the stack,
// front to back, on a rounded card with room for its shadow around it. A click on a row calls
// `select` with its index.
class StackListView : public QWidget {
public:
    struct Item {
        QString label;
        std::optional<QImage> icon;
    };

    // Room for the shadow on every side, and the card's inner padding.
    static constexpr int margin = 16;
    static constexpr int padding = 8;
    static constexpr int minimumWidth = 200;
    static constexpr int rowSpacing = 2;
    static constexpr double cornerRadius = 14;

    StackListView(std::vector<Item> items, std::function<void(std::size_t)> select, QWidget* parent = nullptr);

    // The card alone as the shape of a panel of `size`: what shows where no compositor draws
    // translucent windows (without one the margin and the shadow in it would show black).
    static QRegion cardShape(QSize size);
    // Whether the view's window is cut to `cardShape`: the card is then drawn over an opaque fill
    // of the cut, so that its rounded edge shows no dark rim where the server shows translucent
    // pixels as over black, and without the shadow nobody sees.
    void setCut(bool cut);
    bool cut() const { return cut_; }

    const std::vector<StackListRow*>& rows() const { return rows_; }
    // The row under the pointer.
    std::optional<std::size_t> hovered() const { return hovered_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setHovered(std::optional<std::size_t> index);
    void layOut();

    QWidget* header_;
    std::vector<StackListRow*> rows_;
    std::function<void(std::size_t)> select_;
    std::optional<std::size_t> hovered_;
    bool cut_ = false;
    // The card's shadow, blurred once for its size while it shows (every frame of the list's fade
    // draws the card again).
    wendrix::Painting::KeptShadow shadow_;
};

} // namespace fenro
