#pragma once

#include "wendrix/basics/ListSelection.h"
#include "wendrix/views/motion/TickMarkMotion.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace wendrix {

// The kit's stand-alone tick box: the 17-point mark for a state its owner keeps. A click calls
// `toggle` and nothing else; the owner decides the next state and sets it, and the mark moves to
// it. A disabled box takes no clicks. Assistive technologies read the state's words ("Ticked",
// "Not ticked", "Some ticked"), the box as selected while ticked, and `label` as its name.
class TickBox : public QAbstractButton {
public:
    TickBox(const std::optional<QString>& label, TickState state, bool enabled, std::function<void()> toggle,
            QWidget* parent = nullptr);
    // Ticked for true, not ticked for false, without a name.
    TickBox(bool on, bool enabled, std::function<void()> toggle, QWidget* parent = nullptr);

    TickState state() const { return motion_.to(); }
    void setState(TickState state);
    const TickMarkMotion& motion() const { return motion_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    TickMarkMotion motion_;
    std::function<void()> toggle_;
};

} // namespace wendrix
