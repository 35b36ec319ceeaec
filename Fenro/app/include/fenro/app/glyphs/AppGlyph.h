#pragma once

#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"
#include "wendrix/tokens/Color.h"

#include <QWidget>

class QPainter;

namespace wendrix {
class ShadowEffect;
}

namespace fenro {

// The application's mark: its own icon (`FenroIcon`), else a square filled with the accent
// gradient, rounded by 0.3 of its side, carrying a wide and a narrow panel, with a thin light
// border; with a soft accent shadow. Exactly side × side points, its shadow falling outside them;
// hidden from assistive technologies.
class AppGlyph : public QWidget {
public:
    explicit AppGlyph(double side, QWidget* parent = nullptr);

    double side() const { return side_; }

    // The two panels on a square of `side` at the origin: the wide one, then the narrow one.
    static std::pair<QRectF, QRectF> panels(double side);
    // Paints the mark into `square`, with its shadow unless the caller casts it otherwise.
    static void paint(QPainter& painter, const QRectF& square, const wendrix::Accent& accent, wendrix::Appearance look,
                      bool withShadow = true);
    // The shadow: the accent's top colour at 40 %, blurred by a quarter of the side, 6 % of the
    // side below.
    static wendrix::Color shadowColor(const wendrix::Accent& accent, wendrix::Appearance look);
    static double shadowRadius(double side);
    static double shadowOffset(double side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double side_;
    wendrix::ShadowEffect* shadow_;
};

} // namespace fenro
