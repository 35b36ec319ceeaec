/*
 * Makes icons from a drawing function: the engine calls it once for a given pixel size and keeps
 * the pixmap for later paints. Mode and state play no part, so a disabled or checked icon gets the
 * same pixmap as a normal one.
 */
#include "wendrix/views/paint/DrawnIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <utility>

namespace wendrix {

namespace {

class DrawnEngine : public QIconEngine {
public:
    DrawnEngine(DrawnIcon::Draw draw, QString key) : draw_(std::move(draw)), key_(std::move(key)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (size.isEmpty()) return {};
        const auto key = std::pair(size.width(), size.height());
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, QPixmap::fromImage(draw_(size))).first;
        return it->second;
    }

    // The copy shares the drawing function's behaviour and the key but starts with an empty cache.
    QIconEngine* clone() const override { return new DrawnEngine(draw_, key_); }
    QString key() const override { return key_; }

private:
    DrawnIcon::Draw draw_;
    QString key_;
    std::map<std::pair<int, int>, QPixmap> cache_;
};

} // namespace

// QIcon takes ownership of the engine.
QIcon DrawnIcon::make(Draw draw, const QString& key) { return QIcon(new DrawnEngine(std::move(draw), key)); }

} // namespace wendrix
