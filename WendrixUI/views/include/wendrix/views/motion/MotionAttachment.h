#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>

class QWidget;

namespace wendrix {

class MotionEffect;

// Motion worn by any widget: an attachment (a child object of the widget) holds its own pose and
// the widget's `MotionEffect` draws all of its attachments' poses together: opacities and scales
// multiplied, offsets added, the strongest shadow. A widget that carries another graphics effect
// keeps it and shows no motion. An attachment lives as long as its widget.
class MotionAttachment : public QObject {
    Q_OBJECT

public:
    struct Pose {
        double opacity = 1;
        double scale = 1;
        QSizeF stretch{1, 1};
        QPointF offset;
        QColor shadowColor{Qt::transparent};
        double shadowRadius = 0;
        QPointF shadowOffset;

        friend bool operator==(const Pose&, const Pose&) = default;
    };

    QWidget* widget() const;
    const Pose& pose() const { return pose_; }

    // The poses of every attachment of `widget` drawn as one.
    static Pose combined(const QWidget* widget);
    // The widget's motion effect; none before an attachment has posed it.
    static MotionEffect* effectOf(const QWidget* widget);

protected:
    explicit MotionAttachment(QWidget* widget);

    void setPose(const Pose& pose);

private:
    static void apply(QWidget* widget);

    Pose pose_;
};

} // namespace wendrix
