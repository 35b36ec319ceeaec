#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/views/motion/TickMarkMotion.h"

#include <QAbstractButton>

namespace wendrix {

// An on/off toggle drawn as a tick box: the mark, 8 points, then the toggle's label. The whole
// row, gap included, flips the value; under a parent that hides labels only the mark shows.
// Assistive technologies read one toggle named by the label, "On" or "Off".
class TickBoxStyle : public QAbstractButton {
public:
    TickBoxStyle(const QString& label, Binding<bool> value, QWidget* parent = nullptr);

    static constexpr double gap = 8;

    const TickMarkMotion& motion() const { return motion_; }
    // Where the label is drawn; empty while labels are hidden.
    QRectF labelRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    void follow(bool on);

    Binding<bool> value_;
    TickMarkMotion motion_;
};

} // namespace wendrix
