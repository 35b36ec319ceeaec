// The desktop check and the keys the window manager holds, over the real desktop: which of our
// built-in combinations each window manager of the matrix takes out of the box, and what the
// first-run guide, the panel's banner and the Shelf tab say beside it, as `fenro` builds them
// over the controller.

#include "ProgramProcess.h"
#include "XvfbSession.h"
#include "ModelScene.h"
#include "fenro/settings/ManagerKeys.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/shell/OnboardingView.h"
#include "fenro/app/panel/Panel.h"
#include "fenro/app/settings/shelf/ShelfTab.h"
#include "fenro/words/PanelWords.h"
#include "platform/qt/QtText.h"
#include "platform/qt/SteadyClock.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HotKeys.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

using platform::qt::qstr;
using platform::testing::XvfbSession;
using wendrix::Shortcut;

// Whether `program` is an executable file in one of the folders of `path` (a PATH value).
bool onPathOf(const std::string& path, const std::string& program) {
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t end = std::min(path.find(':', at), path.size());
        if (end > at && ::access((path.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Every built-in binding (the layouts', the shelf's and their second keys) is grabbed beside
// `windowManager` with its own default keys; it refuses exactly the ones the table of known keys
// says it holds. `firstOnPath`, when given, is put first on the window manager's PATH. The
// refused ones are printed: the README lists them.
void checkHeldKeys(const std::string& windowManager, const std::string& firstOnPath = {}) {
    std::string why;
    XvfbSession::Options options;
    options.windowManagerName = windowManager;
    options.ownKeys = true;
    const std::string ownPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string managerPath = firstOnPath.empty() ? ownPath : firstOnPath + ":" + ownPath;
    if (!firstOnPath.empty()) options.environment.push_back("PATH=" + managerPath);
    const auto session = XvfbSession::start(options, &why);
    if (!session) GTEST_SKIP() << why;
    platform::SimClock clock;
    platform::SimMainQueue queue{clock};
    const auto desktop = platform::x11::X11Desktop::open(queue, session->display(), &why);
    ASSERT_TRUE(desktop) << why;
    const auto name = desktop->windowManagerName();
    ASSERT_TRUE(name);
    const auto manager = fenro::ManagerKeys::fromName(*name);
    ASSERT_TRUE(manager) << *name;

    const auto service = platform::x11::X11HotKeys::open(session->display(), &why);
    ASSERT_TRUE(service) << why;
    const auto bindings = fenro::FenroSettings::defaults().bindings(true);
    std::vector<std::pair<platform::HotKeyService::Id, Shortcut>> asked;
    std::vector<std::string> names;
    for (const auto& [binding, keys] : bindings) {
        asked.emplace_back(platform::HotKeyService::Id(asked.size() + 1), keys);
        names.push_back(binding);
    }
    std::vector<platform::HotKeyService::Id> ids;
    std::set<platform::HotKeyService::Id> expected;
    // icewm takes a binding of its keys file only where it finds the program it runs on its PATH
    // as it starts: its Ctrl+Alt+S runs xdg-open, which a machine without xdg-utils lacks.
    const Shortcut browserKeys{1, Shortcut::Modifiers::control | Shortcut::Modifiers::option};
    const bool browserFound = onPathOf(managerPath, "xdg-open");
    const auto holds = [&](const Shortcut& keys) {
        if (*manager == fenro::ManagerKeys::Manager::icewm && keys == browserKeys && !browserFound) return false;
        return fenro::ManagerKeys::holds(*manager, keys);
    };
    for (const auto& [id, keys] : asked) {
        ids.push_back(id);
        if (holds(keys)) expected.insert(id);
    }
    // A window manager may take its keys a while after it says it manages the screen (marco
    // does, once it has loaded its theme), one after another, and it asks for each once: a key
    // of ours held then stays ours (marco kept Ctrl+Alt+Down that way under load). So nothing is
    // tried until it has come to rest; then the keys it should hold are only tried, one at a time
    // (taken and let go at once), until each is refused, for at most twenty seconds, before the
    // keys are asked for (all of them at once could take the rest of its keys while it is still
    // taking them); then everything is let go and asked for again until the answer is the
    // table's, for at most ten.
    platform::testing::comesToRest(session->windowManagerProcess(), 20.0);
    XvfbSession::waitFor([&] {
        return std::all_of(asked.begin(), asked.end(), [&](const auto& a) {
            if (!expected.contains(a.first)) return true;
            const auto held = service->replaceAll({}, {a});
            service->replaceAll({a.first}, {});
            return held.contains(a.first);
        });
    }, 20.0);
    std::set<platform::HotKeyService::Id> refused;
    XvfbSession::waitFor([&] {
        service->replaceAll(ids, {});
        refused = service->replaceAll({}, asked);
        return refused == expected;
    }, 10.0);
    // Seen beside marco in the full run under load, never alone: marco took none of its bindings in
    // ten seconds. That says nothing of the table, so it is a skip, named, not a pass.
    if (refused.empty() && !expected.empty())
        GTEST_SKIP() << windowManager << " took none of its key bindings within ten seconds (open fault of this test's desktop)";
    std::set<std::string> held;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const bool isRefused = refused.contains(asked[i].first);
        EXPECT_EQ(isRefused, holds(asked[i].second))
            << windowManager << ": " << names[i] << " " << asked[i].second.displayText();
        if (isRefused) held.insert(asked[i].second.displayText());
    }
    std::cout << windowManager << " (" << *name << ") holds " << refused.size() << " of " << asked.size() << ":";
    for (const auto& keys : held) std::cout << " " << keys;
    std::cout << "\n";
}

class BuiltInKeys : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltInKeys, AreRefusedExactlyWhereTheTableSaysTheWindowManagerHoldsThem) { checkHeldKeys(GetParam()); }

// icewm's Ctrl+Alt+S is a binding of its keys file, taken only where icewm finds xdg-open: the
// matrix sees the one case of this machine, so the other is made here. With an xdg-open of the
// test's own first on icewm's PATH it holds Ctrl+Alt+S too, and nothing else more.
TEST(BuiltInKeysBesideIcewm, AreRefusedWithCtrlAltSWhereIcewmFindsXdgOpen) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fenro-xdg-open-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / "xdg-open";
    std::ofstream(program) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    checkHeldKeys("icewm", folder.string());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

INSTANTIATE_TEST_SUITE_P(Matrix, BuiltInKeys, ::testing::Values("openbox", "xfwm4", "icewm", "fluxbox", "marco", "metacity"),
                         [](const auto& info) { return info.param; });

// The controller over the real desktop and real hot keys, with the views built over it.
class GuideOnX11 : public ::testing::Test {
protected:
    // The views' application on the offscreen platform, gone with the test so that Qt frees what
    // it holds; the kit's harness gives the views their services.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fenro-tests";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        wendrix::ViewHarness::shared().reset();
    }
    bool start(const XvfbSession::Options& options) {
        std::string why;
        session = XvfbSession::start(options, &why);
        if (!session) {
            skipped = why;
            return false;
        }
        desktop = platform::x11::X11Desktop::open(queue, session->display(), &why);
        EXPECT_TRUE(desktop) << why;
        service = platform::x11::X11HotKeys::open(session->display(), &why);
        EXPECT_TRUE(service) << why;
        if (!desktop || !service) return false;
        hotKeys = std::make_unique<wendrix::HotKeys>(service.get());
        folder = std::filesystem::temp_directory_path() / ("fenro-x11-guide-" + std::to_string(::getpid()));
        model = fenro::sceneModel(fenro::sceneContext(folder, defaults, {{"CFBundleDisplayName", "Fenro"}}),
                                  fenro::FenroModel::Services(fenro::WindowLayer{*desktop, *desktop, *desktop, noOwnWindows, clock},
                                                              *desktop, *desktop, queue, *hotKeys));
        model->start();
        queue.runPending();
        return true;
    }
    void TearDown() override {
        views.clear();
        model.reset();
        hotKeys.reset();
        wendrix::ViewHarness::shared().reset();
        app.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    // A section label shows its text in capitals.
    static bool sameWords(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

    template <class View>
    View* keep(View* view) {
        wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(wendrix::AccentPair::fenro()));
        wendrix::ViewEnvironment::setOffscreen(view, true);
        views.emplace_back(view);
        return view;
    }
    fenro::OnboardingView* guide(int step) {
        return keep(fenro::OnboardingView::forModel(*model, step, [](bool) {}, queue, labels));
    }
    static QString textOf(const QWidget& view, const QString& name) {
        auto* text = view.findChild<wendrix::InkText*>(name);
        return text ? text->text() : QStringLiteral("<no %1>").arg(name);
    }
    static std::string productName() { return "Fenro"; }

    std::unique_ptr<QApplication> app;
    std::string skipped;
    std::unique_ptr<XvfbSession> session;
    platform::qt::SteadyClock clock;
    platform::SimClock simClock;
    platform::SimMainQueue queue{simClock};
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    std::unique_ptr<platform::x11::X11HotKeys> service;
    std::unique_ptr<wendrix::HotKeys> hotKeys;
    platform::SimDesktop noOwnWindows;
    platform::SimKeyLabels labels;
    std::shared_ptr<platform::SimDefaults> defaults = std::make_shared<platform::SimDefaults>();
    std::filesystem::path folder;
    std::unique_ptr<fenro::FenroModel> model;
    std::vector<std::unique_ptr<QWidget>> views;
};

// On a bare X server nothing moves windows: the guide's check says what is missing and which
// window managers work, with no button that does nothing; beside openbox it names openbox as met.
TEST_F(GuideOnX11, TheAccessPageSaysWhatIsMissingWithoutAWindowManagerAndNamesOpenboxAsMet) {
    XvfbSession::Options bare;
    bare.windowManager = false;
    if (!start(bare)) GTEST_SKIP() << skipped;
    {
        auto* view = guide(1);
        const QString detail = textOf(*view, QStringLiteral("onboarding.check.manager.detail"));
        EXPECT_TRUE(detail.startsWith(qstr(fenro::Words::accessCheckNone()))) << detail.toStdString();
        EXPECT_TRUE(detail.contains(qstr(fenro::Words::accessCheckWorks(productName())))) << detail.toStdString();
        EXPECT_TRUE(view->findChild<QWidget*>(QStringLiteral("onboarding.check.manager.missing")));
        EXPECT_FALSE(view->findChild<QWidget*>(QStringLiteral("onboarding.check.keys"))) << "no keys to check yet";
        // The page's only buttons turn pages.
        QStringList buttons;
        for (auto* b : view->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(view)) buttons << b->objectName();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("onboarding.back"), QStringLiteral("onboarding.primary")}));
        EXPECT_TRUE(sameWords(textOf(*guide(0), QStringLiteral("onboarding.welcome.managerTitle")),
                              qstr(fenro::Words::welcomeNoManagerTitle())));
    }
    views.clear();
    model.reset();
    hotKeys.reset();
    session.reset();

    XvfbSession::Options openbox;
    openbox.windowManagerName = "openbox";
    if (!start(openbox)) GTEST_SKIP() << skipped;
    auto* view = guide(1);
    EXPECT_EQ(textOf(*view, QStringLiteral("onboarding.check.manager.detail")), qstr(fenro::Words::accessCheckMet("Openbox")));
    EXPECT_TRUE(view->findChild<QWidget*>(QStringLiteral("onboarding.check.manager.met")));
    EXPECT_TRUE(view->findChild<QWidget*>(QStringLiteral("onboarding.check.keys.met")));
    EXPECT_TRUE(sameWords(textOf(*guide(0), QStringLiteral("onboarding.welcome.managerTitle")),
                          qstr(fenro::Words::welcomeMacOSTitle("Openbox"))));
}

