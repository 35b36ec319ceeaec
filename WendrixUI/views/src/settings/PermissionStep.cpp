/*
 * Guides the user through granting a system permission, with a badge, title and reason, a card of
 * two numbered instructions and notes, and a bar holding the status and the buttons. The
 * constructor builds all the parts once. What changes afterwards follows granted_: setGranted()
 * stores it, and follow() asks face() for the matching look and applies it to the status, the
 * second note, the buttons and the Return keys. The badge, numbers and divider read their colours
 * from the view environment each time they paint.
 */
#include "wendrix/views/settings/PermissionStep.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PathCrumbs.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/motion/PulseDot.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace wendrix {

namespace {

using platform::qt::qstr;

// The accent disc at the top, with the step's symbol on it; only painted, so assistive
// technologies pass it by.
class Badge : public QWidget {
public:
    Badge(std::string symbol, QWidget* parent) : QWidget(parent), symbol_(std::move(symbol)) {
        setObjectName(QStringLiteral("permissionStep.badge"));
        // Room for the shadow below the disc.
        setFixedSize(int(PermissionStep::badgeSize) + 16, int(PermissionStep::badgeSize) + 12);
    }

    // The widget is 16 wider and 12 taller than the disc, so for a whole-number badge size the
    // disc has 8 points free on either side, 2 above and 10 below, where the shadow falls.
    QRectF disc() const { return QRectF((width() - PermissionStep::badgeSize) / 2, 2, PermissionStep::badgeSize, PermissionStep::badgeSize); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance look = ViewEnvironment::appearance(this);
        const Accent accent = ViewEnvironment::accent(this);
        QPainterPath circle;
        circle.addEllipse(disc());
        // Painted from back to front: the shadow, the gradient disc over it, then the rim and the
        // symbol. In another order the disc would cover them.
        Painting::drawShadow(painter, circle, qColor(accent.top.in(look).withOpacity(0.35)), 8, QPointF(0, 2));
        Painting::fillGradient(painter, circle, accent.gradient(), look);
        Painting::strokeInside(painter, disc(), PermissionStep::badgeSize / 2, qColor(Color{1, 1, 1, 0.3}), 1);
        const double side = 26;
        const QRectF box(disc().center().x() - side / 2, disc().center().y() - side / 2, side, side);
        SymbolPainter::paint(painter, symbol_, box, qColor(Ink::onAccent(), look), FontWeight::semibold);
    }

private:
    std::string symbol_;
};

// A divider line in the hairline colour.
class StepHairline : public QWidget {
public:
    explicit StepHairline(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), qColor(Surface::hairline(), ViewEnvironment::appearance(this)));
    }
};

// The step's number on a soft accent disc, 16 points square.
class StepNumber : public QWidget {
public:
    StepNumber(int number, QWidget* parent) : QWidget(parent), number_(number) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance look = ViewEnvironment::appearance(this);
        const Accent accent = ViewEnvironment::accent(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(qColor(accent.top.in(look).withOpacity(0.16)));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(qColor(accent.ink, look));
        painter.setFont(qFont(Font::chip));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
};

// One numbered instruction.
QWidget* stepRow(int number, const QString& instruction, int below, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("permissionStep.step%1").arg(number));
    auto* line = new QHBoxLayout(row);
    // The bottom inset is the caller's, as what follows differs: step 1 passes 0 because step 2
    // brings its own 12 above, and step 2 passes 6 before the notes, which have none above.
    line->setContentsMargins(16, 12, 16, below);
    line->setSpacing(10);
    // The number sits centred on the instruction's first line.
    const double firstLine = QFontMetricsF(qFont(Font::bodyText)).height();
    auto* numberColumn = new QVBoxLayout();
    // 16 is the height of the number's disc. A 20 point line gives (20 - 16) / 2 = 2 above it; a
    // 14 point line would give -1, which the max turns into 0.
    numberColumn->setContentsMargins(0, std::max(0, int((firstLine - 16) / 2)), 0, 0);
    numberColumn->addWidget(new StepNumber(number, row));
    numberColumn->addStretch(1);
    line->addLayout(numberColumn);
    auto* words = new InkText(instruction, qFont(Font::bodyText), Ink::primary(), 0, row);
    words->setObjectName(QStringLiteral("permissionStep.step%1.text").arg(number));
    line->addWidget(words, 1);
    return row;
}

// A quiet note lined up with the instructions' text.
InkText* noteRow(const QString& note, const QString& name, QWidget* parent, QVBoxLayout* column) {
    auto* holder = new QWidget(parent);
    auto* line = new QHBoxLayout(holder);
    // The step row's leading inset, the number and the gap after it.
    line->setContentsMargins(16 + 16 + 10, 0, 16, 12);
    auto* words = new InkText(note, qFont(Font::detail), Ink::tertiary(), 0, holder);
    words->setObjectName(name);
    line->addWidget(words);
    column->addWidget(holder);
    // The text is returned rather than its holder. follow() finds the holder through
    // parentWidget(), so the text has to stay its direct child.
    return words;
}

