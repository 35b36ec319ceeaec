/*
 * Paints a fixed-size miniature desktop on which a window is being dragged over the slab. The
 * widget paints the wallpaper and a resting window itself; the constructor then lays two children
 * on top, first a DragSlab made for the given look, then the dragged window with its shadow. The
 * order of the two children matters, since it decides which one covers the other. Colours are
 * looked up at each paint from the appearance in force.
 */
#include "fenro/app/settings/dragging/PreviewSample.h"

#include "fenro/app/overlays/DragSlab.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

namespace fenro {

namespace {

constexpr double windowRadius = 6;

// The window being dragged, over the slab, with its shadow around it.
class Dragged : public QWidget {
public:
    // A widget cannot paint outside its own rectangle, so it extends past the window on all sides
    // to leave space for the shadow.
    static constexpr int room = 12;
    explicit Dragged(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("previewSample.dragged"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Growing the rectangle by room and drawing the shape at (room, room) cancel out, so the
        // window lands on PreviewSample::dragged, rounded to whole pixels.
        setGeometry(PreviewSample::dragged.toRect().adjusted(-room, -room, room, room));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = wendrix::Painting::roundedRect(QRectF(room, room, PreviewSample::dragged.width(),
                                                                         PreviewSample::dragged.height()),
                                                                  windowRadius);
        wendrix::Painting::drawShadow(p, shape, QColor::fromRgbF(0, 0, 0, 0.25f), 8, QPointF(0, 3));
        p.fillPath(shape, wendrix::qColor(wendrix::Surface::windowTop(), this));
    }
};

} // namespace

PreviewSample::PreviewSample(DragLook look, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("previewSample"));
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sampleWidth, sampleHeight);
    slab_ = new DragSlab(look);
    slab_->setParent(this);
    slab_->setGeometry(slabRect.toRect());
    // Made after the slab got its parent, so it stacks above it; the parent deletes both.
    new Dragged(this);
    // A picture of what the settings beside it do: nothing in it to read.
    wendrix::KitAccessible::hide(this);
}

std::pair<QColor, QColor> PreviewSample::desktop(wendrix::Appearance look) {
    if (look == wendrix::Appearance::dark) return {QColor::fromRgbF(0.12f, 0.13f, 0.20f), QColor::fromRgbF(0.20f, 0.14f, 0.22f)};
    return {QColor::fromRgbF(0.86f, 0.89f, 0.95f), QColor::fromRgbF(0.96f, 0.90f, 0.86f)};
}

void PreviewSample::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF whole(rect());
    const QPainterPath outline = wendrix::Painting::roundedRect(whole, 10);
    const auto [from, to] = desktop(look);
    QLinearGradient wall(whole.topLeft(), whole.bottomRight());
    wall.setColorAt(0, from);
    wall.setColorAt(1, to);
    p.fillPath(outline, wall);

    p.fillPath(wendrix::Painting::roundedRect(desktopWindow, windowRadius), wendrix::qColor(wendrix::Surface::windowTop(), look));
    // Halves whatever opacity the token has: 0.6 would become 0.3.
    QColor line = wendrix::qColor(wendrix::Ink::tertiary(), look);
    line.setAlphaF(line.alphaF() * 0.5f);
    // Each bar is 4 tall with a gap of 5, so the tops lie 10, 19, 28 and 37 below the window's
    // top.
    double y = desktopWindow.y() + 10;
    for (const double width : {90.0, 120.0, 70.0, 100.0}) {
        p.fillPath(wendrix::Painting::capsule(QRectF(desktopWindow.x() + 10, y, width, 4)), line);
        y += 4 + 5;
    }
    // Stroked last, so that the border lies over the wallpaper.
    wendrix::Painting::strokeInside(p, whole, 10, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
}

} // namespace fenro
