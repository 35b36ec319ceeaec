// The throw ring over a window: every slot with a target and nothing lit, a lit near and a lit
// far slot, a table with near targets only, and an empty table; as a compositing manager draws it
// (picom, say), and as it shows where none runs (the disc alone, its window cut to it).

#include "NoCompositor.h"
#include "PaintDesk.h"
#include "fenro/app/overlays/ThrowRingView.h"
#include "fenro/app/overlays/ThrowTargetsState.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <memory>
#include <optional>

namespace fenro::shots {

namespace {

const Command targets[] = {Command::topHalf,     Command::topRight,   Command::rightHalf, Command::bottomRight,
                           Command::bottomHalf,  Command::bottomLeft, Command::leftHalf,  Command::topLeft};

ThrowTargetsState::Slots table(bool far) {
    ThrowTargetsState::Slots slots;
    for (std::size_t i = 0; i < 8; ++i) slots[ThrowSlot::at(i)] = LayoutRef::command(targets[i]);
    if (far)
        for (std::size_t i = 8; i < 16; ++i) slots[ThrowSlot::at(i)] = LayoutRef::command(i % 2 ? Command::full : Command::center);
    return slots;
}

// A window on a wallpaper with the ring centred over it.
class RingStage : public QWidget {
public:
    RingStage(ThrowTargetsState::Slots slots, std::optional<ThrowSlot> lit, bool composited) : composited_(composited) {
        state_.setSlots(std::move(slots));
        state_.setLit(lit);
        view_ = new ThrowRingView(state_, this);
        wendrix::ViewEnvironment::setAccent(view_, wendrix::Accent(wendrix::AccentPair::fenro()));
        view_->setCut(!composited);
        if (!composited) view_->hide();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        view_->setGeometry((width() - 304) / 2, (height() - 304) / 2, 304, 304);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintDesk(p, rect(), rect().adjusted(40, 30, -40, -30));
        if (!composited_) paintWithoutCompositor(p, *view_, ThrowRingView::discShape(view_->size()), view_->pos());
    }

private:
    bool composited_;
    ThrowTargetsState state_;
    ThrowRingView* view_ = nullptr;
};

auto ring(ThrowTargetsState::Slots slots, std::optional<ThrowSlot> lit = std::nullopt, bool composited = true) {
    return [slots, lit, composited] { return std::make_unique<RingStage>(slots, lit, composited); };
}

} // namespace

void addThrowRingShots(wendrix::ShotBook& book) {
    const QSize size(400, 380);
    book.addInBothLooks("throwRing.noneLit", size, ring(table(true)));
    book.addInBothLooks("throwRing.nearLit", size, ring(table(true), ThrowSlot{ThrowRing::near, ThrowDirection::right}));
    book.addInBothLooks("throwRing.farLit", size, ring(table(true), ThrowSlot{ThrowRing::far, ThrowDirection::upLeft}));
    book.addInBothLooks("throwRing.nearOnly", size, ring(table(false)));
    book.addInBothLooks("throwRing.empty", size, ring({}));
    book.addInBothLooks("throwRing.noneLit.noCompositor", size, ring(table(true), std::nullopt, false));
    book.addInBothLooks("throwRing.nearLit.noCompositor", size, ring(table(true), ThrowSlot{ThrowRing::near, ThrowDirection::right}, false));
}

} // namespace fenro::shots
