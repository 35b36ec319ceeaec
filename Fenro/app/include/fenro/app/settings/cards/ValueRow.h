#pragma once

#include "fenro/app/controls/ClosedRange.h"
#include "wendrix/system/Binding.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace wendrix {
class GlassSlider;
class InkText;
class RollingNumber;
}

namespace fenro {

class RowTitle;

// A whole-number setting on a slider: the row title with the value's text at its trailing edge
// (chip font, digits of equal width, rolling to a new value as it changes), over the kit's slider
// across the range in steps. The caller formats the value's text. The slider's fractional positions are stored truncated towards zero.
class ValueRow : public QWidget {
public:
    using Format = std::function<QString(std::int64_t)>;

    ValueRow(std::optional<QString> title, std::optional<QString> detail, Format valueText,
             wendrix::Binding<std::int64_t> value, ClosedRange range, std::int64_t step, QWidget* parent = nullptr);

    // What a slider position stores: truncated towards zero.
    static std::int64_t stored(double position);

    wendrix::GlassSlider* slider() const { return slider_; }
    // The value's text shown now.
    QString valueText() const;
    // The text's picture, which rolls its digits to each new value.
    wendrix::RollingNumber* valueLabel() const { return valueLabel_; }

private:
    wendrix::Binding<std::int64_t> value_;
    Format format_;
    wendrix::GlassSlider* slider_;
    wendrix::RollingNumber* valueLabel_;
};

} // namespace fenro
