#pragma once

#include "wendrix/views/controls/CapsuleButton.h"

namespace wendrix {

// The kit's button for a destructive action: a capsule filled with the danger colour, its label
// dark in the dark look and white in the light one.
class DangerButton : public CapsuleButton {
public:
    explicit DangerButton(const QString& text, QWidget* parent = nullptr);

protected:
    QMarginsF margins() const override { return QMarginsF(14, 6, 14, 6); }
    Color labelColor() const override;
    void paintCapsule(QPainter& painter, const QRectF& rect) override;
};

} // namespace wendrix
