// The throw ring over a window: every slot with a target and nothing lit, a lit near and a lit
// far slot, a table with near targets only, and an empty table.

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
    RingStage(ThrowTargetsState::Slots slots, std::optional<ThrowSlot> lit) {
        state_.setSlots(std::move(slots));
        state_.setLit(lit);
        view_ = new ThrowRingView(state_, this);
        wendrix::ViewEnvironment::setAccent(view_, wendrix::Accent(wendrix::AccentPair::fenro()));
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        view_->setGeometry((width() - 304) / 2, (height() - 304) / 2, 304, 304);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintDesk(p, rect(), rect().adjusted(40, 30, -40, -30));
    }

private:
    ThrowTargetsState state_;
    ThrowRingView* view_ = nullptr;
};

auto ring(ThrowTargetsState::Slots slots, std::optional<ThrowSlot> lit = std::nullopt) {
    return [slots, lit] { return std::make_unique<RingStage>(slots, lit); };
}

} // namespace

void addThrowRingShots(wendrix::ShotBook& book) {
    const QSize size(400, 380);
    book.addInBothLooks("throwRing.noneLit", size, ring(table(true)));
    book.addInBothLooks("throwRing.nearLit", size, ring(table(true), ThrowSlot{ThrowRing::near, ThrowDirection::right}));
    book.addInBothLooks("throwRing.farLit", size, ring(table(true), ThrowSlot{ThrowRing::far, ThrowDirection::upLeft}));
    book.addInBothLooks("throwRing.nearOnly", size, ring(table(false)));
    book.addInBothLooks("throwRing.empty", size, ring({}));
}

} // namespace fenro::shots