// "Turned on" with a check, or "Waiting for the switch" with a pulsing dot; read as one element.
class Status : public QWidget {
public:
    // Both texts and both marks exist from the start, and show() only switches which pair is
    // visible. check_ is a bare widget, painted through eventFilter().
    explicit Status(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("permissionStep.status"));
        KitAccessible::describe(this, QAccessible::StaticText);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        check_ = new QWidget(this);
        check_->setObjectName(QStringLiteral("permissionStep.status.check"));
        check_->setFixedSize(15, 15);
        check_->installEventFilter(this);
        dot_ = new PulseDot(8, this);
        dot_->setObjectName(QStringLiteral("permissionStep.status.dot"));
        // Each state has its own look: a row title when on, body text while waiting.
        on_ = new InkText(qstr(Copy::Permission::granted()), qFont(Font::rowTitle), Ink::primary(), 1, this);
        waiting_ = new InkText(qstr(Copy::Permission::waiting()), qFont(Font::bodyText), Ink::secondary(), 1, this);
        on_->setObjectName(QStringLiteral("permissionStep.status.on"));
        waiting_->setObjectName(QStringLiteral("permissionStep.status.waiting"));
        // The status is never cut short: the space beside it gives way first.
        for (InkText* line : {on_, waiting_}) line->setMinimumWidth(line->sizeHint().width());
        row->addWidget(check_, 0, Qt::AlignVCenter);
        row->addWidget(dot_, 0, Qt::AlignVCenter);
        row->addWidget(on_, 0, Qt::AlignVCenter);
        row->addWidget(waiting_, 0, Qt::AlignVCenter);
        fade_ = new QGraphicsOpacityEffect(this);
        fade_->setOpacity(1);
        // While enabled, an opacity effect has the widget drawn into a pixmap first, so it is on
        // only during a fade.
        fade_->setEnabled(false);
        setGraphicsEffect(fade_);
    }
    // The animation's callbacks hold this and the animator is shared, so a run still going must be
    // stopped before the status is gone.
    ~Status() override {
        if (run_) Animator::shared().stop(*run_);
    }

    // Switches the visible pair and, when asked, fades the new one in from 0 to 1. Without
    // animation, or offscreen, it returns with the effect off, so the status is at full strength
    // at once. The name hides QWidget::show() for a Status pointer.
    void show(bool granted, bool animated) {
        check_->setVisible(granted);
        dot_->setVisible(!granted);
        on_->setVisible(granted);
        waiting_->setVisible(!granted);
        const QString words = (granted ? on_ : waiting_)->text();
        setAccessibleName(words);
        // A second change may come while a fade is running. Stopping it first keeps two runs from
        // setting the same opacity, and switching the effect off undoes a half-finished fade.
        if (run_) Animator::shared().stop(*run_);
        run_.reset();
        fade_->setEnabled(false);
        if (!animated || ViewEnvironment::offscreen(this)) return;
        fade_->setEnabled(true);
        fade_->setOpacity(0);
        // The end callback clears run_, so neither a later show() nor the destructor stops a run
        // that is already over.
        run_ = Animator::shared().start(
            Motion::springAnimation(ViewEnvironment::reduceMotion(this)), 0, 1, [this](double v) { fade_->setOpacity(v); },
            [this] {
                run_.reset();
                fade_->setEnabled(false);
            });
    }

protected:
    // Paints the check mark on behalf of the bare widget. Returning true ends that paint event
    // here; other events go on to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == check_ && event->type() == QEvent::Paint) {
            QPainter painter(check_);
            const Appearance look = ViewEnvironment::appearance(this);
            SymbolPainter::paint(painter, "checkmark.circle.fill", QRectF(check_->rect()), qColor(ViewEnvironment::accent(this).ink, look),
                                 FontWeight::semibold);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget* check_;
    PulseDot* dot_;
    InkText* on_;
    InkText* waiting_;
    QGraphicsOpacityEffect* fade_;
    std::optional<Animator::Id> run_;
};

} // namespace

// Works out the look from its arguments alone, without touching a widget. With hasReopen and
// returnOpens both true, granted = false gives the second note, the reopen button, a prominent
// open button and working Return keys; granted = true turns all four off.
PermissionStep::Face PermissionStep::face(const Permission& permission, const Product& product, bool granted, bool hasReopen,
                                          bool returnOpens) {
    Face face;
    if (!granted) {
        face.secondNote = permission == Permission::screenRecording() ? Copy::Permission::stuck(product) : Copy::Permission::stuckAddAgain(product);
    }
    face.showsReopen = hasReopen && !granted;
    face.openProminent = !granted;
    face.returnOpens = returnOpens && !granted;
    return face;
}

