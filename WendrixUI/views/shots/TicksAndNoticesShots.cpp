// Tick boxes in each state, the tick-box toggle, the menu chip with its open menu, notice cards of
// each outcome, a frozen dock flight, a rolling number mid-roll and the entrance and emphasis
// effects part of the way.

#include "Stage.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/motion/Arrive.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/motion/Bump.h"
#include "wendrix/views/motion/DockFlights.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/motion/HoverLift.h"
#include "wendrix/views/controls/MenuChip.h"
#include "wendrix/views/notices/NoticeCard.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/motion/RollingNumber.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/controls/TickBox.h"
#include "wendrix/views/controls/TickBoxStyle.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"
#include "platform/qt/QtText.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace wendrix::shots {

using platform::qt::qstr;

namespace {

// The grid is six columns wide because the first row holds three tick states, each enabled and
// then disabled: on takes columns 0 and 1, mixed 2 and 3, off 4 and 5. The rows below span those
// same columns, so another state here would mean new spans there.
std::unique_ptr<QWidget> tickBoxes() {
    auto view = stage();
    auto* grid = new QGridLayout(view.get());
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    int column = 0;
    for (const TickState state : {TickState::on, TickState::mixed, TickState::off}) {
        for (const bool enabled : {true, false}) {
            grid->addWidget(new TickBox(std::nullopt, state, enabled, {}, view.get()), 0, column++, Qt::AlignCenter);
        }
    }
    // Static, so the two values outlive this function along with the widgets that are returned.
    static bool on = true, off = false;
    grid->addWidget(new TickBoxStyle(QStringLiteral("Show every layout"), Binding<bool>::constant(on), view.get()), 1, 0, 1, 3);
    grid->addWidget(new TickBoxStyle(QStringLiteral("Hide the menu"), Binding<bool>::constant(off), view.get()), 1, 3, 1, 3);
    // Hidden labels are set on a wrapper of their own rather than on the whole view, so the two
    // labelled boxes in the row above keep their text.
    auto* bare = new QWidget(view.get());
    ViewEnvironment::setLabelsHidden(bare, true);
    auto* row = new QHBoxLayout(bare);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new TickBoxStyle(QStringLiteral("Hidden label"), Binding<bool>::constant(on), bare));
    row->addStretch(1);
    grid->addWidget(bare, 2, 0, 1, 6);
    // Row 3 holds nothing and takes the spare height, which keeps the three real rows at the top.
    grid->setRowStretch(3, 1);
    return view;
}

using Chip = MenuChip<std::string>;

// The sections cover three cases: one without a heading, one with a heading, and one with a
// heading but no entries. The last callback holds for "Large" alone. The chosen text need not be
// among the entries, and the overlong name used below is not.
Chip* sizeChip(const std::string& chosen, QWidget* parent) {
    std::vector<Chip::Section> sections{{std::nullopt, {"Automatic"}},
                                        {QStringLiteral("Fixed"), {"Small", "Medium", "Large"}},
                                        {QStringLiteral("Later"), {}}};
    return new Chip(
        QStringLiteral("Size"), Binding<std::string>::constant(chosen), std::move(sections),
        [](const std::string& s) { return qstr(s); }, [](const std::string& s) { return s == "Large"; }, parent);
}

std::unique_ptr<QWidget> menuChips(bool open) {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    Chip* chip = sizeChip("Medium", view.get());
    column->addWidget(chip, 0, Qt::AlignLeft);
    if (open) {
        // The native menu, as it opens under the chip.
        QMenu* menu = chip->menu();
        // The menu is never popped up, so its style and size are settled by hand before grab()
        // renders it into a pixmap. The label then shows that picture as part of the sheet, with
        // no separate window involved.
        menu->ensurePolished();
        menu->adjustSize();
        auto* picture = new QLabel(view.get());
        picture->setPixmap(menu->grab());
        column->addWidget(picture, 0, Qt::AlignLeft);
    } else {
        // The fixed width of 170 is less than the 272 the column has in a 320-wide shot, so the
        // chip has to cope with a name that does not fit. The chip after it is added without an
        // alignment, so the layout may stretch it across the column instead of keeping it at its
        // own width.
        auto* narrow = sizeChip("A choice whose name is much too long for the chip", view.get());
        narrow->setFixedWidth(170);
        column->addWidget(narrow, 0, Qt::AlignLeft);
        column->addWidget(sizeChip("Medium", view.get()));
    }
    column->addStretch(1);
    return view;
}

