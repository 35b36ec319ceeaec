#pragma once

#include "wendrix/tokens/FontToken.h"

#include <QColor>
#include <QIcon>
#include <QRectF>

#include <optional>
#include <string_view>

class QPainter;

namespace wendrix {

// Draws the kit's named symbols as vector shapes: stroked with round ends in a line as heavy as
// the weight asks, fitted into a square box. The names are those the views use ("checkmark",
// "minus", "plus", …); an unknown name draws nothing, and the first time each is asked for a log
// line names it. A name ending in ".circle.fill" is a filled disc with its lines cut out of it.
struct SymbolPainter {
    // Draws `name` centred in the largest square inside `box`; false when the name is unknown.
    static bool paint(QPainter& painter, std::string_view name, const QRectF& box, const QColor& color,
                      std::optional<FontWeight> weight = std::nullopt);
    // Whether `name` is one the table draws (the views' names are checked against it in tests).
    static bool knows(std::string_view name);
    // The symbol as an icon for the desktop's own buttons and menus, drawn semibold in `color`.
    static QIcon icon(std::string_view name, const QColor& color);
    // The line width for a symbol `size` points tall at `weight`.
    static double lineWidth(double size, std::optional<FontWeight> weight);
};

} // namespace wendrix
