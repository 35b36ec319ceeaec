/*
 * Shows one area as a button with a symbol box, a title and, from 1 upwards, a rolling count.
 * setFace is the way in for new content: it stores the face, makes or removes the count, and then
 * runs setSelected, place and describe, which colour, lay out and name the parts. TileBox draws
 * the symbol and the busy bar and animates its light and bar length itself. The children paint
 * everything, so the tile's own paintEvent is empty.
 */
#include "wendrix/views/filetools/AreaTile.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/texts/Formatting.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/motion/Bump.h"
#include "wendrix/views/motion/FlowDashes.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/motion/RollingNumber.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wendrix {

using platform::qt::qstr;

namespace {

// Room around the symbol box for its shadow.
constexpr double shadowRoom = 8;
constexpr double barHeight = 3;

// The symbol box: the lit fill, the symbol and the busy bar. The light and the bar's length move
// with the kit's spring.
class TileBox : public QWidget {
public:
    explicit TileBox(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("areaTile.box"));
        // Lets clicks on the box through to the tile, which is the button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        dashes_ = new FlowDashes(QPointF(0, 0.5), QPointF(1, 0.5), Ink::onAccent(), 0.6, barHeight, this);
        dashes_->setObjectName(QStringLiteral("areaTile.dashes"));
        dashes_->hide();
    }
    ~TileBox() override {
        // The running animations hold this box and references to its fields, so they must stop
        // before the fields are gone.
        for (auto& run : {light_, length_})
            if (run) Animator::shared().stop(*run);
    }

    // New values are compared with the last targets, not with what is drawn. Repeating a call
    // during a spring therefore leaves it running, and only a real change starts a new one.
    void present(const std::string& symbol, bool selected, const std::optional<AreaBusy>& busy) {
        symbol_ = symbol;
        const bool reduce = ViewEnvironment::reduceMotion(this);
        const bool still = ViewEnvironment::offscreen(this);
        const double lit = selected ? 1 : 0;
        if (lit != litTarget_) {
            litTarget_ = lit;
            move(light_, lit_, lit, reduce, still);
        }
        // Clearing busy_ hides the bar at the next paint, while its length still springs back to 0
        // unseen, ready for the next task.
        busy_ = busy;
        // No task gives length 0, an unknown share the full bar width, and a known share the width
        // from busyBarWidth.
        const double length = !busy ? 0 : busy->kind == AreaBusy::Kind::unknown ? AreaTile::barWidth : AreaTile::busyBarWidth(busy->share);
        if (length != lengthTarget_) {
            lengthTarget_ = length;
            move(length_, length_value_, length, reduce, still);
        }
        placeDashes();
        dashes_->setVisible(busy && busy->kind == AreaBusy::Kind::unknown);
        update();
    }

    // Takes off the room for the shadow that place adds around the box, which leaves the visible
    // square.
    QRectF inner() const { return QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom); }
    QRectF barRect() const {
        const QRectF box = inner();
        return QRectF(box.center().x() - AreaTile::barWidth / 2, box.bottom() - 3 - barHeight, AreaTile::barWidth, barHeight);
    }

