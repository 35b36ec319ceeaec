#include "fenro/app/shell/OnboardingView.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/glyphs/AppGlyph.h"
#include "fenro/app/glyphs/FenroIcon.h"
#include "wendrix/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/Permission.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/system/PermissionMonitor.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/motion/Animation.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/motion/MotionEffect.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/settings/PermissionStep.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/controls/StepDots.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/windows/WindowPadding.h"
#include "platform/qt/QtText.h"
#include "fenro/app/controls/TakenKeysLines.h"
#include "fenro/settings/ManagerKeys.h"
#include "wendrix/views/paint/Painting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace fenro {

namespace {

using platform::qt::qstr;

// A window manager as the guide names it: its short name, or a plain word when it gives none.
std::string managerName(const std::string& name) {
    const std::string_view shown = ManagerKeys::shortName(name);
    return shown.empty() ? Words::welcomeUnnamedManager() : std::string(shown);
}

// The pages' inset from the window's sides.
constexpr int pageInset = 44;

// A centred, wrapping lead at most `maxWidth` wide.
wendrix::InkText* lead(const QString& s, QWidget* parent, int maxWidth = 420) {
    auto* t = new wendrix::InkText(s, wendrix::qFont(wendrix::Font::bodyText), wendrix::Ink::secondary(), 0, parent);
    t->setAlignment(Qt::AlignHCenter);
    t->setMaximumWidth(maxWidth);
    return t;
}

wendrix::InkText* title(const QString& s, QWidget* parent) {
    auto* t = new wendrix::InkText(s, wendrix::qFont(wendrix::Font::pageTitle), wendrix::Ink::primary(), 0, parent);
    t->setAlignment(Qt::AlignHCenter);
    t->setAccessibleDescription(QStringLiteral("heading"));
    return t;
}

// A symbol in a fixed frame, in the accent's ink or tertiary ink.
class SymbolMark : public QWidget {
public:
    SymbolMark(std::string symbol, bool lit, double size, QSize frame, QWidget* parent)
        : QWidget(parent), symbol_(std::move(symbol)), lit_(lit), size_(size) {
        setFixedSize(frame);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const QColor ink = lit_ ? wendrix::qColor(wendrix::ViewEnvironment::accent(this).ink, look)
                                : wendrix::qColor(wendrix::Ink::tertiary(), look);
        const QRectF box((width() - size_) / 2, (height() - size_) / 2, size_, size_);
        wendrix::SymbolPainter::paint(p, symbol_, box, ink, wendrix::FontWeight::semibold);
    }

private:
    std::string symbol_;
    bool lit_;
    double size_;
};

// One line of the welcome card: a symbol and a wrapping text, lit or quiet.
QWidget* line(const std::string& symbol, const QString& s, bool lit, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    h->addWidget(new SymbolMark(symbol, lit, 12, QSize(16, 16), row), 0, Qt::AlignTop);
    h->addWidget(new wendrix::InkText(s, wendrix::qFont(wendrix::Font::bodyText),
                                      lit ? wendrix::Ink::primary() : wendrix::Ink::secondary(), 0, row),
                 1);
    return row;
}

// The decorative fan over the welcome title: a soft accent glow behind two quiet glyphs tilted
// apart and the application's icon (else a lit glyph) in front.
class GlyphFan : public QWidget {
public:
    explicit GlyphFan(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("onboarding.fan"));
        wendrix::KitAccessible::hide(this);
        setFixedHeight(110);
        setMinimumWidth(300);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const auto accent = wendrix::ViewEnvironment::accent(this);
        const QPointF c = QRectF(rect()).center();
        QColor top = wendrix::qColor(accent.top, look);
        QRadialGradient glow(c, 130, c);
        QColor inner = top;
        inner.setAlphaF(top.alphaF() * 0.3f);
        glow.setColorAt(4.0 / 130, inner);
        glow.setColorAt(1, Qt::transparent);
        p.fillRect(QRectF(c.x() - 150, c.y() - 100, 300, 200), glow);
        const auto tilted = [&](Command command, double dx, double angle) {
            p.save();
            p.translate(c.x() + dx, c.y() + 10);
            p.rotate(angle);
            p.setOpacity(0.85);
            LayoutGlyph::paint(p, QRectF(-48, -32, 96, 64), LayoutGlyph::Face{command, false, std::nullopt}, accent, look);
            p.restore();
        };
        tilted(Command::leftHalf, -86, -10);
        tilted(Command::rightTwoThirds, 86, 10);
        // In front, the application's own icon where the program carries it.
        if (FenroIcon::available()) {
            AppGlyph::paint(p, QRectF(c.x() - 44, c.y() - 44, 88, 88), accent, look);
            return;
        }
        LayoutGlyph::paint(p, QRectF(c.x() - 60, c.y() - 40, 120, 80), LayoutGlyph::Face{Command::leftTwoThirds, true, std::nullopt},
                           accent, look);
    }
};

