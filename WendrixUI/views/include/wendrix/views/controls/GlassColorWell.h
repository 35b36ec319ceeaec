#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/views/controls/ColorLink.h"

#include <QAbstractButton>
#include <QColor>

#include <memory>

namespace wendrix {

// A colour swatch button: an 18-point disc of the selected colour with a light rim, 4 points in
// from a capsule on the control fill. Pressing it opens the shared colour panel on the colour;
// the panel's changes are written into the selection while this well opened it last. Hiding the
// well ends its tie to the panel.
class GlassColorWell : public QAbstractButton {
public:
    GlassColorWell(const QString& title, Binding<QColor> selection, bool supportsOpacity, QWidget* parent = nullptr);
    ~GlassColorWell() override;

    static constexpr double swatch = 18;
    static constexpr double inset = 4;

    const std::shared_ptr<ColorLink>& link() const { return link_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    Binding<QColor> selection_;
    bool supportsOpacity_;
    std::shared_ptr<ColorLink> link_;
};

} // namespace wendrix