protected:
    void resizeEvent(QResizeEvent*) override { placeDashes(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance look = ViewEnvironment::appearance(this);
        const Accent accent = ViewEnvironment::accent(this);
        const QRectF box = inner();
        const QPainterPath shape = Painting::roundedRect(box, 8);
        // A spring can run past its target, and opacity has to stay between 0 and 1.
        const double lit = std::clamp(lit_, 0.0, 1.0);
        if (lit > 0) {
            Painting::drawShadow(painter, shape, qColor(accent.top.in(look).withOpacity(0.35 * lit)), 6, QPointF(0, 2));
            painter.save();
            painter.setOpacity(lit);
            Painting::fillGradient(painter, shape, accent.gradient(), look);
            painter.restore();
        }
        // Moves the symbol up 3 points to make room for the bar beneath it.
        const double lift = busy_ ? -3 : 0;
        const QRectF glyph(box.center().x() - 9, box.center().y() - 9 + lift, 18, 18);
        painter.save();
        // The symbol is drawn twice to fade between inks: at lit 0.3, the secondary ink has
        // opacity 0.7 and the ink for the accent fill 0.3.
        painter.setOpacity(1 - lit);
        SymbolPainter::paint(painter, symbol_, glyph, qColor(Ink::secondary(), look), FontWeight::semibold);
        painter.setOpacity(lit);
        SymbolPainter::paint(painter, symbol_, glyph, qColor(Ink::onAccent(), look), FontWeight::semibold);
        painter.restore();

        if (!busy_) return;
        // Goes by the target, so the bar changes its colours at once while the fill behind it is
        // still fading.
        const bool selected = litTarget_ > 0;
        const QRectF bar = barRect();
        const DynamicColor ink = selected ? Ink::onAccent() : accent.ink;
        painter.fillPath(Painting::capsule(bar), selected ? qColor(Ink::onAccent().in(look).withOpacity(0.3)) : qColor(Surface::stroke(), look));
        dashes_->setColor(ink);
        if (busy_->kind == AreaBusy::Kind::fraction) {
            // Keeps an overshooting spring from drawing the bar past its track.
            const double w = std::clamp(length_value_, 0.0, AreaTile::barWidth);
            painter.fillPath(Painting::capsule(QRectF(bar.left(), bar.top(), w, barHeight)), qColor(ink, look));
        }
    }

private:
    // The dashes run inside the bar, their round ends clear of its ends.
    void placeDashes() { dashes_->setGeometry(barRect().adjusted(barHeight / 2, 0, -barHeight / 2, 0).toAlignedRect()); }

    // Replaces a running move and starts from the value reached so far, so a change of direction
    // doesn't jump. An offscreen box takes the target at once, with no animation. The callbacks
    // keep references to run and value, so both must be fields that outlive the animation, not
    // locals.
    void move(std::optional<std::uint64_t>& run, double& value, double target, bool reduce, bool still) {
        if (run) Animator::shared().stop(*run);
        run.reset();
        if (still) {
            value = target;
            return;
        }
        run = Animator::shared().start(
            Motion::springAnimation(reduce), value, target,
            [this, &value](double v) {
                value = v;
                update();
            },
            [&run] { run.reset(); });
    }

    std::string symbol_;
    std::optional<AreaBusy> busy_;
    double lit_ = 0;
    double litTarget_ = 0;
    double length_value_ = 0;
    double lengthTarget_ = 0;
    // Ids of the running animations; empty when the value is at rest.
    std::optional<std::uint64_t> light_;
    std::optional<std::uint64_t> length_;
    FlowDashes* dashes_;
};

QFont titleFont() {
    QFont font = qFont(Font::sectionLabel);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

AreaTile::AreaTile(const Face& face, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("areaTile"));
    setFocusPolicy(Qt::TabFocus);
    setFixedWidth(int(tileWidth));
    KitAccessible::describe(this, QAccessible::Button);
    box_ = new TileBox(this);
    // Starts from this face's number, so the setFace call at the end hands the bump an unchanged
    // one.
    bump_ = Bump::attach(box_, QVariant::fromValue<qlonglong>(face.bumps), 1.12);
    title_ = new InkText(face.title, titleFont(), Ink::secondary(), 2, this);
    title_->setObjectName(QStringLiteral("areaTile.title"));
    title_->setAlignment(Qt::AlignHCenter);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    face_ = face;
    // Comes last because setFace uses the box, the bump and the title without checking for them.
    setFace(face);
}

double AreaTile::busyBarWidth(double share) {
    if (share > 1) return barWidth;
    // Needs its own test because std::max, with the share as its first argument, would return the
    // NaN.
    if (std::isnan(share)) return barWidth / 8;
    return std::max(share, 0.125) * barWidth;
}

QString AreaTile::busyText(const std::optional<AreaBusy>& busy) {
    if (!busy) return {};
    if (busy->kind == AreaBusy::Kind::unknown) return qstr(Copy::Flow::working());
    // The bar stops at full width but the text doesn't: a share of 0.426 reads as 43 and one of
    // 1.5 as 150.
    const double percent = std::round(busy->share * 100);
    // A share past what a whole number holds says only that the area is working.
    if (!std::isfinite(percent) || percent < -9.2e18 || percent > 9.2e18) return qstr(Copy::Flow::working());
    return qstr(Copy::Flow::busy(static_cast<std::int64_t>(percent)));
}

QString AreaTile::accessibleValue(const std::optional<AreaBusy>& busy, std::optional<std::int64_t> count, const QString& countSpoken) {
    QStringList parts;
    const QString busyWords = busyText(busy);
    if (!busyWords.isEmpty()) parts << busyWords;
    // The same threshold as in setFace, so a count is spoken only when it is also shown.
    if (count && *count >= 1 && !countSpoken.isEmpty()) parts << countSpoken;
    return parts.join(QStringLiteral(", "));
}

// Positions 0 to 8 give Ctrl+1 to Ctrl+9, which works because Qt numbers the digit keys in order.
// Later positions get none.
std::optional<QKeySequence> AreaTile::shortcut(std::size_t position) {
    if (position > 8) return std::nullopt;
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + int(position)));
}

