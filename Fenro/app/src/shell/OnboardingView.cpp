/*
 * Runs the setup guide in a view of fixed size with three stacked pages: welcome, access and
 * ready. The texts come from inputs_; a setter stores a new value there and rebuilds the pages
 * that show it. flow_ holds the current step: advance and back move it, and showStep then brings
 * the page, dots and buttons into line. A page turn fades a picture of the old page over the live
 * new one, and endTurn can cut it short. forModel ties a view to the live model, while the static
 * text functions depend only on their arguments.
 */
#include "fenro/app/shell/OnboardingView.h"
#include "fenro/app/shell/OnboardingPieces.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/glyphs/AppGlyph.h"
#include "fenro/app/glyphs/FenroIcon.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/system/ManagerPresence.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/motion/Animation.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/motion/MotionEffect.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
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

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

// A window manager as the guide names it: its short name, or a plain word when it gives none.
std::string managerName(const std::string& name) {
    const std::string_view shown = ManagerKeys::shortName(name);
    // The view can point into name, so the result is a string of its own.
    return shown.empty() ? Words::welcomeUnnamedManager() : std::string(shown);
}

// A picture of the page being left, drawn at an opacity; it lets the mouse through.
class PagePicture : public QWidget {
public:
    PagePicture(QPixmap picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {
        setObjectName(QStringLiteral("onboarding.leaving"));
        // Without this the picture would swallow clicks meant for the new page beneath it while it
        // fades.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpacity(double opacity) {
        opacity_ = opacity;
        // Only asks for a repaint; the new opacity shows when paintEvent next runs.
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
    // A start step beyond the last page stops at the last page, since one more advance would
    // finish the flow before anything was shown. Zero leaves the flow at its first step.
    for (int i = 0; i < std::min(startStep, readyStep); ++i) flow.advance();
    return flow;
}

OnboardingView::Buttons OnboardingView::buttons(int step, bool granted) {
    Buttons b;
    b.back = step > welcomeStep;
    // Only the access page without access leaves the defaults: its button says that the step is
    // put off, is not prominent and does not answer to Return. As soon as access is granted, the
    // page gets the ordinary next button.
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
    // No manager and a manager with an empty name are different cases: the second still counts as
    // one and is named by managerName's plain word.
    if (!manager) return qstr(Words::welcomeNoManagerTitle());
    return qstr(Words::welcomeMacOSTitle(managerName(*manager)));
}

QString OnboardingView::welcomeManager(const std::optional<std::string>& manager, const wendrix::Product& product) {
    if (!manager) return qstr(Words::welcomeNoManager(product.name));
    return qstr(Words::welcomeMacOS(managerName(*manager)));
}

QString OnboardingView::checkManager(bool granted, const std::optional<std::string>& manager, const wendrix::Product& product) {
    // The check is met only with both a manager and access. A manager without access is named as
    // one that does not move windows; with no manager the text says so, even if granted is true.
    // Both of these end with what the product works with.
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
    // The cases go by what matters most: without access the keys are not mentioned, then comes a
    // program that holds the shortcut, and only then the shortcut itself. If none is set,
    // readyLead gets an empty text.
    if (!granted) return qstr(Words::readyLeadNoAccess());
    if (leftHalf)
        if (const TakenKeys::Share* holder = taken.holderOf(*leftHalf))
            return qstr(Words::readyLeadHeld(TakenKeysLines::holder(*holder)));
    const QString shortcut = leftHalf ? KeyCaps::text(*leftHalf, keys) : QString();
    return qstr(Words::readyLead(stdstr(shortcut)));
}

QString OnboardingView::readyNote(const TakenKeys& taken, const FenroSettings& settings, const wendrix::Product& product,
                                  platform::KeyLabels& keys) {
    if (taken.empty()) {
        std::vector<wendrix::Shortcut::Modifiers> held;
        // Collects one entry per main binding, repeats included: three bindings with the same
        // modifiers give three equal entries.
        for (const auto& [name, shortcut] : settings.mainBindings()) held.push_back(shortcut.modifiers);
        return qstr(Words::onboardingEveryShortcut(held));
    }
    return TakenKeysLines::text(taken, product.name, &keys);
}

// Builds the frame and the empty page holders first, then fills the pages, and shows the start
// step last. The queue and the key labels are kept by reference and have to outlive the view. A
// negative start step counts as zero.
OnboardingView::OnboardingView(Inputs inputs, int startStep, std::function<void(bool)> finish, platform::MainQueue& queue,
                               platform::KeyLabels& keys, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), flow_(startFlow(std::max(startStep, 0))), finish_(std::move(finish)),
      queue_(queue), keys_(keys) {
    setObjectName(QStringLiteral("onboarding"));
    setFixedSize(width, height);
    auto* backdrop = new wendrix::Backdrop(this);
    // Set once and not followed by a layout, which is enough because the view's size is fixed.
    backdrop->setGeometry(rect());
    auto* v = new QVBoxLayout(backdrop);
    v->setContentsMargins(0, 26, 0, 0);
    v->setSpacing(0);
    // step() already gives the right value here, as flow_ is set up in the initialiser list.
    dots_ = new wendrix::StepDots(steps, step(), backdrop);
    dots_->setObjectName(QStringLiteral("onboarding.dots"));
    v->addWidget(dots_, 0, Qt::AlignHCenter);

    auto* inset = new QWidget(backdrop);
    auto* insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(onboarding::pageInset, 0, onboarding::pageInset, 0);
    auto* pageArea = new QWidget(inset);
    pageArea_ = pageArea;
    insetLayout->addWidget(pageArea);
    pages_ = new QStackedLayout(pageArea);
    welcomeHolder_ = new QWidget(pageArea);
    welcomeHolder_->setObjectName(QStringLiteral("onboarding.welcome"));
    new QVBoxLayout(welcomeHolder_);
    welcomeHolder_->layout()->setContentsMargins(0, 0, 0, 0);
    // The order in which pages are added is their index, and showStep uses the step number as that
    // index. A new page has to be added in the place of its step.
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
    // setWidget turns the background fill on for the widget it is given, so this has to come after
    // it. With the area and its viewport unfilled as well, the backdrop shows through.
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
    // The text stays empty until showStep, at the end of the constructor, calls refreshButtons.
    primary_ = new wendrix::PillButton(QString(), true, true, row);
    primary_->setObjectName(QStringLiteral("onboarding.primary"));
    connect(primary_, &QAbstractButton::clicked, this, [this] { advance(); });
    h->addWidget(primary_);
    v->addWidget(new wendrix::WindowPadding(row, false, 28, backdrop));

    // Escape closes the guide on every page (Back turns back); Return presses the primary button
    // when it is the default action, and is switched off where it has no effect: on the access
    // page while the check is not met, Return does not skip it.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape_, &QShortcut::activated, this, [this] {
        // Looked up when the key is pressed, so the function can be set after construction; until
        // then Escape does nothing.
        if (closeRequest_) closeRequest_();
    });
    // Qt tells the main Return key from Enter on the keypad, so each gets its own shortcut.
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
    // Runs last, so the page it brings up has already been filled.
    showStep();
}