// Beside icewm with its own default preferences its Super keys open its menus: the guide and the
// panel's banner say icewm holds the Super key, and how to free it.
TEST_F(GuideOnX11, BesideIcewmTheGuideAndTheBannerNameTheSuperKeyAsHeldByIcewm) {
    XvfbSession::Options icewm;
    icewm.windowManagerName = "icewm";
    icewm.ownKeys = true;
    if (!start(icewm)) GTEST_SKIP() << skipped;
    const QString held = qstr(fenro::Words::keysHeldKey("IceWM", "Super", productName()));
    const QString freeing = qstr(fenro::Words::keysFree(fenro::ManagerKeys::Manager::icewm));

    auto* check = guide(1);
    const QString keys = textOf(*check, QStringLiteral("onboarding.check.keys.detail"));
    EXPECT_TRUE(keys.contains(held)) << keys.toStdString();
    EXPECT_TRUE(keys.contains(freeing)) << keys.toStdString();
    EXPECT_TRUE(check->findChild<QWidget*>(QStringLiteral("onboarding.check.keys.missing")));
    auto* ready = guide(2);
    EXPECT_EQ(textOf(*ready, QStringLiteral("onboarding.ready.lead")), qstr(fenro::Words::readyLeadHeld("IceWM")));
    EXPECT_TRUE(textOf(*ready, QStringLiteral("onboarding.ready.note")).contains(held));

    auto* panel = keep(new fenro::Panel(*model, {}, labels));
    auto* banner = panel->findChild<QWidget*>(QStringLiteral("panel.keysBanner"));
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisibleTo(panel));
    EXPECT_EQ(textOf(*panel, QStringLiteral("keysBanner.title")), qstr(fenro::Words::keysBannerTitle(productName())));
    const QString detail = textOf(*panel, QStringLiteral("keysBanner.detail"));
    EXPECT_TRUE(detail.contains(held)) << detail.toStdString();
    EXPECT_TRUE(detail.contains(freeing)) << detail.toStdString();
}