// reopen is optional on two levels: no value means no reopen button at all, while a value holding
// an empty function gives a button that does nothing. hasReopen_ is read up here, before the body
// moves the function out.
PermissionStep::PermissionStep(Permission permission, Product product, const QString& title, const QString& why, std::string symbol,
                               bool granted, std::optional<std::function<void()>> reopen, bool returnOpens, std::function<void()> open,
                               QWidget* parent)
    : QWidget(parent), permission_(std::move(permission)), product_(std::move(product)), granted_(granted), hasReopen_(reopen.has_value()),
      returnOpens_(returnOpens) {
    setObjectName(QStringLiteral("permissionStep"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(new Badge(std::move(symbol), this), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* heading = new InkText(title, qFont(Font::pageTitle), Ink::primary(), 0, this);
    heading->setObjectName(QStringLiteral("permissionStep.title"));
    heading->setAlignment(Qt::AlignHCenter);
    KitAccessible::describe(heading, QAccessible::Heading);
    column->addWidget(heading);
    column->addSpacing(8);
    auto* reason = new InkText(why, qFont(Font::bodyText), Ink::secondary(), 0, this);
    reason->setObjectName(QStringLiteral("permissionStep.why"));
    reason->setAlignment(Qt::AlignHCenter);
    reason->setMaximumWidth(int(reasonWidth));
    column->addWidget(reason, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    auto* card = new GlassCard(cardRadius, this);
    card->setObjectName(QStringLiteral("permissionStep.card"));
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    auto* crumbsHolder = new QWidget(card);
    auto* crumbsLine = new QHBoxLayout(crumbsHolder);
    crumbsLine->setContentsMargins(16, 12, 16, 12);
    crumbs_ = new PathCrumbs(permission_.pane, crumbsHolder);
    crumbsLine->addWidget(crumbs_);
    crumbsLine->addStretch(1);
    inside->addWidget(crumbsHolder);
    inside->addWidget(new StepHairline(card));
    inside->addWidget(stepRow(1, qstr(Copy::Permission::goTo(permission_)), 0, card));
    inside->addWidget(stepRow(2, qstr(Copy::Permission::turnOn(product_)), 6, card));
    noteRow(qstr(Copy::Permission::notListed(product_)), QStringLiteral("permissionStep.note"), card, inside);
    secondNote_ = noteRow(QString(), QStringLiteral("permissionStep.secondNote"), card, inside);
    column->addWidget(card);
    column->addSpacing(16);

    auto* bar = new QHBoxLayout();
    bar->setSpacing(12);
    status_ = new Status(this);
    bar->addWidget(status_, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    if (reopen) {
        reopen_ = new PillButton(qstr(Copy::Permission::quitReopen()), false, true, this);
        reopen_->setObjectName(QStringLiteral("permissionStep.reopen"));
        connect(reopen_, &QAbstractButton::clicked, this, [run = std::move(*reopen)] {
            if (run) run();
        });
        bar->addWidget(reopen_, 0, Qt::AlignVCenter);
    }
    open_ = new PillButton(qstr(Copy::Permission::open()), true, true, this);
    open_->setObjectName(QStringLiteral("permissionStep.open"));
    connect(open_, &QAbstractButton::clicked, this, [run = std::move(open)] {
        if (run) run();
    });
    bar->addWidget(open_, 0, Qt::AlignVCenter);
    column->addLayout(bar);

    // Return (and the keypad's Enter) press the open button while the face says so.
    returnKey_ = new QShortcut(QKeySequence(Qt::Key_Return), this);
    enterKey_ = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    for (QShortcut* key : {returnKey_, enterKey_}) {
        key->setContext(Qt::WindowShortcut);
        // click() takes the same path as a press of the mouse, so the action is kept in one place,
        // and a disabled button ignores the keys as well.
        connect(key, &QShortcut::activated, open_, [this] { open_->click(); });
    }
    // Applies the first state without a fade. follow() uses the status, the second note, the open
    // button and both shortcuts, so it has to come after they are all made.
    follow(false);
}

PermissionStep::~PermissionStep() = default;

// Only a real change gets through, so repeated calls with the same value do not start the fade
// again.
void PermissionStep::setGranted(bool granted) {
    if (granted_ == granted) return;
    granted_ = granted;
    follow(true);
}

void PermissionStep::follow(bool animated) {
    const Face now = face(permission_, product_, granted_, hasReopen_, returnOpens_);
    // The constructor sets status_ to a Status, which makes the cast valid; that type is local to
    // the unnamed namespace above.
    static_cast<Status*>(status_)->show(granted_, animated);
    if (now.secondNote) secondNote_->setText(qstr(*now.secondNote));
    // Hiding the holder takes its bottom inset of 12 away too; hiding the text alone would leave
    // that gap in the card.
    secondNote_->parentWidget()->setVisible(now.secondNote.has_value());
    if (reopen_) reopen_->setVisible(now.showsReopen);
    open_->setProminent(now.openProminent);
    // A disabled shortcut leaves Return and Enter to whatever has the focus.
    returnKey_->setEnabled(now.returnOpens);
    enterKey_->setEnabled(now.returnOpens);
}

} // namespace wendrix
