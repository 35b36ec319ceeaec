#pragma once

#include "fenro/geometry/Display.h"
#include "wendrix/geometry/Rect.h"

#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fenro {

// The displays drawn as numbered tiles, scaled together into the view and centred: the main
// display (the first) tinted in the accent with a bar marked along its top, the others on the control
// fill; each tile shows its number in the configured display order and, when it is tall enough,
// the display's name. Each tile is one element for assistive technologies ("Display 2, Studio").
class DisplayMap : public QWidget {
public:
    using Named = std::vector<std::pair<std::string, Display>>;

    // `order`: indices into `displays`, display 1 first.
    DisplayMap(Named displays, std::vector<std::size_t> order, QWidget* parent = nullptr);

    static constexpr int mapHeight = 150;
    // A tile shows the display's name only when taller than this.
    static constexpr double nameHeight = 48;

    struct Tile {
        wendrix::Rect rect;
        std::int64_t number = 0;
        bool main = false;
        bool showsName = false;
        // The bar along the top, on the main display's tile only (else empty).
        wendrix::Rect menuBar;
        friend bool operator==(const Tile&, const Tile&) = default;
    };
    // The tiles of displays with these frames in a view `width` × `height`, in the frames' order:
    // the frames' union scaled to fit 4 points in from every side and centred, each tile inset by
    // 2 points; a display missing from `order` keeps its own position as its number.
    static std::vector<Tile> tiles(const std::vector<wendrix::Rect>& frames, const std::vector<std::size_t>& order,
                                   double width, double height);

    // The tiles at the view's size now.
    std::vector<Tile> tiles() const;
    const Named& displays() const { return displays_; }
    void setOrder(std::vector<std::size_t> order);

    QSize sizeHint() const override { return QSize(300, mapHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeItems();

    Named displays_;
    std::vector<std::size_t> order_;
    std::vector<QWidget*> items_;
};

} // namespace fenro
