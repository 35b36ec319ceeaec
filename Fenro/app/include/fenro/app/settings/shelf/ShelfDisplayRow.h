#pragma once

#include "wendrix/geometry/Rect.h"
#include "wendrix/system/Binding.h"

#include <QString>
#include <QWidget>

namespace fenro {

class ShelfGlyph;
class SwitchRow;

// One display's row of the shelf tab: the display's picture (a `ShelfGlyph` 40 points high, as
// wide as the display's shape allows) and the switch that keeps a shelf on it, titled "Keep a
// shelf on this display" over the display's title.
class ShelfDisplayRow : public QWidget {
public:
    ShelfDisplayRow(const QString& title, double ratio, wendrix::Binding<bool> isOn, QWidget* parent = nullptr);

    static constexpr double glyphHeight = 40;

    // The width of a display's frame over its height, over 1 when it is 1 point high or less.
    static double ratio(const wendrix::Rect& frame);
    // The glyph's width: 64 × r / 1.6 with the ratio r held within 1.2 … 1.8 (48 to 72 points).
    static double glyphWidth(double ratio);

    // The glyph takes the switch's value again.
    void refresh();

    ShelfGlyph* glyph() const { return glyph_; }
    SwitchRow* switchRow() const { return switch_; }

private:
    wendrix::Binding<bool> isOn_;
    ShelfGlyph* glyph_;
    SwitchRow* switch_;
};

} // namespace fenro
