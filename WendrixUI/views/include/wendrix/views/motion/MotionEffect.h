#pragma once

#include <QGraphicsEffect>
#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

namespace wendrix {

// Motion for widgets that do not paint themselves: draws the widget's rendering with an opacity,
// moved by a translation and scaled about an anchor (a unit point of the widget, (0.5, 0.5) its
// centre), with a stretch (a scale of its own across and down) and a shadow under it when one is
// set. Self-painted kit widgets transform their own painter the same way instead. At rest (full
// opacity, no scale, stretch, move or shadow) the effect stands aside and the widget paints as if
// it had none: a widget drawn through an effect draws its children's own effects badly (Qt then
// begins a second painter on the device, and draws those effects with no painter active).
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
};

} // namespace wendrix
