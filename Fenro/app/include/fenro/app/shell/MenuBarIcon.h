#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRectF>

#include <cstdint>
#include <string>

namespace fenro {

// The tray icon's two pictures, 18 × 18 points: a screen outline with a wide and a narrow panel
// inside, and the same with the paused badge knocked out of it. Both are masks drawn in black
// (made once for the process); the tray shows them in an ink chosen for the desktop's look,
// since tray hosts on X11 do not tint icons. With the shelf's count asked for, the tray shows the
// focused column's number inside the outline.
struct MenuBarIcon {
    static constexpr double side = 18;
    // The outline's stroke (1.5 wide, corner radius 3) and the two panels (radii 1.2 and 1), in
    // the icon's points; the drawing is symmetric top to bottom, so these read the same from the
    // top or from the bottom.
    static constexpr double strokeWidth = 1.5;
    static QRectF strokeRect() { return QRectF(0.75, 2.75, 16.5, 12.5); }
    static QRectF widePanel() { return QRectF(3, 5, 7.5, 8); }
    static QRectF narrowPanel() { return QRectF(12, 5, 3, 8); }

    struct Image {
        QIcon icon;
        // What assistive technologies read for it.
        std::string description;
    };
    // The icon, described by the product name; the paused one adds the paused word.
    static Image normal(const std::string& productName);
    static Image paused(const std::string& productName);

    // The mask drawn at `pixels` × `pixels`.
    static QImage render(int pixels);
    // `mask` drawn in `ink`: every pixel takes the ink's colour at the mask's coverage.
    static QIcon inInk(const QIcon& mask, const QColor& ink);

    // The shelf's count on the icon: the outline in `ink` with the focused column's number in
    // place of the panels, in the same ink (bold, as large as fits). Numbers past 99 read "99+".
    static QIcon withNumber(std::int64_t number, const QColor& ink);
    static QImage renderNumber(int pixels, std::int64_t number, const QColor& ink);
};

} // namespace fenro
