#pragma once

#include "wendrix/motion/Animator.h"

#include <QWidget>

#include <array>
#include <optional>

namespace wendrix {

// A bright band (white at 0, 35%, 0 opacity, left to right) that sweeps once across the view on
// `sweep` and rests out of sight just beyond its right edge; nothing under reduced motion. Mouse
// events pass through it.
class ShimmerView : public QWidget {
public:
    using Locations = std::array<double, 3>;

    explicit ShimmerView(bool reduceMotion, QWidget* parent = nullptr);
    ~ShimmerView() override;

    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    // Runs the band from just before the left edge to its resting place, 0.45 s ease-in-out; a
    // sweep in progress gives way to the new one.
    void sweep();
    bool isSweeping() const;
    int sweepCount() const { return sweeps_; }

    // The band's stops, in units of the width.
    static constexpr Locations resting{1, 1.15, 1.3};
    static constexpr Locations sweepStart{-0.3, -0.15, 0};
    Locations presentedLocations() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool reduceMotion_;
    std::optional<Animator::Id> run_;
    int sweeps_ = 0;
};

} // namespace wendrix
