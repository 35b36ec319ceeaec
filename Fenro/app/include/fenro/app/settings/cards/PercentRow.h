#pragma once

#include "fenro/app/settings/cards/ValueRow.h"

namespace fenro {

// A percentage on a slider: a value row whose text is the catalog's percent text of the value.
class PercentRow : public ValueRow {
public:
    PercentRow(std::optional<QString> title, std::optional<QString> detail, wendrix::Binding<std::int64_t> value, ClosedRange range,
               std::int64_t step, QWidget* parent = nullptr);
};

} // namespace fenro
