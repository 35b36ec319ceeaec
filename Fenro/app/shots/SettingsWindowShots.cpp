// The settings window on each tab (the log window's content has shots of its own), each
// onboarding step, and the card pieces:
// a title over its detail, application chips (one not installed) wrapping in a flow row.

#include "AppStage.h"
#include "SettingsWorld.h"
#include "fenro/app/AppChip.h"
#include "fenro/app/AppWindows.h"
#include "fenro/app/FenroModel.h"
#include "fenro/app/FlowRow.h"
#include "fenro/app/SettingsRoot.h"
#include "fenro/app/StandInOnboardingView.h"
#include "fenro/app/TitleDetail.h"
#include "fenro/app/Updater.h"
#include "wendrix/Onboarding.h"
#include "wendrix/views/Backdrop.h"
#include "wendrix/views/ShotBook.h"
#include "wendrix/views/ViewEnvironment.h"

#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace fenro::shots {

namespace {

wendrix::ShotBook::Make settingsOn(SettingsRoot::Tab tab) {
    return [tab] { return settingsWindow(tab); };
}

wendrix::ShotBook::Make onboardingAt(int step) {
    return [step] {
        auto holder = std::make_unique<Holder>(std::make_unique<World>());
        wendrix::Onboarding steps(AppWindows::onboardingSteps);
        for (int i = 0; i < step; ++i) steps.advance();
        auto* backdrop = new wendrix::Backdrop;
        auto* box = new QVBoxLayout(backdrop);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(new StandInOnboardingView(steps, {}));
        holder->hold(backdrop);
        return holder;
    };
}

std::unique_ptr<QWidget> cards() {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    column->addWidget(new TitleDetail(QStringLiteral("Ignored applications"),
                                      QStringLiteral("Shortcuts and dragging leave these applications alone. Add one with the button "
                                                     "or from the menu while it is in front.")));
    struct App {
        std::string id;
        QString name;
    };
    const std::vector<App> apps{{"org.example.editor", QStringLiteral("Editor")},
                                {"org.example.mail", QStringLiteral("Mail")},
                                {"org.example.terminal", QStringLiteral("A Terminal With A Long Name")},
                                {"org.example.notes", QStringLiteral("Notes")}};
    column->addWidget(new FlowRow(apps, std::function<QString(const App&)>([](const App& a) { return QString::fromStdString(a.id); }),
                                  std::function<QWidget*(const App&)>([](const App& a) -> QWidget* {
                                      return new AppChip(a.id, a.name, {}, nullptr, {});
                                  })));
    column->addStretch(1);
    return view;
}

} // namespace

void addSettingsWindowShots(wendrix::ShotBook& book) {
    for (SettingsRoot::Tab tab : SettingsRoot::tabs())
        book.addInBothLooks("settings.window." + std::string(SettingsRoot::rawValue(tab)), QSize(960, 640), settingsOn(tab));
    for (int step = 0; step < AppWindows::onboardingSteps; ++step)
        book.addInBothLooks("onboarding.step" + std::to_string(step + 1), QSize(580, 560), onboardingAt(step));
    book.addInBothLooks("settings.cards", QSize(420, 200), cards);
}

} // namespace fenro::shots
