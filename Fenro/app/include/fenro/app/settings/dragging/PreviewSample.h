#pragma once

#include "fenro/app/ports/DragLook.h"
#include "wendrix/tokens/Appearance.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <utility>

namespace fenro {

class DragSlab;

// A still picture of the drop preview, 300 × 138: a desktop with a window on it, the drop slab in
// the given look where a dragged window would land, and the dragged window over the slab's lower
// part. The slab is the live preview's own. Hidden from assistive technologies.
class PreviewSample : public QWidget {
public:
    explicit PreviewSample(DragLook look, QWidget* parent = nullptr);

    static constexpr int sampleWidth = 300;
    static constexpr int sampleHeight = 138;
    static constexpr QRectF desktopWindow{70, 34, 170, 96};
    static constexpr QRectF slabRect{8, 8, 136, 122};
    static constexpr QRectF dragged{24, 58, 96, 64};

    // The desktop's gradient, from the top-leading to the bottom-trailing corner, in a look.
    static std::pair<QColor, QColor> desktop(wendrix::Appearance look);

    DragSlab* slab() const { return slab_; }
    QSize sizeHint() const override { return QSize(sampleWidth, sampleHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DragSlab* slab_;
};

} // namespace fenro
