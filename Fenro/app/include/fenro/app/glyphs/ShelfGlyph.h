#pragma once

#include "fenro/app/glyphs/SpringFollow.h"
#include "wendrix/geometry/Rect.h"

#include <QWidget>

#include <array>

namespace fenro {

// The small picture of a display with or without a shelf, drawn in the size it is given: on a
// rounded panel in the control fill, three full-height columns side by side with the first lit in
// the accent (on), or three overlapping windows stepping down to the right (off). When it turns,
// the shapes slide to their new places with the kit's spring, or at once under reduced motion.
// Hidden from assistive technologies.
class ShelfGlyph : public QWidget {
public:
    explicit ShelfGlyph(bool on, QWidget* parent = nullptr);

    static constexpr double radius = 5;
    static constexpr double shapeRadius = 3;

    // The three window shapes, back to front, of a picture `width` × `height`.
    static std::array<wendrix::Rect, 3> shapes(double width, double height, bool on);
    // The shapes part of the way (`progress`, 0 off … 1 on) from off to on.
    static std::array<wendrix::Rect, 3> shapesAt(double width, double height, double progress);

    bool isOn() const { return on_; }
    void setOn(bool on);
    // 0 with the shapes of off, 1 with those of on; between while they move.
    double progress() const { return progress_.value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_;
    SpringFollow progress_;
};

} // namespace fenro
