#pragma once

#include "fenro/app/glyphs/SpringFollow.h"
#include "wendrix/geometry/Rect.h"

#include <QWidget>

#include <array>

namespace fenro {

// The live sample of the shelf's look: three windows on a rounded panel in the control fill, the
// front one (the first) with the border in the accent's top colour while the border is on, the
// other two darkened with black at the dimming's share; each named along its foot in secondary
// ink ("Front window", "Other window") so the sample reads before the border or the dimming is on. A change of the border or the dimming
// moves with the kit's spring, or its short ease under reduced motion. Hidden from assistive
// technologies.
class ShelfLookSample : public QWidget {
public:
    ShelfLookSample(bool border, int width, int dim, QWidget* parent = nullptr);

    static constexpr double height = 54;
    static constexpr double radius = 8;
    static constexpr double inset = 6;
    static constexpr double spacing = 4;
    static constexpr double windowRadius = 5;

    // The three windows, front first, in a sample `width` × `height`: equal widths, 4 apart,
    // 6 in from every side.
    static std::array<wendrix::Rect, 3> windows(double width, double height);
    // The corner radius of a border `width` points wide around the front window.
    static double borderRadius(int width) { return windowRadius + width / 2.0; }
    // The name on window `i`, front first.
    static QString label(std::size_t i);

    void set(bool border, int width, int dim);
    bool border() const { return border_; }
    int borderWidth() const { return width_; }
    int dim() const { return dim_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool border_;
    int width_;
    int dim_;
    // The border's opacity and the back windows' black, as drawn now.
    SpringFollow shownBorder_;
    SpringFollow shownDim_;
};

} // namespace fenro
