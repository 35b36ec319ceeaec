#pragma once

#include "wendrix/motion/Animation.h"
#include "wendrix/views/motion/MotionAttachment.h"

#include <QPointer>
#include <QRectF>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace wendrix {

class GrowsSpace;

// Lets a widget grow out of another one with the same identity in a `GrowsSpace`: when it takes
// the other's place inside the room's animated change it is drawn from the other's frame (centre
// and size) to its own. A source view's frame is the one the room remembers for its identity.
// Under reduced motion the views simply swap.
class Grows : public MotionAttachment {
public:
    static Grows* attach(QWidget* widget, const QVariant& id, GrowsSpace& space, bool isSource);

    QVariant id() const { return id_; }
    bool isSource() const { return isSource_; }
    bool growing() const { return run_.has_value(); }

    // The widget's frame in its window.
    static QRectF frameOf(const QWidget* widget);
    // Drawn `progress` of the way from the frame `from` to its own frame `to`.
    static Pose between(const QRectF& from, const QRectF& to, double progress);

    ~Grows() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GrowsSpace;

    Grows(QWidget* widget, const QVariant& id, GrowsSpace& space, bool isSource);
    void growFrom(const QRectF& from, const Animation& animation);

    QVariant id_;
    QPointer<GrowsSpace> space_;
    bool isSource_;
    std::optional<std::uint64_t> run_;
};

} // namespace wendrix