// Beside openbox with its own rc.xml and the shelf on, openbox switches desktops with the shelf's
// focus keys Ctrl+Alt+arrows: the Shelf tab names them as held by openbox and shows the second
// keys that still work.
TEST_F(GuideOnX11, BesideOpenboxTheShelfTabNamesCtrlAltArrowsAndShowsTheSecondKeys) {
    XvfbSession::Options openbox;
    openbox.windowManagerName = "openbox";
    openbox.ownKeys = true;
    if (!start(openbox)) GTEST_SKIP() << skipped;
    const auto screens = model->namedScreens();
    ASSERT_FALSE(screens.empty());
    model->edits().setShelfDisplay(screens.front().key, true);
    queue.runPending();

    auto* tab = keep(new fenro::ShelfTab(*model, std::nullopt, wendrix::Binding<std::optional<fenro::UndoNote>>::constant(std::nullopt)));
    ASSERT_TRUE(tab->heldKeysCard());
    EXPECT_TRUE(tab->heldKeysCard()->isVisibleTo(tab));
    const QString text = textOf(*tab, QStringLiteral("shelf.heldKeys.text"));
    for (const char* arrow : {"\u2190", "\u2192", "\u2191", "\u2193"})
        EXPECT_TRUE(text.contains(QStringLiteral("Ctrl+Alt+") + QString::fromUtf8(arrow))) << text.toStdString() << arrow;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Openbox holds "))) << text.toStdString();
    QStringList seconds;
    for (auto* caps : tab->findChildren<fenro::KeyCaps*>(QStringLiteral("shelf.heldKeys.second"))) seconds << caps->text();
    seconds.sort();
    EXPECT_EQ(seconds, (QStringList{QStringLiteral("Ctrl+Alt+H"), QStringLiteral("Ctrl+Alt+J"), QStringLiteral("Ctrl+Alt+K"),
                                    QStringLiteral("Ctrl+Alt+L")}));
}

} // namespace
