#pragma once

#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Shadow.h"
#include "wendrix/views/controls/CapsuleButton.h"

namespace wendrix {

class ShadowEffect;

// The kit's action button: a capsule with the label inside. Prominent, it is filled with the
// accent gradient and glows in the accent's top colour while enabled (the main action of a view);
// quiet, it sits on the control fill, darker while pressed. Large is the bigger size.
class PillButton : public CapsuleButton {
public:
    PillButton(const QString& text, bool prominent, bool large, QWidget* parent = nullptr);

    bool prominent() const { return prominent_; }
    void setProminent(bool prominent);
    bool large() const { return large_; }

    // The glow under the button: the accent's top colour at 35 % when prominent and enabled, else
    // clear.
    static Shadow glow(const Accent& accent, bool prominent, bool enabled);

protected:
    QMarginsF margins() const override;
    Color labelColor() const override;
    void paintCapsule(QPainter& painter, const QRectF& rect) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshGlow();

    bool prominent_;
    bool large_;
    ShadowEffect* glow_;
};

} // namespace wendrix
