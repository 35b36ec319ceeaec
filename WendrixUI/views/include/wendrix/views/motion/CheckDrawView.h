#pragma once

#include "wendrix/motion/Animator.h"
#include "wendrix/tokens/DynamicColor.h"

#include <QPainterPath>
#include <QWidget>

#include <array>
#include <map>
#include <string>

namespace wendrix {

// An accent disc on which a check mark is drawn once: the disc (a gradient from the first colour
// at the top to the second at the bottom) grows in and the check (in the third colour) is
// stroked from its start to its end; under reduced motion the disc only fades in, with the check
// complete. Its parts keep model values (the final state, set at once by `play`) and their
// running animations; mouse events pass through it.
class CheckDrawView : public QWidget {
public:
    CheckDrawView(std::array<DynamicColor, 3> colors, bool reduceMotion, QWidget* parent = nullptr);
    ~CheckDrawView() override;

    void setColors(std::array<DynamicColor, 3> colors);
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    // Sets the final state and animates towards it.
    void play();
    // The model values are the final state: check stroked to its end, disc at full size and
    // opacity, the view opaque. True from `play` on, also while it still animates.
    bool isSettled() const;

    // The animations running now, by key ("grow", "stroke", "fade").
    bool isAnimating(const std::string& key) const;
    // The parts as they show now.
    double presentedDiscOpacity() const;
    double presentedDiscScale() const;
    double presentedStrokeEnd() const;

    // The check's line width for a disc `side` points across: a tenth of it, at least 1.5.
    static double checkLineWidth(double side);
    // The check's polyline in a disc `side` points across, y growing downwards.
    static QPainterPath checkPath(double side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animate(const std::string& key, const std::optional<Animation>& animation, double from, double to);
    double presented(const std::string& key, double model) const;

    std::array<DynamicColor, 3> colors_;
    bool reduceMotion_;
    double discOpacity_ = 0;  // invisible until played
    double discScale_ = 1;
    double strokeEnd_ = 1;
    std::map<std::string, Animator::Id> running_;
};

} // namespace wendrix
