#pragma once

#include <QColor>
#include <QString>

namespace wendrix {

// How a screen-area pick looks, given by its caller: the selection's outer outline colour and a
// hint shown in the middle of the screen under the pointer until the drag begins (none when empty).
struct SelectionLook {
    QColor accent = QColor(255, 45, 85); // the system's pink
    QString hint;
};

} // namespace wendrix