// The outcome picks the title, and any outcome other than done or failed gets the locked one. With
// `everything` false, the preview, detail and folder stay unset and the action list stays empty,
// which gives the barest card.
std::unique_ptr<QWidget> noticeCard(NoticeOutcome outcome, std::optional<std::string> symbol, bool everything) {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 20, 24, 20);
    const QString title = outcome == NoticeOutcome::done     ? QStringLiteral("Layouts exported")
                          : outcome == NoticeOutcome::failed ? QStringLiteral("Couldn't export the layouts")
                                                             : QStringLiteral("The layouts file is locked");
    std::vector<NoticeCard::Action> actions;
    std::optional<NoticeCard::Folder> folder;
    std::optional<QString> preview, detail;
    if (everything) {
        preview = QStringLiteral("Fenro Layouts.json");
        detail = QStringLiteral("12 layouts and 4 workspaces, 18 KB");
        folder = NoticeCard::Folder{QStringLiteral("Downloads"), {}};
        // The callbacks are left empty, since the card is only pictured. The two actions differ in
        // their flag so that both kinds appear side by side.
        actions = {{QStringLiteral("Undo"), false, {}}, {QStringLiteral("Open"), true, {}}};
    }
    // The 340 given to the card plus the 24-pixel margins on both sides makes 388, the width the
    // notice shots are registered with. Change one and the other has to follow.
    column->addWidget(new NoticeCard(outcome, symbol, title, preview, detail, folder, actions, 340, view.get()), 0, Qt::AlignLeft);
    column->addStretch(1);
    return view;
}

// The gradient is resolved for the dark appearance whatever look the sheet is in, so the flying
// picture is identical in both shots. The pixmap starts out transparent because a new one has
// undefined contents, which would show at the rounded corners.
QPixmap flightFace() {
    QPixmap picture(56, 56);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const Accent accent(AccentPair::fenro());
    painter.setBrush(qGradient(accent.gradient(), QRectF(0, 0, 56, 56), Appearance::dark));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 56, 56), 12, 12);
    return picture;
}

std::unique_ptr<QWidget> frozenFlight() {
    auto view = stage();
    // Static, so the list is built on the first call and reused by later ones, and it outlives the
    // returned view. Both flights share one end rectangle at (320, 150) but start at different
    // heights and differ in their last flag.
    static std::vector<DockFlight> flights{DockFlight(QRectF(24, 24, 56, 56), QRectF(320, 150, 40, 40), QStringLiteral("layout"), false),
                                           DockFlight(QRectF(24, 110, 56, 56), QRectF(320, 150, 40, 40), QStringLiteral("back"), true)};
    // The overlay is given the view as its parent and is not kept in a variable here. Progress is
    // the fixed 0.5, so the picture does not depend on when it is taken.
    new DockFlights(view.get(), Binding<std::vector<DockFlight>>::constant(flights), 0.5, [](const DockFlight&) { return flightFace(); });
    return view;
}

// A card-coloured rounded tile without a shadow of its own, so the effects can draw it.
class Tile : public QWidget {
public:
    explicit Tile(QWidget* parent) : QWidget(parent) {}

protected:
    // The look is read at each paint rather than stored, so the tile follows whichever appearance
    // its surroundings have at that moment.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance look = ViewEnvironment::appearance(this);
        painter.fillPath(Painting::roundedRect(QRectF(rect()), 14), qColor(Surface::card(), look));
        Painting::strokeInside(painter, QRectF(rect()), 14, qColor(Surface::cardStroke(), look), 1);
    }
};

