// The settings window on each tab (the log window's content has shots of its own), each
// onboarding step, and the card pieces:
// a title over its detail, application chips (one not installed) wrapping in a flow row.

#include "AppStage.h"
#include "SettingsWorld.h"
#include "fenro/app/controls/AppChip.h"
#include "fenro/app/shell/AppWindows.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/FlowRow.h"
#include "fenro/app/settings/pointer/PointerKeysRow.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "fenro/app/shell/OnboardingView.h"
#include "fenro/app/settings/cards/TitleDetail.h"
#include "fenro/app/services/Updater.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimHotKeyService.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimMainQueue.h"
#include "wendrix/system/HotKeys.h"
#include "wendrix/onboarding/Onboarding.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace fenro::shots {

using platform::qt::qstr;

namespace {

// Only the tab is captured; the window is built when the book calls the maker, so each picture
// gets a new one.
wendrix::ShotBook::Make settingsOn(SettingsRoot::Tab tab) {
    return [tab] { return settingsWindow(tab); };
}

// The pointer tab with every gesture on, and with a refused key change, a clash note and
// shortcuts paused.
wendrix::ShotBook::Make pointerTabWith(bool refused) {
    return [refused] {
        auto holder = std::make_unique<Holder>(std::make_unique<World>());
        World& w = holder->world();
        // The root's constructor is not given a tab, so the choice goes through the world's stored
        // defaults and has to be written before the root is made.
        SettingsRoot::storeTab(*w.defaults, SettingsRoot::Tab::pointer);
        w.model->change([refused](FenroSettings& s) {
            // All three gestures are switched on in one change. Only the refused picture also
            // gives moving its own keys, and the toggle further down is made against these
            // settings.
            s.pointer.throwOn = s.pointer.moveOn = s.pointer.resizeOn = true;
            if (refused) s.pointer.moveKeys = DragKeys::control() | DragKeys::fn();
        });
        if (refused) w.model->setPaused(true);
        auto* root = new SettingsRoot(*w.model, w.updater, {}, QString(), std::nullopt);
        wendrix::ViewEnvironment::setAccent(root, wendrix::Accent(w.context->accent()));
        // The rows are found by their object name at any depth. If that name changes, the loop
        // finds nothing and the picture silently loses its refused change. The cast is unchecked,
        // so no other kind of widget may carry the name.
        if (refused)
            for (QWidget* found : root->findChildren<QWidget*>(QStringLiteral("pointerKeysRow"))) {
                auto* row = static_cast<PointerKeysRow*>(found);
                // Only the throwing row is touched, and through its own toggle instead of a change
                // to the model, so that the row itself meets the refusal and can show it.
                if (row->kind() == PointerGestureKind::throwing) row->toggle(DragKeys::option());
            }
        holder->hold(root, true);
        return holder;
    };
}

// The pointer tab where the session's input runs no gesture: in Plasma's Wayland session, on an
// X server without its input extension.
wendrix::ShotBook::Make pointerTabIn(InputReach reach) {
    return [reach] {
        auto holder = std::make_unique<Holder>(std::make_unique<World>());
        World& w = holder->world();
        SettingsRoot::storeTab(*w.defaults, SettingsRoot::Tab::pointer);
        // The reach is set on the model's hooks before the root is built, so the tab is made with
        // it from the start and needs no refresh.
        w.model->hooks.inputReach = reach;
        auto* root = new SettingsRoot(*w.model, w.updater, {}, QString(), std::nullopt);
        wendrix::ViewEnvironment::setAccent(root, wendrix::Accent(w.context->accent()));
        holder->hold(root, true);
        return holder;
    };
}

// The step counts from zero here while the picture's name counts from one, so step 0 is
// "onboarding.step1".
wendrix::ShotBook::Make onboardingAt(int step) {
    return [step] {
        auto holder = std::make_unique<Holder>(std::make_unique<World>());
        World& w = holder->world();
        // The view is laid over a backdrop with zero margins, so it fills the whole picture. The
        // layout makes it a child of the backdrop, and only the backdrop is handed to the holder.
        auto* backdrop = new wendrix::Backdrop;
        auto* box = new QVBoxLayout(backdrop);
        box->setContentsMargins(0, 0, 0, 0);
        QWidget* view = OnboardingView::forModel(*w.model, step, {}, w.queue, w.keys);
        // The accent comes from the world's context and is set on the view itself, not on the
        // backdrop around it.
        wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(w.context->accent()));
        box->addWidget(view);
        holder->hold(backdrop);
        return holder;
    };
}

std::unique_ptr<QWidget> windowCards() {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    column->addWidget(new TitleDetail(QStringLiteral("Ignored applications"),
                                      QStringLiteral("Shortcuts and dragging leave these applications alone. Add one with the button "
                                                     "or from the menu while it is in front.")));
    struct App {
        std::string id;
        QString name;
    };
    // The names differ much in length, so chips of unequal width meet the end of the line and have
    // to wrap in a 420-point picture.
    const std::vector<App> apps{{"org.example.editor", QStringLiteral("Editor")},
                                {"org.example.mail", QStringLiteral("Mail")},
                                {"org.example.terminal", QStringLiteral("A Terminal With A Long Name")},
                                {"org.example.notes", QStringLiteral("Notes")}};
    // The flow row gets two functions beside the list: the first gives the id of an application as
    // text, the second builds its chip. The ids are distinct while a name could repeat, so use the
    // id to tell entries apart.
    column->addWidget(new FlowRow(apps, std::function<QString(const App&)>([](const App& a) { return qstr(a.id); }),
                                  std::function<QWidget*(const App&)>([](const App& a) -> QWidget* {
                                      return new AppChip(a.id, a.name, {}, nullptr, {});
                                  })));
    column->addStretch(1);
    return view;
}

} // namespace

void addSettingsWindowShots(wendrix::ShotBook& book) {
    // The tabs come from SettingsRoot and the steps from AppWindows, so a new tab or step gets its
    // picture without a change here. The tab's raw value becomes part of the picture's name, and
    // renaming it renames the picture.
    for (SettingsRoot::Tab tab : SettingsRoot::tabs())
        book.addInBothLooks("settings.window." + std::string(SettingsRoot::rawValue(tab)), QSize(960, 720), settingsOn(tab));
    for (int step = 0; step < AppWindows::onboardingSteps; ++step)
        book.addInBothLooks("onboarding.step" + std::to_string(step + 1), QSize(580, 560), onboardingAt(step));
    book.addInBothLooks("settings.cards", QSize(420, 200), windowCards);
    book.addInBothLooks("settings.pointer.allOn", QSize(960, 720), pointerTabWith(false));
    book.addInBothLooks("settings.pointer.refused", QSize(960, 720), pointerTabWith(true));
    book.addInBothLooks("settings.pointer.kwin", QSize(960, 720), pointerTabIn(InputReach::kwinScript()));
    // The picture without input is added once, while the one for KWin above is added in both
    // looks.
    book.add("settings.pointer.noInput", QSize(960, 720), pointerTabIn(InputReach::withoutInputExtension()));
}

} // namespace fenro::shots
