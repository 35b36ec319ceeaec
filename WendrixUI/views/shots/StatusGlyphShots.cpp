// The tray icon's badges: the pause mark and the attention dot at 18 and 36 pixels, over a plain
// icon, on the light and the dark look's backgrounds.

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/panels/StatusGlyph.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace wendrix::shots {

namespace {

// A stand-in icon: a rounded frame split into two panes, black as a mask.
QIcon sampleIcon() {
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 8));
    p.drawRoundedRect(QRectF(8, 12, 56, 48), 10, 10);
    p.fillRect(QRectF(34, 12, 4, 48), Qt::black);
    return QIcon(pixmap);
}

class Badges : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const Appearance look = ViewEnvironment::appearance(this);
        p.fillRect(rect(), qColor(Surface::windowTop(), look));
        const QIcon base = sampleIcon();
        const QColor ink = look == Appearance::dark ? Qt::white : Qt::black;
        int x = 12;
        for (const auto mark : {StatusGlyph::Mark::paused, StatusGlyph::Mark::attention}) {
            const QIcon icon = StatusGlyph::image(base, "Fenro", mark).icon;
            for (const int side : {18, 36}) {
                // A mask is tinted by whoever shows it: here in the look's text colour.
                QImage tinted = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QPainter t(&tinted);
                t.setCompositionMode(QPainter::CompositionMode_SourceIn);
                t.fillRect(tinted.rect(), ink);
                t.end();
                p.drawImage(QPoint(x, (height() - side) / 2), tinted);
                x += side + 16;
            }
        }
    }
};

} // namespace

void addStatusGlyphShots(ShotBook& book) {
    book.addInBothLooks("statusGlyph", QSize(220, 60), [] { return std::make_unique<Badges>(); });
}

} // namespace wendrix::shots
