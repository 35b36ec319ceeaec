/*
 * Shows a row of grid families and, below it, a board with one numbered cell for each command of
 * the chosen family. Choosing a family rechecks the buttons, deletes the old cells and builds new
 * ones, which then fade in. Hover is state shared through a getter and a setter: a cell writes it
 * on enter or leave, the picker's wrapped setter then refreshes every cell, and each compares the
 * value with its own command. Clicking a cell passes its command to the caller's action. All the
 * fades run through one small animation helper that repaints its owner.
 */
#include "fenro/app/panel/GridPicker.h"

#include "fenro/geometry/Desk.h"
#include "fenro/layouts/Layout.h"
#include "fenro/words/Words.h"
#include "fenro/app/glyphs/GridIcon.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace fenro {

using platform::qt::qstr;

namespace {

// A amount from 0 to 1 that follows its target with the kit's spring (its reduced form under
// reduced motion), or at once off screen; its owner repaints at every step.
class Light {
public:
    explicit Light(QWidget* owner, double start = 0) : owner_(owner), value_(start) {}
    // A running animation calls back into this object and its owner, so it has to end before
    // either goes away.
    ~Light() { stop(); }
    // The animator's callbacks capture this object's address, and a copy would share the id of the
    // same run.
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;

    double value() const { return value_; }
    // Stands at `value` at once, whatever ran.
    void jump(double value) {
        stop();
        value_ = value;
        // Lies outside 0 to 1, so it equals no real target and the next follow is never taken for
        // a repeat.
        target_ = -1;
        owner_->update();
    }
    void follow(double target) {
        // A repeated call must not restart a spring that is already on its way. At 0.4 heading for
        // 1, follow(1) changes nothing, while follow(0) stops the run and starts a new one from
        // 0.4.
        if (target == target_ && (run_ || value_ == target)) return;
        target_ = target;
        stop();
        // Reached when the target turns back before the value has moved, so stopping the old run
        // was enough.
        if (value_ == target) return;
        // Here the value is set without onStep being called, so whoever depends on onStep has to
        // repaint by other means, as refresh does for the board.
        if (wendrix::ViewEnvironment::offscreen(owner_)) {
            value_ = target;
            owner_->update();
            return;
        }
        run_ = wendrix::Animator::shared().start(
            wendrix::Motion::springAnimation(wendrix::ViewEnvironment::reduceMotion(owner_)), value_, target,
            [this](double v) {
                // A spring may overshoot its target, but the value is used as an opacity and has
                // to stay within 0 to 1.
                value_ = std::clamp(v, 0.0, 1.0);
                owner_->update();
                if (onStep) onStep();
            },
            [this] { run_.reset(); });
    }
    std::function<void()> onStep;

private:
    void stop() {
        if (run_) wendrix::Animator::shared().stop(*run_);
        // An empty id means nothing is running. The finish callback clears it as well, so a run
        // that has ended is not stopped again.
        run_.reset();
    }