OnboardingView::~OnboardingView() {
    // Both the delayed call and the running animation use this view, so they have to be stopped
    // before it is gone.
    if (pending_) queue_.cancel(*pending_);
    if (turnRun_) wendrix::Animator::shared().stop(*turnRun_);
}

// Works out one frame of a page turn. At progress 0.25 the new page has opacity 0.25 and is still
// 0.75 of slide away, and the old picture is at 0.75. With reduced motion the offset stays 0 and
// only the fade remains. Progress outside 0 to 1 is clamped, so opacities stay in range.
OnboardingView::Turn OnboardingView::turnAt(double progress, bool reduceMotion) {
    const double p = std::clamp(progress, 0.0, 1.0);
    return Turn{p, reduceMotion ? 0 : slide * (1 - p), 1 - p};
}

OnboardingView* OnboardingView::forModel(FenroModel& model, int startStep, std::function<void(bool)> finish,
                                         platform::MainQueue& queue, platform::KeyLabels& keys, QWidget* parent) {
    auto& presence = model.managerPresence();
    Inputs inputs{model.context().product(), model.settings(), presence.present(), model.accessAgain(), model.windowManager(),
                  model.takenKeys()};
    auto* view = new OnboardingView(std::move(inputs), startStep, std::move(finish), queue, keys, parent);
    // The subscription is kept in the view its function points to. setGranted ignores a value it
    // already has, so a repeated report costs nothing.
    view->watch_ = presence.onPresent([view](bool granted) { view->setGranted(granted); });
    // With the view as context object, Qt drops these connections when the view is destroyed, so
    // the model can outlive it.
    connect(&model, &FenroModel::accessAgainChanged, view, [view](bool again) { view->setAccessAgain(again); });
    connect(&model, &FenroModel::settingsChanged, view, [view, &model] { view->setSettings(model.settings()); });
    connect(&model, &FenroModel::windowManagerChanged, view, [view, &model] { view->setManager(model.windowManager()); });
    connect(&model, &FenroModel::takenKeysChanged, view, [view, &model] { view->setTakenKeys(model.takenKeys()); });
    return view;
}

