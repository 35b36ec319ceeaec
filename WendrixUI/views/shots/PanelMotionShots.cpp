// A floating panel on its way in: faded and grown part of the way, about its centre and about
// the middle of its top edge.

#include "wendrix/tokens/Radius.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/panels/PanelMotion.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <QPainter>

namespace wendrix::shots {

namespace {

// Pictures a panel partway through its entrance. The builder gives a MotionPanel a painted toast
// as content, sizes it, starts the show motion about an anchor and then advances the shared
// harness by a set time before handing the panel back. The size has to be set before the motion
// starts, and the advance has to come while the motion object still exists.
class Toast : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Appearance look = ViewEnvironment::appearance(this);
        // The inset of 8 on each side turns the 240 by 96 panel into a card of 224 by 80.
        const QRectF card = QRectF(rect()).adjusted(8, 8, -8, -8);
        p.fillPath(Painting::roundedRect(card, Radius::panel), qColor(Surface::windowTop(), look));
        Painting::strokeInside(p, card, Radius::panel, qColor(Surface::stroke(), look), 1);
        p.setPen(qColor(Ink::primary(), look));
        p.setFont(qFont(Font::rowTitle));
        p.drawText(card, Qt::AlignCenter, QStringLiteral("Left Half"));
    }
};

std::unique_ptr<QWidget> growing(QPointF anchor, double seconds) {
    auto panel = std::make_unique<MotionPanel>();
    panel->setContent(new Toast);
    panel->resize(240, 96);
    PanelMotion motion;
    motion.show(*panel, false, false, 0.8, anchor);
    ViewHarness::shared().advance(seconds);
    return panel;
}

} // namespace

void addPanelMotionShots(ShotBook& book) {
    // Anchors are fractions of the panel's size: (0.5, 0.5) is the point (120, 48), and (0.5, 0)
    // below is (120, 0).
    book.addInBothLooks("panelMotion.growCentre", QSize(240, 96), [] { return growing(QPointF(0.5, 0.5), 0.05); });
    book.addInBothLooks("panelMotion.growTop", QSize(240, 96), [] { return growing(QPointF(0.5, 0), 0.05); });
}

} // namespace wendrix::shots
