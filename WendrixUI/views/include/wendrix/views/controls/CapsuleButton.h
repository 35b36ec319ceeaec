#pragma once

#include "wendrix/tokens/Color.h"

#include <QAbstractButton>
#include <QMarginsF>

#include <cstdint>
#include <optional>
#include <string>

class QPainter;

namespace wendrix {

// The kit's capsule-shaped buttons: a text label inside margins on a capsule that the subclass
// fills. While pressed the whole button dims to 0.85 opacity and shrinks to 0.97 about its centre
// (not under reduced motion), easing there and back over the press motion; a disabled one is drawn
// at 0.4 opacity and never shrinks. Only the capsule takes clicks.
class CapsuleButton : public QAbstractButton {
public:
    ~CapsuleButton() override;

    // How far the press has gone, 0 (at rest) to 1 (fully pressed).
    double pressAmount() const { return pressAmount_; }
    double currentOpacity() const { return opacity(isEnabled(), pressAmount_); }
    double currentScale() const;

    static double opacity(bool enabled, double pressAmount);
    static double scale(bool enabled, bool reduceMotion, double pressAmount);

    // A symbol drawn before the label, 16 points wide and 6 points from it; none by default.
    void setSymbol(std::optional<std::string> name);
    const std::optional<std::string>& symbol() const { return symbol_; }
    static constexpr double symbolWidth = 16;
    static constexpr double symbolSpacing = 6;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    CapsuleButton(const QString& text, QWidget* parent);

    // The space between the label and the capsule's edge.
    virtual QMarginsF margins() const = 0;
    virtual Color labelColor() const = 0;
    // Fills and strokes the capsule `rect`, before the label is drawn over it.
    virtual void paintCapsule(QPainter& painter, const QRectF& rect) = 0;

    void paintEvent(QPaintEvent* event) override;
    // The press's dimming and shrinking, for a subclass that paints its own label.
    void applyPressLook(QPainter& painter) const;
    bool hitButton(const QPoint& pos) const override;
    void changeEvent(QEvent* event) override;

private:
    void pressTo(double target);

    std::optional<std::string> symbol_;
    double pressAmount_ = 0;
    std::optional<std::uint64_t> pressRun_;
};

} // namespace wendrix
