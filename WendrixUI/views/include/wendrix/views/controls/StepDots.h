#pragma once

#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

namespace wendrix {

// The row of dots under a step-by-step flow: 7-point dots 6 apart, the current one a 22-point
// capsule in the accent's gradient, those before it in the secondary ink and those after it on
// the track colour. A change of step springs the capsule across (response 0.4, damping 0.8), or
// jumps under reduced motion. Read as one element: "Step 2 of 3".
class StepDots : public QWidget {
public:
    enum class Kind { done, current, ahead };

    StepDots(int count, int current, QWidget* parent = nullptr);

    int count() const { return count_; }
    int current() const { return current_; }
    void setCurrent(int current);
    // Where the capsule is now: the current step, or between two while it moves.
    double position() const { return position_; }

    // The dots' rectangles for a row `height` high, the capsule at `position` (a step index, or
    // between two while it moves).
    static std::vector<QRectF> dotRects(int count, double position, double height);
    static Kind kindOf(int index, int current);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_;
    int current_;
    double position_;
    std::optional<std::uint64_t> animation_;
};

} // namespace wendrix
