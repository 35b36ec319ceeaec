#pragma once

// The rows the kit's ready-made tabs and cards stack: a title block with a control at its
// trailing end, and the same with the kit's switch.

#include "wendrix/views/Binding.h"

#include <QString>

#include <optional>

class QWidget;

namespace wendrix::TabRows {

// The row title of `title` and `detail` with `trailing` after it, 12 apart, 12 points above and
// below; `trailing` may be none.
QWidget* row(std::optional<QString> title, std::optional<QString> detail, QWidget* trailing);
// A row whose trailing control is the kit's switch over `on`, its own label hidden; the row's
// title is the switch's accessible name.
QWidget* switchRow(const QString& title, std::optional<QString> detail, Binding<bool> on);

} // namespace wendrix::TabRows