QWidget* card(QWidget* parent, QMargins margins, QBoxLayout*& column, int spacing) {
    auto* c = new wendrix::GlassCard(14, parent);
    column = new QVBoxLayout(c);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    return c;
}

// The welcome page's content, into `page`'s empty column.
void fillWelcome(QWidget* page, QVBoxLayout* v, const std::optional<std::string>& manager, const wendrix::Product& product) {
    v->addStretch(1);
    v->addWidget(new GlyphFan(page));
    v->addSpacing(26);
    auto* t = title(qstr(Words::welcomeTitle()), page);
    t->setObjectName(QStringLiteral("onboarding.welcome.title"));
    v->addWidget(t);
    v->addSpacing(10);
    v->addWidget(lead(qstr(Words::welcomeLead()), page), 0, Qt::AlignHCenter);
    v->addSpacing(24);
    QBoxLayout* column = nullptr;
    auto* c = card(page, QMargins(16, 16, 16, 16), column, 8);
    c->setObjectName(QStringLiteral("onboarding.welcome.card"));
    auto* label = new wendrix::SectionLabel(OnboardingView::welcomeTitle(manager), c);
    label->setObjectName(QStringLiteral("onboarding.welcome.managerTitle"));
    column->addWidget(label);
    auto* does = line("macwindow", OnboardingView::welcomeManager(manager, product), false, c);
    does->setObjectName(QStringLiteral("onboarding.welcome.manager"));
    column->addWidget(does);
    column->addWidget(line("plus.circle.fill", qstr(Words::welcomeAdds(product.name)), true, c));
    v->addWidget(c);
    v->addStretch(1);
}

// One line of the desktop check: a mark (a tick when met, a warning sign when not), a title and
// a wrapping detail.
QWidget* checkRow(const QString& name, bool met, const QString& heading, const QString& detail, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto* mark = new SymbolMark(met ? "checkmark.circle.fill" : "exclamationmark.triangle.fill", true, 15, QSize(18, 18), row);
    mark->setObjectName(name + (met ? QStringLiteral(".met") : QStringLiteral(".missing")));
    h->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(3);
    texts->addWidget(new wendrix::InkText(heading, wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 0, row));
    auto* said = new wendrix::InkText(detail, wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0, row);
    said->setObjectName(name + QStringLiteral(".detail"));
    texts->addWidget(said);
    h->addLayout(texts, 1);
    return row;
}

// The accent disc over the access page, with the check's symbol on it; only painted.
class AccentBadge : public QWidget {
public:
    static constexpr double side = 60;
    AccentBadge(std::string symbol, QWidget* parent) : QWidget(parent), symbol_(std::move(symbol)) {
        wendrix::KitAccessible::hide(this);
        // Room for the shadow below the disc.
        setFixedSize(int(side) + 16, int(side) + 12);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const auto accent = wendrix::ViewEnvironment::accent(this);
        const QRectF disc((width() - side) / 2, 2, side, side);
        QPainterPath circle;
        circle.addEllipse(disc);
        wendrix::Painting::drawShadow(p, circle, wendrix::qColor(accent.top.in(look).withOpacity(0.35)), 8, QPointF(0, 2));
        wendrix::Painting::fillGradient(p, circle, accent.gradient(), look);
        wendrix::Painting::strokeInside(p, disc, side / 2, wendrix::qColor(wendrix::Color{1, 1, 1, 0.3}), 1);
        const double mark = 26;
        wendrix::SymbolPainter::paint(p, symbol_, QRectF(disc.center().x() - mark / 2, disc.center().y() - mark / 2, mark, mark),
                                      wendrix::qColor(wendrix::Ink::onAccent(), look), wendrix::FontWeight::semibold);
    }

private:
    std::string symbol_;
};

