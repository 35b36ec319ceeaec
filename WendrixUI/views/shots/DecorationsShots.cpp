// The looping decorations on one sheet: the pulse dot and glyph, flowing dashes, the drawn
// check, the state symbol's six faces, the shimmer, the breathing shape and the stream; still
// (off screen) and live at a moment in the middle of their loops.

#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/motion/BreathingShape.h"
#include "wendrix/views/motion/CheckDraw.h"
#include "wendrix/views/motion/FlowDashes.h"
#include "wendrix/views/motion/FlowStream.h"
#include "wendrix/views/motion/PulseDot.h"
#include "wendrix/views/motion/PulseGlyph.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/motion/Shimmer.h"
#include "wendrix/views/notices/StateSymbol.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <QPainter>

#include <vector>

namespace wendrix::shots {

namespace {

QPainterPath wave(const QRectF& r) {
    QPainterPath p;
    p.moveTo(r.left(), r.bottom() - 6);
    p.cubicTo(r.left() + r.width() / 3, r.top(), r.left() + 2 * r.width() / 3, r.bottom(), r.right(), r.top() + 6);
    return p;
}

QPainterPath leaf(const QRectF& r) {
    QPainterPath p;
    p.addRoundedRect(r.adjusted(4, 8, -4, -4), 10, 10);
    return p;
}

// One optional decides between the two kinds of sheet. The test is for a missing value and not for
// zero, so a time of 0 would still make a live sheet.
class DecorationSheet : public QWidget {
public:
    // `at`: seconds of loop time the live sheet shows; none: the still sheet.
    explicit DecorationSheet(std::optional<double> at) : at_(at) {
        ViewEnvironment::setAccent(this, Accent(AccentPair::fenro()));
        if (!at) ViewEnvironment::setOffscreen(this, true);
        // Setting the parent comes before the move because Qt puts a widget at (0, 0) when it gets
        // a new parent; the other order would lose the position. It also hands the piece to the
        // sheet, which deletes it.
        auto place = [this](QWidget* w, int x, int y) {
            w->setParent(this);
            w->move(x, y);
        };
        place(new PulseDot(18), 24, 24);
        place(new PulseGlyph("plus", 20, Ink::primary()), 70, 18);
        auto* dashes = new FlowDashes({0, 0.5}, {1, 0.5}, Ink::secondary(), 1, 2);
        dashes->setParent(this);
        dashes->setGeometry(120, 24, 160, 20);
        place(new CheckDraw(36), 300, 16);

        const std::vector<StateFace> faces{StateFace::found(7), StateFace::waiting(), StateFace::working(),
                                           StateFace::done(), StateFace::needsAction(), StateFace::off()};
        // The symbols stand 52 apart from x = 24, so the six land at 24, 76, 128, 180, 232 and
        // 284.
        for (std::size_t i = 0; i < faces.size(); ++i) {
            // The live sheet turns its done face to done once shown, so its check is drawn.
            const bool drawn = at && faces[i] == StateFace::done();
            auto* symbol = new StateSymbol(drawn ? StateFace::waiting() : faces[i], 32, 10);
            place(symbol, 24 + int(i) * 52, 84);
            // Kept so that the show event can change this symbol's face; it stays null on the
            // still sheet.
            if (drawn) doneSymbol_ = symbol;
        }

        auto* card = new QWidget(this);
        card->setGeometry(24, 140, 160, 48);
        card->setObjectName(QStringLiteral("decorations.shimmerCard"));
        // Built with 0, so the 1 set in the show event is a change of trigger.
        shimmer_ = new Shimmer(0, card);
        shimmer_->setGeometry(card->rect());
        auto* breath = new BreathingShape(leaf, Ink::secondary(), 0, 30);
        breath->setParent(this);
        breath->setGeometry(200, 136, 56, 56);
        auto* stream = new FlowStream(accentInk(), true, wave, 18, 6, 3);
        stream->setParent(this);
        stream->setGeometry(270, 140, 130, 48);
    }

protected:
    // The order matters. The first run of the queue clears work left from building while the
    // symbol still waits; the new face and trigger then queue their own work, which the second run
    // carries out before the clock moves by the sheet's time. Each show repeats these steps on the
    // shared harness.
    void showEvent(QShowEvent*) override {
        if (!at_) return;
        ViewHarness& harness = ViewHarness::shared();
        harness.queue.runPending();
        if (doneSymbol_) doneSymbol_->setFace(StateFace::done());
        shimmer_->setTrigger(1);
        harness.queue.runPending();
        harness.advance(*at_);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const Appearance look = ViewEnvironment::appearance(this);
        p.fillRect(rect(), qGradient({Surface::windowTop(), Surface::windowBottom()}, rect(), look));
        // The same rectangle as the shimmer's card, painted here because the card is a plain
        // widget that draws nothing itself. Move or resize both together.
        p.fillRect(QRect(24, 140, 160, 48), qColor(Accent(AccentPair::fenro()).bottom, look));
    }

private:
    DynamicColor accentInk() const { return Accent(AccentPair::fenro()).ink; }

    std::optional<double> at_;
    StateSymbol* doneSymbol_ = nullptr;
    // Owned by the card, which the sheet owns, so it is never deleted by hand.
    Shimmer* shimmer_ = nullptr;
};

} // namespace

void addDecorationsShots(ShotBook& book) {
    const QSize size(420, 210);
    book.addInBothLooks("decorations.still", size, [] { return std::make_unique<DecorationSheet>(std::nullopt); });
    book.addInBothLooks("decorations.live", size, [] { return std::make_unique<DecorationSheet>(0.2); });
    // The same live sheet 0.4 seconds further on than the one above, registered through the plain
    // add.
    book.add("decorations.live.late", size, [] { return std::make_unique<DecorationSheet>(0.6); });
}

} // namespace wendrix::shots
