#pragma once

#include "fenro/app/overlays/ThrowTargetsState.h"

#include <QRegion>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace fenro {

class ThrowRingDisc;

// The throw ring panel's content: a ring of radii 66 and 118 in a 304 × 304 frame, centred,
// following the state it observes.
class ThrowRingView : public QWidget {
public:
    // The ring's side, in points.
    static constexpr double side = 304;
    static constexpr double nearRadius = 66;
    static constexpr double farRadius = 118;

    // Observes `state`, which must outlive the view.
    explicit ThrowRingView(ThrowTargetsState& state, QWidget* parent = nullptr);
    ~ThrowRingView() override;

    ThrowRingDisc* ring() const { return ring_; }
    // The disc alone, centred as the view places it, as the shape of a panel of `size`: what shows
    // where no compositor draws translucent windows (without one the square's corners would show
    // black).
    static QRegion discShape(QSize size);
    // Whether the view's window is cut to `discShape`: the disc is then drawn over an opaque fill
    // of the cut, so that its edge shows no dark rim where the server shows translucent pixels as
    // over black.
    void setCut(bool cut);
    bool cut() const { return cut_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();

    ThrowTargetsState& state_;
    ThrowRingDisc* ring_;
    bool cut_ = false;
    // The targets the ring was last given.
    std::optional<std::pair<ThrowTargetsState::Slots, std::vector<CustomLayout>>> drawn_;
};

} // namespace fenro
