#pragma once

#include <QGraphicsEffect>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

namespace wendrix {

// Motion for widgets that do not paint themselves: draws the widget's rendering with an opacity,
// moved by a translation and scaled about an anchor (a unit point of the widget, (0.5, 0.5) its
// centre). Self-painted kit widgets transform their own painter the same way instead.
class MotionEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit MotionEffect(QObject* parent = nullptr);

    double opacity() const { return opacity_; }
    double scale() const { return scale_; }
    QPointF translation() const { return translation_; }
    QPointF anchor() const { return anchor_; }

    void setOpacity(double opacity);
    void setScale(double scale);
    void setTranslation(QPointF translation);
    void setAnchor(QPointF anchor);

    // The transform for content of `size`: scaled by `scale` about the anchor, then moved.
    static QTransform transformFor(QSizeF size, QPointF anchor, double scale, QPointF translation);

protected:
    void draw(QPainter* painter) override;

private:
    double opacity_ = 1;
    double scale_ = 1;
    QPointF translation_;
    QPointF anchor_{0.5, 0.5};
};

} // namespace wendrix
