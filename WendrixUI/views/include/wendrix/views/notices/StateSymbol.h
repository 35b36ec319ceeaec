#pragma once

#include "wendrix/motion/Animator.h"
#include "wendrix/views/notices/StateFace.h"

#include <QWidget>

#include <optional>

namespace wendrix {

class CheckDraw;
class TurningRing;

// A small circular badge showing the state of one item of work. A change of face cross-fades
// the old picture into the new one (0.18 s ease-out; 0.15 s ease-in-out under reduced motion);
// the working face turns a `TurningRing` for `turnsFor` seconds; the done face draws its check
// with animation only when the face has just changed to done (`drawDone`), else it shows the
// still disc. Off screen every face is a still picture. `size` × `size` points.
class StateSymbol : public QWidget {
public:
    StateSymbol(StateFace face, double size, double turnsFor, QWidget* parent = nullptr);
    ~StateSymbol() override;

    const StateFace& face() const { return face_; }
    void setFace(StateFace face);
    // Kept for a ring made later; a ring already turning keeps its own limit.
    void setTurnsFor(double seconds) { turnsFor_ = seconds; }

    bool drawDone() const { return drawDone_; }
    // The face being faded out, while a cross-fade runs.
    std::optional<StateFace> fadingFrom() const;
    TurningRing* ring() const { return ring_; }
    CheckDraw* check() const { return check_; }

    // The line of every ring of a badge `size` points across: a twelfth of it, at least 1.5.
    static double lineWidth(double size);
    // The pixel size of a found face's count: half the badge up to 9, 0.4 of it from 10.
    static double countSize(std::int64_t count, double size);

    // The still picture of `face` in a badge of `size` drawn in `in`'s look and accent.
    static void paintFace(QPainter& painter, const StateFace& face, double size, const QWidget* in);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes or drops the ring and the check the face shows live.
    void refresh();

    StateFace face_;
    double size_;
    double turnsFor_;
    bool drawDone_ = false;
    std::optional<StateFace> previous_;
    std::optional<Animator::Id> fade_;
    TurningRing* ring_ = nullptr;
    CheckDraw* check_ = nullptr;
};

} // namespace wendrix
