#pragma once

#include <QWidget>

#include <memory>

namespace wendrix {

// What a tick table's cell shows: a widget the row's content builder makes, handed to the cell.
using TickTableContent = std::unique_ptr<QWidget>;

} // namespace wendrix
