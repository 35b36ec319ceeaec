// The drop slab over a desktop in its looks (border and frosted backing on and off, a faint and a
// strong fill) and the snap outline around a window, each also as it shows where no compositor
// runs (its rounded edge alone, without the glow).

#include "PaintDesk.h"
#include "fenro/app/overlays/DragSlab.h"
#include "fenro/app/overlays/SnapOutline.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <memory>
#include <string>

namespace fenro::shots {

namespace {

// A wallpaper with a window on its left, and a slab over the right half.
class Stage : public QWidget {
public:
    Stage(DragLook look, bool window, bool edgeOnly = false) : window_(window) {
        slab_ = new DragSlab(look, SnapOutline::margin);
        slab_->setParent(this);
        slab_->setEdgeOnly(edgeOnly);
        wendrix::ViewEnvironment::setAccent(this, wendrix::Accent(wendrix::AccentPair::fenro()));
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int m = SnapOutline::margin;
        if (window_) slab_->setGeometry(QRect(40, 30, width() / 2 - 40, height() - 60).adjusted(-m, -m, m, m));
        else slab_->setGeometry(QRect(width() / 2, 20, width() / 2 - 20, height() - 40).adjusted(-m, -m, m, m));
        if (slab_->edgeOnly()) slab_->setMask(DragSlab::edgeShape(QRectF(slab_->rect()).adjusted(m, m, -m, -m)));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintDesk(p, rect(), QRect(40, 30, width() / 2 - 40, height() - 60));
    }

private:
    DragSlab* slab_;
    bool window_;
};

auto stage(DragLook look, bool window, bool edgeOnly = false) {
    return [look, window, edgeOnly] { return std::make_unique<Stage>(look, window, edgeOnly); };
}

} // namespace

void addDragSlabShots(wendrix::ShotBook& book) {
    for (const int fill : {6, 40})
        for (const bool border : {true, false})
            for (const bool blur : {true, false}) {
                const std::string name = "dropPreview.fill" + std::to_string(fill) + (border ? ".border" : ".noBorder") +
                                         (blur ? ".blur" : ".noBlur");
                book.addInBothLooks(name, QSize(520, 300), stage(DragLook{fill, border, blur, true}, false));
            }
    book.addInBothLooks("snapOutline", QSize(520, 300), stage(DragLook::outline(), true));
    book.addInBothLooks("snapOutline.noCompositor", QSize(520, 300), stage(DragLook::outline(), true, true));
    book.addInBothLooks("dropPreview.noCompositor", QSize(520, 300), stage(DragLook{}, false, true));
}

} // namespace fenro::shots
