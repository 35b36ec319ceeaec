#pragma once

#include <QPainterPath>
#include <QRegion>
#include <QSize>

#include <functional>

class QWidget;

namespace wendrix {

// A rounded (or otherwise shaped) window where nothing composes translucent windows: there the
// window's corners would show black, so the window is cut to its shape (the X Shape extension,
// through the window's mask) at every show and change of size. Where a compositor runs, the
// window keeps its translucent corners and no mask.
namespace WindowShape {

using Shape = std::function<QPainterPath(QSize size)>;

// Keeps `window` (a top-level widget) cut to `shape` while no compositor runs. The shape lives
// as long as the window.
void follow(QWidget& window, Shape shape);
// The region a window keeps of `shape`: the pixels whose centres the shape covers.
QRegion region(const QPainterPath& shape);
// A rounded rectangle filling `size`, of corner radius `radius`.
Shape roundedRect(double radius);

} // namespace WindowShape

} // namespace wendrix
