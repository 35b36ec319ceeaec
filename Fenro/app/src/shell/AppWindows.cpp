#include "fenro/app/shell/AppWindows.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/shell/LogView.h"
#include "fenro/app/shell/OnboardingView.h"
#include "wendrix/views/windows/GlassWindow.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"
#include "platform/StallWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace fenro {

namespace {

using platform::qt::qstr;

// Sets a flag when the application is told to quit, before it closes its windows.
class QuitWatch final : public QObject {
public:
    explicit QuitWatch(std::shared_ptr<bool> quitting) : quitting_(std::move(quitting)) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) *quitting_ = true;
        return false;
    }

private:
    std::shared_ptr<bool> quitting_;
};

// The content's picture over the content itself: opaque, so what lies under it is not drawn
// while it covers it, and the pointer passes through it to the content. It covers the part of
// the content from `top` down; it tells `painted` once after its first frame.
class PictureCover final : public QWidget {
public:
    PictureCover(QPixmap picture, QWidget& over, std::function<void()> painted)
        : QWidget(&over), picture_(std::move(picture)), painted_(std::move(painted)) {
        setObjectName(QStringLiteral("settingsCover"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        coverFrom(0);
        show();
        raise();
    }
    void coverFrom(int top) {
        top_ = top;
        const QWidget& over = *parentWidget();
        setGeometry(0, top, over.width(), std::max(0, over.height() - top));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        painter.drawPixmap(QPointF(0, -top_), picture_);
        if (auto painted = std::exchange(painted_, nullptr)) painted();
    }

private:
    QPixmap picture_;
    std::function<void()> painted_;
    int top_ = 0;
};

} // namespace

AppWindows::AppWindows(FenroModel& model, Updater& updater, std::unique_ptr<wendrix::GlassWindow> settings,
                       std::unique_ptr<wendrix::GlassWindow> log, platform::Pasteboard& pasteboard, platform::MainQueue& queue,
                       platform::KeyLabels& keys)
    : model_(model), updater_(updater), settings_(std::move(settings)), log_(std::move(log)), pasteboard_(pasteboard),
      queue_(queue), keys_(keys), quitWatch_(std::make_unique<QuitWatch>(quitting_)) {
    log_->setClosesOnEscape(true);
}

AppWindows::~AppWindows() = default;

SettingsRoot* AppWindows::settingsRoot() const { return dynamic_cast<SettingsRoot*>(settings_->content()); }

SettingsRoot* AppWindows::makeSettingsRoot(std::function<void()> openAccess) {
    auto* root = new SettingsRoot(model_, updater_, std::move(openAccess), QString(), std::nullopt);
    // The root lives in the settings window, which this object owns.
    root->setShowLog([this] { showLog(); });
    wendrix::ViewEnvironment::setAccent(root, wendrix::Accent(model_.context().accent()));
    return root;
}

void AppWindows::prepareSettings(std::function<void()> openAccess) {
    if (prepared_ || settings_->content() || settings_->window()) return;
    {
        platform::StallWatch::Doing doing("the settings window made ahead");
        prepared_.reset(makeSettingsRoot(std::move(openAccess)));
    }
    // Laid out at the window's size and drawn once where nothing shows, in a later turn: the
    // fonts, pictures and sizes the first frame needs are then at hand.
    queue_.post([weak = std::weak_ptr<AppWindows*>(self_)] {
        const auto self = weak.lock();
        if (!self || !(*self)->prepared_) return;
        platform::StallWatch::Doing doing("the settings window drawn ahead");
        SettingsRoot& root = *(*self)->prepared_;
        root.resize(settingsWidth, settingsHeight);
        root.ensurePolished();
        const qreal ratio = root.devicePixelRatioF();
        QPixmap out(root.size() * ratio);
        out.setDevicePixelRatio(ratio);
        out.fill(root.palette().color(QPalette::Window));
        root.render(&out);
        (*self)->picture_ = std::move(out);
        (*self)->picturedTab_ = root.tab();
    });
}

void AppWindows::openSettings(std::optional<SettingsRoot::Tab> tab, std::function<void()> openAccess) {
    // The tab is written before anything shows; an open window then follows it.
    if (tab) SettingsRoot::storeTab(model_.context().defaults(), *tab);
    bool madeAhead = false;
    settings_->show(
        qstr(Words::panelSettings()), nullptr, nullptr,
        [this, &madeAhead, openAccess = std::move(openAccess)](QWidget&) -> QWidget* {
            madeAhead = prepared_ != nullptr;
            if (prepared_) return prepared_.release();
            return makeSettingsRoot(openAccess);
        },
        settingsWidth, settingsHeight);
    SettingsRoot* root = settingsRoot();
    if (root) root->followStoredTab();
    // The picture shows what the content was when drawn: only its own first showing, on its tab.
    if (root && madeAhead && !picture_.isNull() && picturedTab_ == root->tab()) coverFirstFrame(*root);
    picture_ = QPixmap();
    picturedTab_.reset();
}

void AppWindows::coverFirstFrame(SettingsRoot& root) {
    platform::StallWatch::Doing doing("the settings window's first frame");
    // The first band is uncovered once the picture is on screen, each later one a moment after the
    // one before (its drawing comes in a turn of its own, before the timer's).
    cover_ = new PictureCover(picture_, root, [weak = std::weak_ptr<AppWindows*>(self_)] {
        if (const auto self = weak.lock()) (*self)->queue_.post([weak] {
                if (const auto again = weak.lock()) (*again)->uncover(1);
            });
    });
}

void AppWindows::uncover(int band) {
    auto* cover = static_cast<PictureCover*>(cover_.data());
    if (!cover) return;
    if (band >= revealBands) {
        delete cover;
        return;
    }
    const QWidget* over = cover->parentWidget();
    cover->coverFrom(over->height() * band / revealBands);
    queue_.after(0.016, [weak = std::weak_ptr<AppWindows*>(self_), band] {
        if (const auto self = weak.lock()) (*self)->uncover(band + 1);
    });
}

QWidget* AppWindows::makeLogView(FenroModel& model, platform::Pasteboard& pasteboard, platform::MainQueue& queue) {
    return LogView::forModel(model, pasteboard, queue).release();
}

void AppWindows::showLog() {
    log_->show(
        qstr(Words::logTitle()), nullptr, nullptr, [this](QWidget&) { return makeLogView(model_, pasteboard_, queue_); }, logWidth,
        logHeight);
}

void AppWindows::showOnboarding(int step, std::function<void(bool)> finish, std::function<void()> dismissed, bool takesKeyboard) {
    if (onboarding_) {
        *onboardingSettled_ = true;
        onboarding_->close();
    }
    auto window = std::make_unique<wendrix::GlassWindow>(false, false);
    window->setTakesKeyboard(takesKeyboard);
    // The finish and Escape close the window they were made for, not a later one.
    QPointer<QObject> made(window.get());
    wendrix::GlassWindow* const shown = window.get();
    auto settled = std::make_shared<bool>(false);
    auto finishing = [finish = std::move(finish), made, shown, settled](bool openAtLogin) {
        *settled = true;
        if (finish) finish(openAtLogin);
        if (made) shown->close();
    };
    auto closing = [made, shown] {
        if (made) shown->close();
    };
    auto closed = [dismissed = std::move(dismissed), settled, quitting = quitting_] {
        if (*settled || *quitting) return;
        *settled = true;
        if (dismissed) dismissed();
    };
    window->show(
        qstr(Words::welcomeTitle()), closed, nullptr,
        [this, step, finishing, closing](QWidget&) -> QWidget* {
            OnboardingView* view = OnboardingView::forModel(model_, std::max(step, 0), finishing, queue_, keys_);
            view->setCloseRequest(closing);
            wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(model_.context().accent()));
            return view;
        },
        onboardingWidth, onboardingHeight);
    onboarding_ = std::move(window);
    onboardingSettled_ = std::move(settled);
}

} // namespace fenro
