#pragma once

#include "fenro/app/controls/ClosedRange.h"
#include "wendrix/system/Binding.h"

#include <QWidget>

#include <cstdint>

namespace fenro {

class PointsField;

// The four gaps kept from a screen's edges: a field per side around a small picture of a screen
// whose dashed inner window moves in from each edge as that side's gap grows.
class EdgeGaps : public QWidget {
public:
    using Value = wendrix::Binding<std::int64_t>;

    EdgeGaps(Value top, Value left, Value bottom, Value right, ClosedRange range, QWidget* parent = nullptr);
    ~EdgeGaps() override;

    static constexpr double pictureWidth = 104;
    static constexpr double pictureHeight = 58;

    // The picture's margin for a gap of `points`: 4 at no gap, 18 from 60 points on, linear between.
    static double margin(std::int64_t points);
    // The inner window of the picture for the four gaps.
    static QRectF innerRect(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right);

    PointsField* topField() const { return top_; }
    PointsField* leftField() const { return left_; }
    PointsField* bottomField() const { return bottom_; }
    PointsField* rightField() const { return right_; }
    QWidget* picture() const { return picture_; }
    // The values changed elsewhere: the fields not being typed in and the picture follow.
    void refresh();

private:
    PointsField* top_;
    PointsField* left_;
    PointsField* bottom_;
    PointsField* right_;
    QWidget* picture_;
};

} // namespace fenro