    QWidget* owner_;
    double value_;
    double target_ = -1;
    std::optional<std::uint64_t> run_;
};

QColor pickerFaded(QColor c, double opacity) {
    // Multiplies the colour's own alpha: 0.5 faded by 0.18 becomes 0.09.
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

// Text in the section label's font and the accent's ink.
class AccentText : public QWidget {
public:
    explicit AccentText(QWidget* parent) : QWidget(parent) {
        // Kept as the widget's font so that sizeHint measures with the same font paintEvent draws
        // with.
        setFont(wendrix::qFont(wendrix::Font::sectionLabel));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QString text() const { return text_; }
    void setText(const QString& text) {
        text_ = text;
        setAccessibleName(text);
        // The width follows the text, so the header's layout has to ask for the size again.
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        const QFontMetricsF m(font());
        return QSize(int(std::ceil(m.horizontalAdvance(text_))), int(std::ceil(m.height())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(wendrix::qColor(wendrix::ViewEnvironment::accent(this).ink, this));
        p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
    }

private:
    QString text_;
};

// One family's button: its grid sign on a rounded fill, accent-tinted when chosen.
class FamilyButton : public QAbstractButton {
public:
    FamilyButton(const Command::GridFamily& family, bool on, QWidget* parent)
        : QAbstractButton(parent), columns_(family.columns), rows_(family.rows), chosen_(this, on ? 1 : 0) {
        setCheckable(true);
        setChecked(on);
        // Connected after setChecked, so the starting state does not animate; chosen_ already
        // began at the matching end.
        connect(this, &QAbstractButton::toggled, this, [this](bool checked) { chosen_.follow(checked ? 1 : 0); });
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(GridPicker::familyName(family));
        setFixedHeight(GridPicker::familyHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Keeps a click from toggling the button by itself. The picker's choose sets every check mark,
    // so clicking the chosen family leaves it chosen and no two stay on together.
    void nextCheckState() override {}
    // How chosen it looks now: 1 chosen, 0 not, between while it changes.
    double chosen() const { return chosen_.value(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const auto accent = wendrix::ViewEnvironment::accent(this);
        const QRectF box(rect());
        const QColor top = wendrix::qColor(accent.top, look);
        const double on = chosen_.value();
        // The quiet face, with the chosen face over it as far as the button is chosen.
        p.fillPath(wendrix::Painting::roundedRect(box, 8), wendrix::qColor(wendrix::Surface::fill(), look));
        wendrix::Painting::strokeInside(p, box, 8, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
        // The quiet face stays fully drawn beneath, so a value of 0.5 shows an even mix and not a
        // half-transparent button.
        if (on > 0) {
            p.save();
            p.setOpacity(on);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.fillPath(wendrix::Painting::roundedRect(box, 8), pickerFaded(top, 0.18));
            wendrix::Painting::strokeInside(p, box, 8, pickerFaded(top, 0.8), 1);
            p.restore();
        }
        // The sign has no states in between and switches at the halfway point of the fade.
        GridIcon::paint(p, box, columns_, rows_, on >= 0.5, accent, look);
    }

private:
    int columns_;
    int rows_;
    Light chosen_;
};

// One cell of the board: its number on a rounded rectangle, lit while hovered.
class GridCell : public QAbstractButton {
public:
    // The initialisers run in the order the members are declared: hovered_ must stay ahead of
    // lit_, whose starting value reads it. A cell built for the command already hovered therefore
    // starts fully lit, without a fade.
    GridCell(Command command, int number, GridPicker::Hovered hovered, QWidget* parent)
        : QAbstractButton(parent), command_(command), number_(number), hovered_(std::move(hovered)), lit_(this, hovered_() == command ? 1 : 0), shown_(this, 1) {
        setObjectName(QStringLiteral("gridPicker.cell.%1").arg(number));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(qstr(Words::cmd2(command)));
        setText(QString::number(number));
    }
    Command command() const { return command_; }
    // How lit the cell looks now, and how far it has come in after its family was chosen.
    double lit() const { return lit_.value(); }
    double shown() const { return shown_.value(); }
    void follow() { lit_.follow(hovered_() == command_ ? 1 : 0); }
    void comeIn() {
        // Starts again from nothing even if an earlier fade was still running.
        shown_.jump(0);
        shown_.follow(1);
    }
    // The board under the cells draws their glow: it repaints as they light.
    void setOnStep(std::function<void()> step) { lit_.onStep = std::move(step); }

protected:
    void enterEvent(QEnterEvent* event) override {
        QAbstractButton::enterEvent(event);
        // Goes through the picker's wrapped setter, so this one call also makes the other cells go
        // dark.
        hovered_.set(command_);
    }
    void leaveEvent(QEvent* event) override {
        QAbstractButton::leaveEvent(event);
        // Clears only its own hover. If the next cell has already reported itself, clearing here
        // would wipe out the newer value.
        if (hovered_() == command_) hovered_.set(std::nullopt);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const auto accent = wendrix::ViewEnvironment::accent(this);
        const double lit = lit_.value();
        p.setOpacity(shown_.value());
        const QRectF box(rect());
        const QPainterPath shape = wendrix::Painting::roundedRect(box, 5);
        // The quiet cell, with the lit one over it as far as it is lit.
        p.fillPath(shape, wendrix::qColor(wendrix::Surface::fill(), look));
        wendrix::Painting::strokeInside(p, box, 5, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
        p.setFont(wendrix::qFont(wendrix::Font::chip));
        p.setPen(wendrix::qColor(wendrix::Ink::tertiary(), look));
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::number(number_));
        if (lit > 0) {
            // setOpacity replaces the earlier value and does not multiply with it, so the fade-in
            // is included again: shown 0.5 and lit 0.4 give 0.2.
            p.setOpacity(shown_.value() * lit);
            wendrix::Painting::fillGradient(p, shape, accent.gradient(), look);
            wendrix::Painting::strokeInside(p, box, 5, QColor::fromRgbF(1, 1, 1, 0.3f), 1);
            p.setPen(wendrix::qColor(wendrix::Ink::onAccent(), look));
            // The number is drawn a second time because the gradient has covered the first, and
            // its ink has to suit the accent.
            p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::number(number_));
        }
    }

private:
    Command command_;
    int number_;
    GridPicker::Hovered hovered_;
    Light lit_;
    Light shown_;
};

// The board: a rounded screen the cells lie on; the lit cell's glow is drawn here, under it.
class Board : public QWidget {
public:
    Board(GridPicker::Hovered hovered, const std::vector<QAbstractButton*>& cells, QWidget* parent)
        : QWidget(parent), hovered_(std::move(hovered)), cells_(cells) {
        setObjectName(QStringLiteral("gridPicker.board"));
        // Fixed to the same constants cellRect lays the cells out with, so the cells and the
        // painted screen agree.
        setFixedSize(int(GridPicker::boardWidth), int(GridPicker::boardHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const QRectF box(rect());
        p.fillPath(wendrix::Painting::roundedRect(box, 10), wendrix::qColor(wendrix::Surface::fill(), look));
        wendrix::Painting::strokeInside(p, box, 10, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
        for (QAbstractButton* cell : cells_) {
            // The casts rely on the picker putting nothing but GridCell objects in this list. The
            // product keeps the glow from running ahead of a cell that is still fading in.
            const double lit = static_cast<GridCell*>(cell)->lit() * static_cast<GridCell*>(cell)->shown();
            if (lit <= 0) continue;
            const QColor glow = pickerFaded(wendrix::qColor(wendrix::ViewEnvironment::accent(this).top, look), 0.45 * lit);
            // The cells are children of the board, so their geometry is already in its
            // coordinates.
            wendrix::Painting::drawShadow(p, wendrix::Painting::roundedRect(QRectF(cell->geometry()), 5), glow, 4, QPointF(0, 0));
        }
    }

private:
    GridPicker::Hovered hovered_;
    // Refers to the picker's own vector, not a copy, so each paint sees the cells as last rebuilt.
    // The vector must never hold a deleted cell when a paint happens.
    const std::vector<QAbstractButton*>& cells_;
};

} // namespace

QString GridPicker::familyName(const Command::GridFamily& family) {
    // A single-row family is named by its column count. Others take the group name of their first
    // member, and one without members has an empty name.
    if (family.rows == 1) return qstr(Words::panelColumnsGrid(family.columns));
    if (family.members.empty()) return QString();
    return qstr(Words::group(family.members.front().group()));
}

// Finds a cell's place by running the real layout on a made-up desk whose one display is the board
// less 6 points on each side. The picture thus follows the layout rules without a table of its
// own.
QRectF GridPicker::cellRect(Command command) {
    const wendrix::Rect area(6, 6, boardWidth - 12, boardHeight - 12);
    Desk desk;
    desk.displays.push_back(Display{area, area, false});
    // The layout needs a window to start from: a centred one, half the area's width and height. A
    // quarter of each size taken from the middle gives its corner.
    const wendrix::Rect window(area.midX() - area.width / 4, area.midY() - area.height / 4, area.width / 2, area.height / 2);
    const wendrix::Rect frame = Layout::frame(command, desk, Options{}, window).value_or(area);
    // Trims 2 points from each side, so frames that touch come out 4 points apart, and one at the
    // area's edge sits 6 + 2 = 8 points from the board's.
    return QRectF(frame.x + 2, frame.y + 2, frame.width - 4, frame.height - 4);
}

GridPicker::GridPicker(Hovered hovered, std::function<void(Command)> action, QWidget* parent)
    : QWidget(parent), action_(std::move(action)) {
    setObjectName(QStringLiteral("gridPicker"));
    // Every cell and the board follow a change a cell makes.
    hovered_ = Hovered{hovered.get, [this, set = hovered.set](const std::optional<Command>& c) {
                           set(c);
                           // Must follow the caller's setter, since the cells read the new value
                           // back through the getter. A change made elsewhere does not pass
                           // through here and needs its own call to refresh.
                           refresh();
                       }};
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    header->addWidget(new wendrix::SectionLabel(qstr(Words::panelGrids()), this));
    auto* dot = new wendrix::InkText(QStringLiteral("·"), wendrix::qFont(wendrix::Font::sectionLabel), wendrix::Ink::tertiary(), 1, this);
    dot->setFixedWidth(dot->sizeHint().width());
    header->addWidget(dot);
    auto* name = new AccentText(this);
    name->setObjectName(QStringLiteral("gridPicker.family"));
    familyLabel_ = name;
    header->addWidget(name);
    header->addStretch(1);
    column->addLayout(header);
    // The heading sits 6 points above the family row.
    column->addSpacing(-2);

    auto* families = new QHBoxLayout;
    families->setContentsMargins(0, 0, 0, 0);
    families->setSpacing(6);
    const auto all = Command::gridFamilies();
    for (int i = 0; i < int(all.size()); ++i) {
        auto* button = new FamilyButton(all[std::size_t(i)], i == grid_, this);
        button->setObjectName(QStringLiteral("gridPicker.familyButton.%1").arg(i));
        // Clicking only reports the index; the check marks change in choose.
        connect(button, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        familyButtons_.push_back(button);
        families->addWidget(button, 1);
    }
    column->addLayout(families);

    // Has to exist before rebuildCells, which makes the cells its children, and after hovered_ has
    // been wrapped.
    board_ = new Board(hovered_, cells_, this);
    column->addWidget(board_, 0, Qt::AlignLeft);
    rebuildCells();
}

GridPicker::~GridPicker() {
    // The cells go first, while the picker they may still tell of a hover change is whole.
    const std::vector<QAbstractButton*> cells = std::move(cells_);
    // If a deleted cell reports a hover change, refresh now walks an empty list and touches no
    // cell that is already gone.
    cells_.clear();
    for (QAbstractButton* cell : cells) delete cell;
}

QString GridPicker::familyTitle() const { return static_cast<AccentText*>(familyLabel_)->text(); }

void GridPicker::choose(int index) {
    const auto all = Command::gridFamilies();
    // An index outside the families is ignored and the current choice stands.
    if (index < 0 || index >= int(all.size())) return;
    grid_ = index;
    for (int i = 0; i < int(familyButtons_.size()); ++i) {
        // A change of state emits toggled, which starts that button's fade; buttons that keep
        // their state stay still.
        familyButtons_[std::size_t(i)]->setChecked(i == grid_);
        familyButtons_[std::size_t(i)]->update();
    }
    rebuildCells();
    // The new family's cells come in with the spring.
    for (QAbstractButton* cell : cells_) static_cast<GridCell*>(cell)->comeIn();
}

double GridPicker::familyChosen(int index) const {
    // An index with no button reads as not chosen.
    if (index < 0 || index >= int(familyButtons_.size())) return 0;
    return static_cast<const FamilyButton*>(familyButtons_[std::size_t(index)])->chosen();
}

double GridPicker::cellLit(std::size_t index) const {
    // Reads 0 past the last cell, so callers need not know how many the family has.
    return index < cells_.size() ? static_cast<const GridCell*>(cells_[index])->lit() : 0;
}

double GridPicker::cellShown(std::size_t index) const {
    return index < cells_.size() ? static_cast<const GridCell*>(cells_[index])->shown() : 0;
}

// Replaces all the cells with those of the family at grid_, which must be a valid index. The hover
// value itself is left as it was.
void GridPicker::rebuildCells() {
    for (QAbstractButton* cell : cells_) delete cell;
    cells_.clear();
    const Command::GridFamily& family = Command::gridFamilies()[std::size_t(grid_)];
    static_cast<AccentText*>(familyLabel_)->setText(familyName(family));
    int number = 1;
    for (Command command : family.members) {
        auto* cell = new GridCell(command, number++, hovered_, board_);
        // The glow lies outside the cell's own rectangle, so the board beneath has to repaint at
        // each step of the light.
        cell->setOnStep([board = board_] { board->update(); });
        // Rounds outward to whole pixels: an extent from 2.4 to 10.2 becomes 2 to 11.
        cell->setGeometry(cellRect(command).toAlignedRect());
        connect(cell, &QAbstractButton::clicked, this, [this, command] {
            if (action_) action_(command);
        });
        // Qt keeps a child hidden if it is added after its parent was shown, which is the case
        // whenever the family changes.
        cell->show();
        cells_.push_back(cell);
    }
    board_->update();
}

void GridPicker::refresh() {
    // Cells whose state did not change return early from follow, so calling this often is cheap.
    for (QAbstractButton* cell : cells_) static_cast<GridCell*>(cell)->follow();
    board_->update();
}

} // namespace fenro
