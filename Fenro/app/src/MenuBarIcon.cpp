/*
 * Makes the tray icon's normal and paused pictures and colours them. render draws the shape in
 * black, and an icon engine calls on it for each new size and keeps the result. The two masks are
 * built on first use and then shared; normal and paused pair them with a description. inInk wraps
 * such a mask in an engine of its own that keeps the shape and changes the colour.
 */
#include "fenro/app/MenuBarIcon.h"

#include "wendrix/Copy.h"
#include "wendrix/views/StatusGlyph.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>
#include <utility>

namespace fenro {

namespace {

// Draws a picture for every size asked, keeping one per size.
class DrawnEngine : public QIconEngine {
public:
    using Draw = std::function<QImage(QSize)>;
    explicit DrawnEngine(Draw draw) : draw_(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Answered before drawing, since a painter can't work on an image without area.
        if (size.isEmpty()) return {};
        // Mode and state are not part of the key, so a disabled icon looks the same as a normal
        // one.
        const auto key = std::pair(size.width(), size.height());
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, QPixmap::fromImage(draw_(size))).first;
        return it->second;
    }
    QIconEngine* clone() const override { return new DrawnEngine(draw_); }
    QString key() const override { return QStringLiteral("fenro.menuBarIcon"); }

private:
    Draw draw_;
    std::map<std::pair<int, int>, QPixmap> cache_;
};

const QIcon& normalMask() {
    static const QIcon icon = [] {
        // The picture is square with the shorter side asked for: 24 by 16 gives 16 by 16.
        QIcon made(new DrawnEngine([](QSize size) { return MenuBarIcon::render(std::min(size.width(), size.height())); }));
        made.setIsMask(true);
        return made;
    }();
    return icon;
}

const QIcon& pausedMask() {
    // The normal picture first, then the badged one, once.
    static const QIcon icon = wendrix::StatusGlyph::image(normalMask(), "", wendrix::StatusGlyph::Mark::paused).icon;
    return icon;
}

} // namespace

QImage MenuBarIcon::render(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are measured on a square of side units; twice that many pixels gives a
    // factor of 2.
    p.scale(pixels / side, pixels / side);
    p.setPen(QPen(Qt::black, strokeWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(strokeRect(), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(widePanel(), 1.2, 1.2);
    p.drawRoundedRect(narrowPanel(), 1, 1);
    return image;
}

MenuBarIcon::Image MenuBarIcon::normal(const std::string& productName) { return {normalMask(), productName}; }

MenuBarIcon::Image MenuBarIcon::paused(const std::string& productName) {
    return {pausedMask(), wendrix::Copy::MenuBar::status(productName, true)};
}

QIcon MenuBarIcon::inInk(const QIcon& mask, const QColor& ink) {
    return QIcon(new DrawnEngine([mask, ink](QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        mask.paint(&p, QRect(QPoint(0, 0), size));
        // SourceIn takes the colour from the ink and the coverage from what is already there, so
        // the mask has to be painted first. Clear parts stay clear and smooth edges stay smooth.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), ink);
        return image;
    }));
}

} // namespace fenro
