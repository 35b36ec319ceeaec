/*
 * Adds a small state badge to the lower right of an icon and pairs it with a matching status text.
 * Without a mark, icon and description pass through unchanged. With one, the icon gets its own
 * engine, which calls the static render for each new size and keeps the picture. The icon is
 * marked as a mask, so its shape lies in the alpha and the badge can be plain black.
 */
#include "wendrix/views/StatusGlyph.h"

#include "wendrix/Copy.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>
#include <utility>

namespace wendrix {

namespace {

// Draws the badge for every size asked, keeping one picture per size.
class BadgeEngine : public QIconEngine {
public:
    BadgeEngine(QIcon base, StatusGlyph::Mark mark) : base_(std::move(base)), mark_(mark) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // Mode and state are ignored, so a disabled icon gets the same picture; an empty size gives a
    // null pixmap and is not cached.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (size.isEmpty()) return {};
        const auto key = std::pair(size.width(), size.height());
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, QPixmap::fromImage(StatusGlyph::render(base_, size, mark_))).first;
        return it->second;
    }

    // The copy shares the base and mark but starts with an empty cache.
    QIconEngine* clone() const override { return new BadgeEngine(base_, mark_); }
    QString key() const override { return QStringLiteral("wendrix.statusGlyph"); }

private:
    QIcon base_;
    StatusGlyph::Mark mark_;
    std::map<std::pair<int, int>, QPixmap> cache_;
};

} // namespace

QImage StatusGlyph::render(const QIcon& base, QSize size, Mark mark) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    base.paint(&p, QRect(QPoint(0, 0), size));
    // The badge's numbers count from the lower left, y upwards, in units of the height ÷ 18.
    const double u = size.height() / 18.0;
    const double h = size.height();
    // Turns y over for Qt: at height 36 a unit is 2, so the dot's (11.5, 1, 5.5, 5.5) lands at x
    // 23, y 23, 11 by 11.
    auto box = [&](double x, double y, double w, double hh) { return QRectF(x * u, h - (y + hh) * u, w * u, hh * u); };
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Cuts a clear disc out of the base, wider than the badge, so that the two stay apart though
    // both may be the same colour.
    p.drawEllipse(box(9.5, -0.5, 9, 9));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::black);
    if (mark == Mark::paused) {
        p.drawRoundedRect(box(11.5, 1, 1.8, 5.5), 0.9 * u, 0.9 * u);
        p.drawRoundedRect(box(14.5, 1, 1.8, 5.5), 0.9 * u, 0.9 * u);
    } else {
        p.drawEllipse(box(11.5, 1, 5.5, 5.5));
    }
    return image;
}

StatusGlyph::Badged StatusGlyph::image(const QIcon& base, const std::string& description, std::optional<Mark> mark) {
    if (!mark) return {base, description};
    QIcon icon(new BadgeEngine(base, *mark));
    icon.setIsMask(true);
    return {icon, Copy::MenuBar::status(description, *mark == Mark::paused)};
}

} // namespace wendrix
