#pragma once

#include "wendrix/motion/Animation.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace wendrix {

class Grows;

// The room in which views with the same identity take each other's place (see `Grows`): it keeps
// the last frame, in its window, of each identity's source view.
class GrowsSpace : public QObject {
public:
    explicit GrowsSpace(QObject* parent = nullptr) : QObject(parent) {}

    // Runs the caller's change as one animated change: each view of this room shown by it in place
    // of another view with the same identity grows from that view's last frame to its own with
    // `animation`; without one the views simply swap.
    void transaction(std::optional<Animation> animation, const std::function<void()>& change);

    // The last frame of `id`'s source view; none before one was seen.
    std::optional<QRectF> lastFrame(const QVariant& id) const;

private:
    friend class Grows;

    struct Record {
        QVariant id;
        QPointer<QWidget> by;
        QRectF frame;
    };

    void join(Grows* member);
    void note(const QVariant& id, QWidget* by);

    std::vector<Record> records_;
    std::vector<QPointer<Grows>> members_;
};

} // namespace wendrix