// The order matters: the count must exist before setSelected gives it its ink and before place
// measures it, and place needs the new title text.
void AreaTile::setFace(const Face& face) {
    face_ = face;
    title_->setText(face.title);
    const bool counted = face.count && *face.count >= 1;
    if (counted) {
        const QString digits = QString::number(*face.count);
        if (!count_) {
            count_ = new RollingNumber(double(*face.count), digits, qFont(Font::chip), this);
            count_->setObjectName(QStringLiteral("areaTile.count"));
            count_->setAttribute(Qt::WA_TransparentForMouseEvents);
            count_->show();
        } else {
            count_->setValue(double(*face.count), digits);
        }
    } else if (count_) {
        // Deleted right away, so that place lays out the title alone and setSelected finds no
        // count to colour.
        delete count_;
        count_ = nullptr;
    }
    bump_->setTrigger(QVariant::fromValue<qlonglong>(face.bumps));
    // The selection stays as it was; the call carries the new symbol, busy state and count ink to
    // the children.
    setSelected(selected_);
    place();
    describe();
}

void AreaTile::setSelected(bool selected) {
    selected_ = selected;
    // The cast holds because the constructor makes box_ a TileBox.
    static_cast<TileBox*>(box_)->present(face_.symbol, selected, face_.busy);
    const DynamicColor ink = selected ? Ink::primary() : Ink::secondary();
    title_->setInk(ink);
    if (count_) count_->setInk(ink);
    KitAccessible::setSelected(this, selected);
}

void AreaTile::describe() {
    setAccessibleName(face_.title);
    KitAccessible::setValue(this, accessibleValue(face_.busy, face_.count, face_.countSpoken));
}

// The visible box without its shadow room, in the tile's coordinates. It comes from constants
// alone, so it doesn't depend on layout having run.
QRectF AreaTile::boxFrame() const { return QRectF((tileWidth - boxWidth) / 2, padding, boxWidth, boxHeight); }

// Sets the children's geometry by hand; nothing else lays them out, so it must run after any
// change to the title or the count.
void AreaTile::place() {
    const QRectF box = boxFrame();
    box_->setGeometry(box.adjusted(-shadowRoom, -shadowRoom, shadowRoom, shadowRoom).toAlignedRect());
    const double top = box.bottom() + 3;
    const QFontMetricsF metrics(title_->font());
    if (count_) {
        const QSize number = count_->sizeHint();
        const double titleWidth = std::ceil(metrics.horizontalAdvance(face_.title));
        // Title, a gap of 3 and count share a row if they fit: widths of 30 and 10 need 43 points.
        beside_ = titleWidth + 3 + number.width() <= tileWidth;
        if (beside_) {
            // One row on the texts' baseline: the title at its natural width, then the count
            // (a rolling number sets its baseline half its cap height below its middle).
            const double left = (tileWidth - titleWidth - 3 - number.width()) / 2;
            const double titleBaseline = metrics.ascent();
            const double countBaseline = number.height() / 2.0 + QFontMetricsF(count_->font()).capHeight() / 2;
            // The deeper baseline sets the row. With baselines of 12 and 10, the title sits at top
            // and the count 2 points lower, so that both stand on one line.
            const double baseline = top + std::max(titleBaseline, countBaseline);
            title_->setGeometry(QRectF(left, baseline - titleBaseline, titleWidth, std::ceil(metrics.height())).toAlignedRect());
            count_->setGeometry(QRectF(left + titleWidth + 3, baseline - countBaseline, number.width(), number.height()).toAlignedRect());
        } else {
            // The title takes the full width and as many lines as it needs there, with the count
            // centred a point below.
            const int h = title_->heightForWidth(int(tileWidth));
            title_->setGeometry(0, int(top), int(tileWidth), h);
            count_->setGeometry(QRectF((tileWidth - number.width()) / 2, top + h + 1, number.width(), number.height()).toAlignedRect());
        }
    } else {
        beside_ = false;
        title_->setGeometry(0, int(top), int(tileWidth), title_->heightForWidth(int(tileWidth)));
    }
    // sizeHint is read from the geometry just set, so the parent layout has to ask for it again.
    updateGeometry();
}

QSize AreaTile::sizeHint() const {
    // QRect's bottom is the last row inside, one less than y plus height: a title at 60 with
    // height 14 has bottom 73 and ends at 74.
    double bottom = title_->geometry().bottom() + 1;
    if (count_) bottom = std::max(bottom, double(count_->geometry().bottom() + 1));
    return QSize(int(tileWidth), int(std::ceil(bottom + padding)));
}

// QAbstractButton leaves this method pure virtual, so it must be defined even though it paints
// nothing.
void AreaTile::paintEvent(QPaintEvent*) {
    // The box, the title and the count draw themselves.
}

void AreaTile::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // The shadow room reaches 8 points below the box but the title starts 3 below it, so the box
    // goes underneath to keep its shadow off the text.
    box_->lower();
}

} // namespace wendrix
