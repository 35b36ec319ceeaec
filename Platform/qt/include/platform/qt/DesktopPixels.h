#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

#include <vector>

class QWindow;

namespace platform::qt {

// The desktop's pixels and the toolkit's. The X server places windows in device pixels; Qt lays
// them out in device-independent pixels, so at a scale of 2 (Xft.dpi 192, QT_SCALE_FACTOR=2 or
// a screen's own factor) one of the toolkit's pixels is two of the desktop's. As Qt does, each
// screen keeps its top-left corner in both spaces and scales from there with its own ratio; a
// rectangle goes by the screen that holds its centre (else the nearest one). Both spaces are
// the whole desktop's coordinates (the root window's), not the global top-left space.
class DesktopPixels {
public:
    // A screen in the toolkit's coordinates, with how many of the desktop's pixels make one of
    // the toolkit's there.
    struct Screen {
        QRect geometry;
        double ratio = 1;
    };

    explicit DesktopPixels(std::vector<Screen> screens);
    // The application's screens now; none (nothing scaled) without an application, and on
    // Wayland, whose compositor places windows in logical pixels, the toolkit's own.
    static DesktopPixels ofScreens();

    // Whether every screen is at a ratio of 1: the two spaces are the same.
    bool unscaled() const;

    // The ratio where a point or rectangle of the desktop lies.
    double ratioAt(QPointF desktop) const;
    double ratioAt(const QRectF& desktop) const;

    QPointF toDesktop(QPointF toolkit) const;
    QRectF toDesktop(const QRectF& toolkit) const;
    QPointF toToolkit(QPointF desktop) const;
    QRectF toToolkit(const QRectF& desktop) const;
    // In whole pixels: each edge converted and rounded on its own, so rectangles that share an
    // edge in one space share it in the other.
    QRect toDesktop(const QRect& toolkit) const;
    QRect toToolkit(const QRect& desktop) const;

    // For a window just given `toToolkit(desktop)` through Qt (the window itself, in the whole
    // desktop's coordinates): on X11, where Qt's pixels miss the desktop's (an odd pixel at a
    // scale of 2), asks the server for `desktop` itself after Qt's request, which the server (or
    // the window manager) then carries out last; elsewhere, or where they agree, nothing.
    void keepExact(QWindow* window, const QRect& desktop) const;

private:
    // The screen for a point of either space (`desktop` says which).
    const Screen* screenFor(QPointF point, bool desktop) const;
    // A screen's rectangle in the desktop's pixels.
    static QRectF onDesktop(const Screen& s);

    std::vector<Screen> screens_;
};

} // namespace platform::qt