// The keyboard mark of the shortcut sheet's row: the symbol on a small framed fill.
class KeyboardMark : public QWidget {
public:
    explicit KeyboardMark(QWidget* parent) : QWidget(parent) { setFixedSize(30, 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const QRectF box(rect());
        QPainterPath path;
        path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.fillPath(path, wendrix::qColor(wendrix::Surface::fill(), look));
        p.setPen(QPen(wendrix::qColor(wendrix::Surface::stroke(), look), 1));
        p.drawPath(path);
        wendrix::SymbolPainter::paint(p, "keyboard", QRectF(9.5, 4.5, 11, 11),
                                      wendrix::qColor(wendrix::ViewEnvironment::accent(this).ink, look),
                                      wendrix::FontWeight::semibold);
    }
};

// A picture of the page being left, drawn at an opacity; it lets the mouse through.
class PagePicture : public QWidget {
public:
    PagePicture(QPixmap picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {
        setObjectName(QStringLiteral("onboarding.leaving"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpacity(double opacity) {
        opacity_ = opacity;
        update();
    }
    double opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(opacity_);
        p.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
    double opacity_ = 1;
};

} // namespace

wendrix::Onboarding OnboardingView::startFlow(int startStep) {
    wendrix::Onboarding flow(steps);
    for (int i = 0; i < std::min(startStep, readyStep); ++i) flow.advance();
    return flow;
}

OnboardingView::Buttons OnboardingView::buttons(int step, bool granted) {
    Buttons b;
    b.back = step > welcomeStep;
    if (step != accessStep || granted) {
        b.primary = qstr(step == readyStep ? Words::onboardingDone() : Words::onboardingNext());
    } else {
        b.primary = qstr(Words::onboardingNotNow());
        b.prominent = false;
        b.returnKey = false;
    }
    return b;
}

QString OnboardingView::accessTitle(const wendrix::Product& product) { return qstr(Words::accessStepTitle(product.name)); }

QString OnboardingView::accessWhy(bool again, const wendrix::Product& product) {
    const auto why = Words::accessWhy(product.name);
    if (!again) return qstr(why);
    return qstr(Words::accessAgain() + " " + why);
}

QString OnboardingView::welcomeTitle(const std::optional<std::string>& manager) {
    if (!manager) return qstr(Words::welcomeNoManagerTitle());
    return qstr(Words::welcomeMacOSTitle(managerName(*manager)));
}

QString OnboardingView::welcomeManager(const std::optional<std::string>& manager, const wendrix::Product& product) {
    if (!manager) return qstr(Words::welcomeNoManager(product.name));
    return qstr(Words::welcomeMacOS(managerName(*manager)));
}

QString OnboardingView::checkManager(bool granted, const std::optional<std::string>& manager, const wendrix::Product& product) {
    if (manager && granted) return qstr(Words::accessCheckMet(managerName(*manager)));
    const std::string missing = manager ? Words::accessCheckNoMoves(managerName(*manager)) : Words::accessCheckNone();
    return qstr(missing + " " + Words::accessCheckWorks(product.name));
}

QString OnboardingView::checkKeys(const TakenKeys& taken, const wendrix::Product& product, platform::KeyLabels& keys) {
    if (taken.empty()) return qstr(Words::accessCheckKeysFree(product.name));
    return TakenKeysLines::text(taken, product.name, &keys);
}

QString OnboardingView::readyLead(bool granted, const std::optional<wendrix::Shortcut>& leftHalf, const TakenKeys& taken,
                                  platform::KeyLabels& keys) {
    if (!granted) return qstr(Words::readyLeadNoAccess());
    if (leftHalf)
        if (const TakenKeys::Share* holder = taken.holderOf(*leftHalf))
            return qstr(Words::readyLeadHeld(TakenKeysLines::holder(*holder)));
    const QString shortcut = leftHalf ? KeyCaps::text(*leftHalf, keys) : QString();
    return qstr(Words::readyLead(shortcut.toStdString()));
}

QString OnboardingView::readyNote(const TakenKeys& taken, const wendrix::Product& product, platform::KeyLabels& keys) {
    if (taken.empty()) return qstr(Words::onboardingEveryShortcut());
    return TakenKeysLines::text(taken, product.name, &keys);
}

OnboardingView::OnboardingView(Inputs inputs, int startStep, std::function<void(bool)> finish, platform::MainQueue& queue,
                               platform::KeyLabels& keys, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), flow_(startFlow(std::max(startStep, 0))), finish_(std::move(finish)),
      queue_(queue), keys_(keys) {
    setObjectName(QStringLiteral("onboarding"));
    setFixedSize(width, height);
    auto* backdrop = new wendrix::Backdrop(this);
    backdrop->setGeometry(rect());
    auto* v = new QVBoxLayout(backdrop);
    v->setContentsMargins(0, 26, 0, 0);
    v->setSpacing(0);
    dots_ = new wendrix::StepDots(steps, step(), backdrop);
    dots_->setObjectName(QStringLiteral("onboarding.dots"));
    v->addWidget(dots_, 0, Qt::AlignHCenter);

    auto* inset = new QWidget(backdrop);
    auto* insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(pageInset, 0, pageInset, 0);
    auto* pageArea = new QWidget(inset);
    pageArea_ = pageArea;
    insetLayout->addWidget(pageArea);
    pages_ = new QStackedLayout(pageArea);
    welcomeHolder_ = new QWidget(pageArea);
    welcomeHolder_->setObjectName(QStringLiteral("onboarding.welcome"));
    new QVBoxLayout(welcomeHolder_);
    welcomeHolder_->layout()->setContentsMargins(0, 0, 0, 0);
    pages_->addWidget(welcomeHolder_);
    // The access page scrolls when the check is taller than the page: what is missing and what
    // the keys need can be long.
    auto* accessScroll = new QScrollArea(pageArea);
    accessScroll->setObjectName(QStringLiteral("onboarding.accessScroll"));
    accessScroll->setFrameShape(QFrame::NoFrame);
    accessScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    accessScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    accessScroll->setWidgetResizable(true);
    accessScroll->setAutoFillBackground(false);
    accessScroll->viewport()->setAutoFillBackground(false);
    accessHolder_ = new QWidget;
    accessHolder_->setObjectName(QStringLiteral("onboarding.access"));
    new QVBoxLayout(accessHolder_);
    accessHolder_->layout()->setContentsMargins(0, 0, 0, 0);
    accessScroll->setWidget(accessHolder_);
    accessHolder_->setAutoFillBackground(false);
    pages_->addWidget(accessScroll);
    readyHolder_ = new QWidget(pageArea);
    readyHolder_->setObjectName(QStringLiteral("onboarding.ready"));
    new QVBoxLayout(readyHolder_);
    readyHolder_->layout()->setContentsMargins(0, 0, 0, 0);
    pages_->addWidget(readyHolder_);
    v->addWidget(inset, 1);

    auto* row = new QWidget(backdrop);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    back_ = new wendrix::PillButton(qstr(Words::onboardingBack()), false, true, row);
    back_->setObjectName(QStringLiteral("onboarding.back"));
    connect(back_, &QAbstractButton::clicked, this, [this] { back(); });
    h->addWidget(back_);
    h->addStretch(1);
    primary_ = new wendrix::PillButton(QString(), true, true, row);
    primary_->setObjectName(QStringLiteral("onboarding.primary"));
    connect(primary_, &QAbstractButton::clicked, this, [this] { advance(); });
    h->addWidget(primary_);
    v->addWidget(new wendrix::WindowPadding(row, false, 28, backdrop));

    // Escape goes back; Return presses the primary button when it is the default action. They are
    // switched off where they have no effect: on the access page while the check is not met,
    // Return does not skip it.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape_, &QShortcut::activated, this, [this] {
        if (buttons(step(), inputs_.granted).back) back();
    });
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        returnKeys_.push_back(enter);
        connect(enter, &QShortcut::activated, this, [this] {
            if (buttons(step(), inputs_.granted).returnKey) advance();
        });
    }

