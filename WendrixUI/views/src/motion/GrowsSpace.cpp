/*
 * Remembers the last frame noted for each id and lets a newly shown widget grow from the frame of
 * the one it replaces. transaction() copies the records, applies the change, settles the layout
 * and then looks for a partner for each visible member. Frames come in through note(), from
 * sources as they move and at the end of a transaction.
 */
#include "wendrix/views/motion/GrowsSpace.h"

#include "wendrix/views/motion/Grows.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace wendrix {

void GrowsSpace::join(Grows* member) {
    std::erase_if(members_, [](const QPointer<Grows>& m) { return !m; });
    members_.emplace_back(member);
}

void GrowsSpace::note(const QVariant& id, QWidget* by) {
    const QRectF frame = Grows::frameOf(by);
    for (Record& r : records_) {
        if (r.id == id) {
            r.by = by;
            r.frame = frame;
            return;
        }
    }
    records_.push_back(Record{id, by, frame});
}

std::optional<QRectF> GrowsSpace::lastFrame(const QVariant& id) const {
    for (const Record& r : records_) {
        if (r.id == id) return r.frame;
    }
    return std::nullopt;
}

void GrowsSpace::transaction(std::optional<Animation> animation, const std::function<void()>& change) {
    // Copied before the change, because showing and moving widgets overwrites the records while it
    // runs.
    const std::vector<Record> before = records_;
    if (change) change();
    // Lay out what the change showed, so each view stands in its own frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::erase_if(members_, [](const QPointer<Grows>& m) { return !m; });
    for (const QPointer<Grows>& member : std::vector<QPointer<Grows>>(members_)) {
        if (!member) continue;
        QWidget* w = member->widget();
        if (!w || !w->isVisible()) continue;
        if (animation && !ViewEnvironment::reduceMotion(w)) {
            const auto partner = std::find_if(before.begin(), before.end(), [&](const Record& r) {
                // A partner has the same id but was noted by another widget that is now gone or
                // hidden. If the other is still visible nothing was replaced, and the member does
                // not grow.
                return r.id == member->id() && r.by != w && (!r.by || !r.by->isVisible());
            });
            if (partner != before.end()) member->growFrom(partner->frame, *animation);
        }
        if (member->isSource()) note(member->id(), w);
    }
}

} // namespace wendrix
