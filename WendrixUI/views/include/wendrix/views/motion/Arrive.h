#pragma once

#include "wendrix/motion/Animation.h"
#include "wendrix/views/motion/MotionAttachment.h"
#include "wendrix/views/paint/OneShot.h"

#include <cstdint>
#include <optional>

namespace wendrix {

// A staggered entrance for the items of a sequence: when the widget is first shown it rises 8
// points into place while it fades in, the item at `index` starting 0.03 s after the one before
// (items from the seventh on start together). Under reduced motion it only fades in, at once;
// drawn off screen it stands in place from the start. An item that has arrived does not arrive
// again.
class Arrive : public MotionAttachment {
public:
    static Arrive* attach(QWidget* widget, int index);

    int index() const { return index_; }
    // True from the moment its entrance starts.
    bool shown() const { return shown_; }
    // Shown and waiting for its turn.
    bool waiting() const { return delay_.pending(); }
    bool arriving() const { return run_.has_value(); }

    // Seconds between being shown and starting to arrive.
    static double delay(std::int64_t index, bool reduce);
    // How far below its place the item starts.
    static double rise(bool reduce);
    static std::optional<Animation> animation(bool reduce);

    ~Arrive() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Arrive(QWidget* widget, int index);
    void appear();
    void begin();
    void place(double progress);

    int index_;
    bool shown_ = false;
    double rise_ = 8;
    OneShot delay_;
    std::optional<std::uint64_t> run_;
};

} // namespace wendrix
