#pragma once

#include <QGraphicsEffect>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace wendrix {

// Motion for widgets that do not paint themselves: draws the widget's rendering with an opacity,
// moved by a translation and scaled about an anchor (a unit point of the widget, (0.5, 0.5) its
// centre), with a stretch (a scale of its own across and down) and a shadow under it when one is
// set. Self-painted kit widgets transform their own painter the same way instead. At rest (full
// opacity, no scale, stretch, move or shadow) the effect stands aside and the widget paints as if
// it had none: a widget drawn through an effect draws its children's own effects badly (Qt then
// begins a second painter on the device, and draws those effects with no painter active).
//
// Only the pose changes from frame to frame of a motion, so the rendering of a widget on screen is
// kept and drawn again in the new pose; it is rendered anew when the widget or one of its children
// asks to be drawn again (the toolkit then lets go of its own copy of the rendering, which it keeps
// beside this one), for a device of another pixel ratio, after the widget was hidden or shown and
// after the effect stood aside; a widget not on screen (whose requests to be drawn the toolkit
// drops) is rendered at every frame. The shadow, blurred from the rendering, is kept with it and
// blurred again only for a new rendering, colour or radius. Both are let go at rest. The effect's
// parent is the widget it draws.
class MotionEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit MotionEffect(QObject* parent = nullptr);

    double opacity() const { return opacity_; }
    double scale() const { return scale_; }
    QPointF translation() const { return translation_; }
    QPointF anchor() const { return anchor_; }
    QSizeF stretch() const { return stretch_; }
    // The shadow: the rendering's shape in `color`, blurred by `radius`, moved by `offset`; a
    // clear colour casts none.
    QColor shadowColor() const { return shadowColor_; }
    double shadowRadius() const { return shadowRadius_; }
    QPointF shadowOffset() const { return shadowOffset_; }

    void setOpacity(double opacity);
    void setScale(double scale);
    void setTranslation(QPointF translation);
    void setAnchor(QPointF anchor);
    void setStretch(QSizeF stretch);
    void setShadow(const QColor& color, double radius, QPointF offset);
    // Whether it changes the drawing at all.
    bool atRest() const;

    // The transform for content of `size`: scaled by `scale` about the anchor, then moved.
    static QTransform transformFor(QSizeF size, QPointF anchor, double scale, QPointF translation);

    // The transform with a stretch too: `scale` times the stretch across and down.
    static QTransform transformFor(QSizeF size, QPointF anchor, double scale, QSizeF stretch, QPointF translation);

protected:
    void draw(QPainter* painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QRectF boundingRectFor(const QRectF& rect) const override;

private:
    // Stands aside at rest, draws otherwise.
    void follow();

    double opacity_ = 1;
    double scale_ = 1;
    QPointF translation_;
    QPointF anchor_{0.5, 0.5};
    QSizeF stretch_{1, 1};
    QColor shadowColor_{Qt::transparent};
    double shadowRadius_ = 0;
    QPointF shadowOffset_;

    // The rendering last drawn and where it goes.
    QPixmap rendering_;
    QPoint renderingOffset_;
    // The shadow last blurred and what it was blurred from.
    struct KeptShadow {
        qint64 rendering = 0;
        QColor color;
        double radius = 0;
        QImage shadow;
    };
    std::optional<KeptShadow> kept_;
};

} // namespace wendrix
