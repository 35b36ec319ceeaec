#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

namespace fenro::FenroIcon {

// The application's own icon (the scalable drawing installed in the icon theme, carried in the
// program too): every window's icon, drawn at each size a desktop asks for.
QIcon icon();
// Paints the icon into `square`.
void paint(QPainter& painter, const QRectF& square);
// Whether the drawing could be read (it is part of the program).
bool available();

} // namespace fenro::FenroIcon
