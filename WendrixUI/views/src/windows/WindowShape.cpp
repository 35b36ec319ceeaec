#include "wendrix/views/windows/WindowShape.h"

#include "platform/qt/X11WindowHints.h"
#include "wendrix/views/paint/Painting.h"

#include <QEvent>
#include <QWidget>

namespace wendrix::WindowShape {

namespace {

// Cuts its window at every show and change of size.
class Follower final : public QObject {
public:
    Follower(QWidget& window, Shape shape) : QObject(&window), window_(window), shape_(std::move(shape)) {
        setObjectName(QStringLiteral("wendrix.windowShape"));
    }

    void apply() {
        if (platform::qt::X11WindowHints::compositing()) {
            if (!window_.mask().isEmpty()) window_.clearMask();
            return;
        }
        const QRegion cut = region(shape_(window_.size()));
        if (window_.mask() != cut) window_.setMask(cut);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) apply();
        return false;
    }

private:
    QWidget& window_;
    Shape shape_;
};

} // namespace

void follow(QWidget& window, Shape shape) {
    // Found by its name alone: the follower is a plain QObject of its own, without meta-object.
    delete window.findChild<QObject*>(QStringLiteral("wendrix.windowShape"), Qt::FindDirectChildrenOnly);
    auto* follower = new Follower(window, std::move(shape));
    window.installEventFilter(follower);
    if (window.isVisible()) follower->apply();
}

QRegion region(const QPainterPath& shape) {
    // The polygon's fill follows pixel centres: a pixel is in where the shape covers its centre.
    return QRegion(shape.toFillPolygon().toPolygon(), Qt::WindingFill);
}

Shape roundedRect(double radius) {
    return [radius](QSize size) { return Painting::roundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius); };
}

} // namespace wendrix::WindowShape