// A sheet whose pieces start moving once it is shown and are caught `at` seconds in.
class MovingSheet : public Backdrop {
public:
    // Everything is built at its starting state here: the number at 128 and the bump's trigger at
    // 0. showEvent() then makes the changes that set things moving. No layout is used, so the
    // positions are fixed for a 400 by 220 sheet.
    explicit MovingSheet(double at) : at_(at) {
        ViewEnvironment::setAccent(this, Accent(AccentPair::fenro()));
        number_ = new RollingNumber(128, QStringLiteral("128"), qFont(Font::bigNumber), this);
        number_->setGeometry(24, 20, 120, 40);
        for (int i = 0; i < 4; ++i) {
            auto* item = new Tile(this);
            // The four tiles start at x = 24, 108, 192 and 276, each 72 wide with a gap of 12, so
            // the last one ends at 348. Each passes its index to Arrive, which sets it apart from
            // its neighbours.
            item->setGeometry(24 + i * 84, 80, 72, 48);
            Arrive::attach(item, i);
        }
        lifted_ = new Tile(this);
        lifted_->setGeometry(24, 150, 120, 48);
        HoverLift::attach(lifted_, 14);
        bumped_ = new Tile(this);
        bumped_->setGeometry(180, 150, 48, 48);
        bump_ = Bump::attach(bumped_, 0, 1.3);
    }

protected:
    // The order matters. The number, the hover and the bump are all changed first, and only then
    // is the shared clock moved on by `at_`, so they are caught the same distance into their
    // motion. A change made after the advance would be pictured at its very beginning.
    void showEvent(QShowEvent* event) override {
        Backdrop::showEvent(event);
        ViewHarness& harness = ViewHarness::shared();
        number_->setValue(131, QStringLiteral("131"));
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        // No real pointer is over the tile, so the enter event is made up. sendEvent() delivers it
        // before returning, which means the hover has been handled by the time the clock moves; a
        // posted event would arrive too late.
        QCoreApplication::sendEvent(lifted_, &enter);
        bump_->setTrigger(1);
        // This runs on every show event, so showing the same sheet twice would move the shared
        // clock twice.
        harness.advance(at_);
    }

private:
    // Seconds to advance once shown; the registered shot uses 0.07.
    double at_;
    // The sheet is the parent of this widget and of the tiles, and deletes them; the pointers do
    // not own anything.
    RollingNumber* number_;
    QWidget* lifted_;
    QWidget* bumped_;
    Bump* bump_;
};

} // namespace

// Shots without parameters pass their builder directly, while the others wrap it in a lambda that
// fixes the arguments. Of the notice cards, only "done-symbol" names a symbol of its own; the rest
// pass none.
void addTicksAndNoticesShots(ShotBook& book) {
    book.addInBothLooks("tick-box", QSize(360, 150), tickBoxes);
    book.addInBothLooks("menu-chip", QSize(320, 150), [] { return menuChips(false); });
    book.addInBothLooks("menu-chip.open", QSize(320, 240), [] { return menuChips(true); });
    const QSize card(388, 190);
    book.addInBothLooks("notice-card.done", card, [] { return noticeCard(NoticeOutcome::done, std::nullopt, true); });
    book.addInBothLooks("notice-card.done-symbol", card, [] { return noticeCard(NoticeOutcome::done, "square.stack.3d.down.right", false); });
    book.addInBothLooks("notice-card.failed", card, [] { return noticeCard(NoticeOutcome::failed, std::nullopt, true); });
    book.addInBothLooks("notice-card.locked", card, [] { return noticeCard(NoticeOutcome::locked, std::nullopt, false); });
    book.addInBothLooks("dock-flight.frozen", QSize(400, 220), frozenFlight);
    book.addInBothLooks("motion-effects.mid", QSize(400, 220), [] { return std::make_unique<MovingSheet>(0.07); });
}

} // namespace wendrix::shots
