#pragma once

#include "wendrix/Accent.h"
#include "wendrix/Appearance.h"

#include <QWidget>

class QPainter;

namespace fenro {

// The application's mark: a square filled with the accent gradient, rounded by 0.3 of its side,
// carrying a wide and a narrow panel, with a thin light border and a soft accent shadow. Exactly
// side × side points; hidden from assistive technologies.
class AppGlyph : public QWidget {
public:
    explicit AppGlyph(double side, QWidget* parent = nullptr);

    double side() const { return side_; }

    // The two panels on a square of `side` at the origin: the wide one, then the narrow one.
    static std::pair<QRectF, QRectF> panels(double side);
    static void paint(QPainter& painter, const QRectF& square, const wendrix::Accent& accent, wendrix::Appearance look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double side_;
};

} // namespace fenro