    rebuildWelcome();
    rebuildAccess();
    rebuildReady();
    showStep();
}

OnboardingView::~OnboardingView() {
    if (pending_) queue_.cancel(*pending_);
    if (turnRun_) wendrix::Animator::shared().stop(*turnRun_);
}

OnboardingView::Turn OnboardingView::turnAt(double progress, bool reduceMotion) {
    const double p = std::clamp(progress, 0.0, 1.0);
    return Turn{p, reduceMotion ? 0 : slide * (1 - p), 1 - p};
}

OnboardingView* OnboardingView::forModel(FenroModel& model, int startStep, std::function<void(bool)> finish,
                                         platform::MainQueue& queue, platform::KeyLabels& keys, QWidget* parent) {
    auto& monitor = model.permission();
    Inputs inputs{model.context().product(), model.settings(), monitor.granted(), model.accessAgain(), model.windowManager(),
                  model.takenKeys()};
    auto* view = new OnboardingView(std::move(inputs), startStep, std::move(finish), queue, keys, parent);
    view->watch_ = monitor.onGranted([view](bool granted) { view->setGranted(granted); });
    connect(&model, &FenroModel::accessAgainChanged, view, [view](bool again) { view->setAccessAgain(again); });
    connect(&model, &FenroModel::settingsChanged, view, [view, &model] { view->setSettings(model.settings()); });
    connect(&model, &FenroModel::windowManagerChanged, view, [view, &model] { view->setManager(model.windowManager()); });
    connect(&model, &FenroModel::takenKeysChanged, view, [view, &model] { view->setTakenKeys(model.takenKeys()); });
    return view;
}

void OnboardingView::setGranted(bool granted) {
    if (granted == inputs_.granted) return;
    inputs_.granted = granted;
    if (granted && step() == accessStep) autoAdvanceLater();
    refreshButtons();
    rebuildAccess();
    rebuildReady();
}

void OnboardingView::setAccessAgain(bool again) {
    if (again == inputs_.accessAgain) return;
    inputs_.accessAgain = again;
    rebuildAccess();
}

void OnboardingView::setSettings(const FenroSettings& settings) {
    inputs_.settings = settings;
    rebuildReady();
}

void OnboardingView::setManager(const std::optional<std::string>& manager) {
    if (manager == inputs_.manager) return;
    inputs_.manager = manager;
    rebuildWelcome();
    rebuildAccess();
}

void OnboardingView::setTakenKeys(const TakenKeys& taken) {
    if (taken == inputs_.taken) return;
    inputs_.taken = taken;
    rebuildAccess();
    rebuildReady();
}

bool OnboardingView::event(QEvent* event) {
    if (event->type() == QEvent::KeyboardLayoutChange) {
        rebuildAccess();
        rebuildReady();
    }
    return QWidget::event(event);
}

void OnboardingView::autoAdvanceLater() {
    if (pending_) queue_.cancel(*pending_);
    pending_ = queue_.after(autoAdvanceDelay, [this] {
        pending_.reset();
        if (step() == accessStep) advance();
    });
}

void OnboardingView::advance() {
    if (flow_.advance() == wendrix::Onboarding::Outcome::finished) {
        if (finish_) finish_(openAtLogin_);
        return;
    }
    showStep();
}

void OnboardingView::back() {
    flow_.back();
    showStep();
}

void OnboardingView::showStep() {
    const int from = shownPage_;
    shownPage_ = step();
    if (from >= 0 && from != shownPage_) turnPage(from);
    else pages_->setCurrentIndex(shownPage_);
    dots_->setCurrent(step());
    refreshButtons();
}

void OnboardingView::turnPage(int from) {
    endTurn();
    QWidget* old = pages_->widget(from);
    const bool still = wendrix::ViewEnvironment::offscreen(this);
    QPixmap picture;
    if (!still && old && isVisible()) picture = old->grab();
    pages_->setCurrentIndex(shownPage_);
    if (still || picture.isNull()) return;

    // The old page goes as a picture over the new one, fading out.
    leaving_ = new PagePicture(picture, pageArea_);
    leaving_->setGeometry(old->geometry());
    leaving_->show();
    leaving_->raise();
    QWidget* page = pages_->currentWidget();
    auto* effect = new wendrix::MotionEffect(page);
    page->setGraphicsEffect(effect);
    const bool reduce = wendrix::ViewEnvironment::reduceMotion(this);
    auto apply = [this, effect, reduce](double progress) {
        const Turn t = turnAt(progress, reduce);
        effect->setOpacity(t.opacity);
        effect->setTranslation(QPointF(t.offset, 0));
        if (auto* picture = static_cast<PagePicture*>(leaving_)) picture->setOpacity(t.oldOpacity);
    };
    apply(0);
    const auto timing = wendrix::Animation::of(wendrix::MotionSpec::Timing{turnDuration, wendrix::MotionSpec::Curve::easeInOut()});
    turnRun_ = wendrix::Animator::shared().start(*timing, 0, 1, apply, [this] {
        turnRun_.reset();
        endTurn();
    });
}

void OnboardingView::endTurn() {
    if (turnRun_) wendrix::Animator::shared().stop(*turnRun_);
    turnRun_.reset();
    delete leaving_;
    leaving_ = nullptr;
    for (int i = 0; i < pages_->count(); ++i)
        if (QWidget* page = pages_->widget(i); page && page->graphicsEffect()) page->setGraphicsEffect(nullptr);
}

void OnboardingView::refreshButtons() {
    const auto b = buttons(step(), inputs_.granted);
    back_->setVisible(b.back);
    primary_->setText(b.primary);
    primary_->setProminent(b.prominent);
    escape_->setEnabled(b.back);
    for (auto* key : returnKeys_) key->setEnabled(b.returnKey);
}

void OnboardingView::rebuildWelcome() {
    auto* v = static_cast<QVBoxLayout*>(welcomeHolder_->layout());
    while (auto* item = v->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    v->setSpacing(0);
    fillWelcome(welcomeHolder_, v, inputs_.manager, inputs_.product);
}

void OnboardingView::rebuildAccess() {
    auto* layout = accessHolder_->layout();
    while (auto* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* page = new QWidget(accessHolder_);
    page->setObjectName(QStringLiteral("onboarding.check"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addStretch(1);
    v->addWidget(new AccentBadge("rectangle.split.2x1.fill", page), 0, Qt::AlignHCenter);
    v->addSpacing(16);
    auto* t = title(accessTitle(inputs_.product), page);
    t->setObjectName(QStringLiteral("onboarding.check.title"));
    v->addWidget(t);
    v->addSpacing(8);
    auto* why = lead(accessWhy(inputs_.accessAgain, inputs_.product), page);
    why->setObjectName(QStringLiteral("onboarding.check.why"));
    v->addWidget(why, 0, Qt::AlignHCenter);
    v->addSpacing(24);

    // The desktop check, followed live: the window manager, then (once it moves windows) the keys.
    QBoxLayout* column = nullptr;
    auto* checks = card(page, QMargins(16, 14, 16, 14), column, 12);
    column->addWidget(checkRow(QStringLiteral("onboarding.check.manager"), inputs_.granted, qstr(Words::accessCheckManager()),
                               checkManager(inputs_.granted, inputs_.manager, inputs_.product), checks));
    if (inputs_.granted)
        column->addWidget(checkRow(QStringLiteral("onboarding.check.keys"), inputs_.taken.empty(), qstr(Words::accessCheckKeys()),
                                   checkKeys(inputs_.taken, inputs_.product, keys_), checks));
    v->addWidget(checks);
    v->addStretch(1);
    layout->addWidget(page);
    // Never squeezed below the height its texts need at the page's width: the page scrolls instead.
    if (QLayout* box = page->layout(); box && box->hasHeightForWidth())
        page->setMinimumHeight(box->heightForWidth(width - 2 * pageInset));
}

void OnboardingView::rebuildReady() {
    auto* v = static_cast<QVBoxLayout*>(readyHolder_->layout());
    while (auto* item = v->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* page = readyHolder_;
    v->setSpacing(0);
    v->addStretch(1);
    auto* glyph = new LayoutGlyph(Command::leftHalf, true, std::nullopt, page);
    glyph->setFixedSize(66, 44);
    v->addWidget(glyph, 0, Qt::AlignHCenter);
    v->addSpacing(12);
    auto* t = title(qstr(Words::readyTitle()), page);
    t->setObjectName(QStringLiteral("onboarding.ready.title"));
    v->addWidget(t);
    v->addSpacing(10);
    auto* l = lead(readyLead(inputs_.granted, inputs_.settings.shortcut(Command::leftHalf), inputs_.taken, keys_), page);
    l->setObjectName(QStringLiteral("onboarding.ready.lead"));
    v->addWidget(l, 0, Qt::AlignHCenter);
    v->addSpacing(16);

    QBoxLayout* column = nullptr;
    auto* commands = card(page, QMargins(16, 6, 16, 6), column, 0);
    commands->setObjectName(QStringLiteral("onboarding.commands"));
    for (auto command : std::array{Command::leftHalf, Command::rightHalf, Command::leftThird, Command::full, Command::restore,
                                   Command::showShortcuts}) {
        auto* row = new QWidget(commands);
        row->setObjectName(QStringLiteral("onboarding.command.") + qstr(Words::cmd2(command)));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 5, 0, 5);
        h->setSpacing(12);
        if (command == Command::showShortcuts) {
            h->addWidget(new KeyboardMark(row));
        } else {
            auto* g = new LayoutGlyph(command, false, std::nullopt, row);
            g->setFixedSize(30, 20);
            h->addWidget(g);
        }
        auto font = wendrix::qFont(wendrix::Font::bodyText);
        font.setWeight(QFont::Medium);
        h->addWidget(new wendrix::InkText(qstr(Words::cmd2(command)), font, wendrix::Ink::primary(), 1, row));
        h->addStretch(1);
        if (auto shortcut = inputs_.settings.shortcut(command)) {
            auto* caps = new KeyCaps(*shortcut, 12.5, keys_, row);
            caps->setObjectName(QStringLiteral("onboarding.keyCaps"));
            h->addWidget(caps);
        }
        column->addWidget(row);
    }
    v->addWidget(commands);
    v->addSpacing(8);
    auto* note = new wendrix::InkText(readyNote(inputs_.taken, inputs_.product, keys_), wendrix::qFont(wendrix::Font::detail),
                                      wendrix::Ink::tertiary(), 0, page);
    note->setObjectName(QStringLiteral("onboarding.ready.note"));
    note->setAlignment(Qt::AlignHCenter);
    note->setMaximumWidth(440);
    v->addWidget(note, 0, Qt::AlignHCenter);
    v->addSpacing(12);

    auto* login = card(page, QMargins(16, 12, 16, 12), column, 0);
    auto* labels = new QWidget;
    auto* lv = new QVBoxLayout(labels);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(2);
    lv->addWidget(new wendrix::InkText(qstr(wendrix::Copy::Settings::openAtLogin()), wendrix::qFont(wendrix::Font::rowTitle),
                                       wendrix::Ink::primary(), 1, labels));
    lv->addWidget(new wendrix::InkText(qstr(Words::loginDetail()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(),
                                       0, labels));
    auto* toggle = new wendrix::GlowSwitch(QString(), wendrix::Binding<bool>::over(openAtLogin_), login);
    toggle->setObjectName(QStringLiteral("onboarding.openAtLogin"));
    auto* lh = new QHBoxLayout;
    lh->addWidget(labels, 1);
    lh->addWidget(toggle);
    column->addLayout(lh);
    v->addWidget(login);
    v->addStretch(1);
}

} // namespace fenro