void OnboardingView::setGranted(bool granted) {
    // More than a saving: without this, a repeated report of access on the access page would
    // cancel the waiting turn and start its delay again.
    if (granted == inputs_.granted) return;
    inputs_.granted = granted;
    // On the access page a new grant also starts the delayed step to the next page; the rebuild
    // below meanwhile shows the check as met.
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

// There is no comparison here, so each settings change rebuilds the last page, the only one that
// reads the settings.
void OnboardingView::setSettings(const FenroSettings& settings) {
    inputs_.settings = settings;
    rebuildReady();
}

void OnboardingView::setManager(const std::optional<std::string>& manager) {
    if (manager == inputs_.manager) return;
    inputs_.manager = manager;
    // The manager is named on the first two pages only, so the last one is left alone.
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
    // The written form of a shortcut can depend on the keyboard layout, so the two pages that show
    // keys are built again. The event still goes on to QWidget.
    if (event->type() == QEvent::KeyboardLayoutChange) {
        rebuildAccess();
        rebuildReady();
    }
    return QWidget::event(event);
}

void OnboardingView::autoAdvanceLater() {
    // At most one turn is waiting at a time; a new request replaces the old one and starts the
    // delay afresh.
    if (pending_) queue_.cancel(*pending_);
    pending_ = queue_.after(autoAdvanceDelay, [this] {
        // Cleared first because the call is no longer waiting: the destructor or a later request
        // would otherwise cancel one that has already run.
        pending_.reset();
        // The user may have turned the page during the delay, and advancing from there would skip
        // a page.
        if (step() == accessStep) advance();
    });
}

void OnboardingView::advance() {
    // On the last page there is nothing further to show: the flow reports that it is finished, and
    // the callback gets the current state of the login switch.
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
    // Set before turnPage, which reads it as the page to go to, while from keeps the old one. A
    // negative from means that nothing has been shown yet, and the first page then appears without
    // a turn.
    shownPage_ = step();
    if (from >= 0 && from != shownPage_) turnPage(from);
    else pages_->setCurrentIndex(shownPage_);
    dots_->setCurrent(step());
    refreshButtons();
}

void OnboardingView::turnPage(int from) {
    // Ends a turn still under way, so the picture taken below shows the old page in full and not
    // half faded, and no second picture is left lying over the pages.
    endTurn();
    QWidget* old = pages_->widget(from);
    const bool still = wendrix::ViewEnvironment::offscreen(this);
    QPixmap picture;
    // The picture has to be taken while the old page is still the current one. If the view is
    // hidden or offscreen it stays null, and the page changes at once without animation.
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
    // The page now owns the effect, while apply below holds a bare pointer to it. The animation
    // therefore has to stop before the effect is removed, which is the order endTurn keeps.
    page->setGraphicsEffect(effect);
    const bool reduce = wendrix::ViewEnvironment::reduceMotion(this);
    auto apply = [this, effect, reduce](double progress) {
        const Turn t = turnAt(progress, reduce);
        effect->setOpacity(t.opacity);
        effect->setTranslation(QPointF(t.offset, 0));
        if (auto* picture = static_cast<PagePicture*>(leaving_)) picture->setOpacity(t.oldOpacity);
    };
    // Puts the new page in its starting state before the first frame; otherwise it could show at
    // full opacity for a moment.
    apply(0);
    const auto timing = wendrix::Animation::of(wendrix::MotionSpec::Timing{turnDuration, wendrix::MotionSpec::Curve::easeInOut()});
    turnRun_ = wendrix::Animator::shared().start(*timing, 0, 1, apply, [this] {
        // The run is over by now, so its handle is dropped first and endTurn only clears up
        // without trying to stop it.
        turnRun_.reset();
        endTurn();
    });
}

// Stops a turn and clears up after it. It can be called when no turn is running: each step then
// finds nothing to do.
void OnboardingView::endTurn() {
    if (turnRun_) wendrix::Animator::shared().stop(*turnRun_);
    turnRun_.reset();
    delete leaving_;
    leaving_ = nullptr;
    // Goes through every page because shownPage_ may already name the next one, while the effect
    // sits on the page before it. Setting null makes Qt delete the effect.
    for (int i = 0; i < pages_->count(); ++i)
        if (QWidget* page = pages_->widget(i); page && page->graphicsEffect()) page->setGraphicsEffect(nullptr);
}

void OnboardingView::refreshButtons() {
    const auto b = buttons(step(), inputs_.granted);
    back_->setVisible(b.back);
    primary_->setText(b.primary);
    primary_->setProminent(b.prominent);
    // A disabled shortcut no longer takes the key, so on the access page without access Return
    // does not press the button.
    for (auto* key : returnKeys_) key->setEnabled(b.returnKey);
}

} // namespace fenro
