/*
 * Checks the settings window, the first-run guide and the log window as a user meets them, after
 * two groups of plain tests for how a stored tab is read and what the report says. The window
 * tests share a fixture whose windows are built on first use over the fixture's model, so a test
 * that needs the model in some state prepares it first. Tests change the model, the stored
 * defaults or the page and then read the others, since all three are meant to follow each other.
 * The settings window has to be opened before its root or page is read, and posted events
 * delivered before sizes are.
 */
#include "fenro/app/shell/AppWindows.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/general/GeneralTab.h"
#include "fenro/app/shell/LogView.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "fenro/app/shell/OnboardingView.h"
#include "fenro/app/settings/shortcuts/ShortcutsTab.h"
#include "fenro/app/settings/cards/ResetMenuButton.h"
#include "fenro/app/controls/AccessibleActions.h"
#include "fenro/app/services/Updater.h"

#include "ModelFixture.h"
#include "TestApp.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimPasteboard.h"
#include "wendrix/views/settings/AboutSettingsTab.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/notices/NoticeCard.h"
#include "wendrix/system/AppContext.h"
#include "fenro/words/Words.h"
#include "wendrix/views/controls/ChipRow.h"
#include "wendrix/views/settings/DiagnosticsSheet.h"

#include <QAbstractButton>

#include <fstream>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include "wendrix/views/windows/GlassWindow.h"
#include "wendrix/views/settings/SettingsShell.h"
#include "wendrix/views/lists/UndoLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

using Tab = SettingsRoot::Tab;

// A stored value is matched exactly: a capital letter or a trailing space makes it unknown, and an
// unknown, empty or absent value opens the shortcuts tab instead of failing.
TEST(SettingsRootTabs, StoredValuesReadAsTheirTabAndAnythingElseAsShortcuts) {
    struct Case {
        std::optional<std::string> stored;
        Tab tab;
    };
    const std::vector<Case> cases{{std::nullopt, Tab::shortcuts}, {"windows", Tab::windows}, {"about", Tab::about},
                                  {"Pointer", Tab::shortcuts},    {"", Tab::shortcuts},      {"pointer ", Tab::shortcuts}};
    for (const Case& c : cases) EXPECT_EQ(SettingsRoot::tabFrom(c.stored), c.tab) << c.stored.value_or("(nothing)");
    std::vector<std::string> raw;
    for (Tab tab : SettingsRoot::tabs()) {
        raw.emplace_back(SettingsRoot::rawValue(tab));
        // Each tab's stored form has to read back as that same tab, which also rules out two tabs
        // sharing one form.
        EXPECT_EQ(SettingsRoot::tabFrom(raw.back()), tab);
    }
    // These strings are what users' stored defaults hold. Renaming one would make a remembered tab
    // unknown, and the window would open on the shortcuts tab instead.
    EXPECT_EQ(raw, (std::vector<std::string>{"shortcuts", "layouts", "shelf", "dragging", "pointer", "windows", "general", "about"}));
    std::vector<QString> titles;
    for (Tab tab : SettingsRoot::tabs()) titles.push_back(SettingsRoot::title(tab));
    EXPECT_EQ(titles, (std::vector<QString>{"Shortcuts", "Layouts", "Shelf", "Dragging", "Pointer", "Windows", "General", "About"}));
}

using Fields = SettingsRoot::ReportFields;

// The first comparison takes fresh settings and no tiling by the window manager; the second
// changes every value, so a line wired to the wrong setting shows up in one of the two.
TEST(SettingsRootReport, GivesTheEightLinesInOrder) {
    FenroSettings settings;
    EXPECT_EQ(SettingsRoot::reportFields(true, settings, 1, SystemTiling::off()),
              (Fields{{"Window manager moves windows", "on"},
                      {"Shortcuts changed", "0"},
                      {"Ignored apps", "0"},
                      {"Displays", "1"},
                      {"Snap by dragging", "off"},
                      {"Window manager tiles dragged windows", "no"},
                      {"Pointer gestures", "off"},
                      {"Shortcuts under the pointer", "off"}}));

    // A cleared shortcut counts as changed just like a newly given one: this line and the next
    // together make the 2 expected below.
    settings.setShortcut(Command::leftHalf, std::nullopt);
    settings.setShortcut(Command::sixth1, wendrix::Shortcut{40, wendrix::Shortcut::Modifiers::control});
    // Ignored apps are counted whatever their scope, so one ignored for keys and one for
    // everything make 2.
    settings.ignoreApp(IgnoredApp{"org.example.Mail", "Mail", IgnoreScope::keys});
    settings.ignoreApp(IgnoredApp{"org.example.Notes", "Notes", IgnoreScope::everything});
    settings.drag.on = true;
    settings.pointer.throwOn = true;
    settings.pointer.shortcutsUnderPointer = true;
    SystemTiling tiling = SystemTiling::off();
    // One kind of tiling switched on is enough for the line to say yes.
    tiling.optionDrag = true;
    EXPECT_EQ(SettingsRoot::reportFields(false, settings, 3, tiling),
              (Fields{{"Window manager moves windows", "off"},
                      {"Shortcuts changed", "2"},
                      {"Ignored apps", "2"},
                      {"Displays", "3"},
                      {"Snap by dragging", "on"},
                      {"Window manager tiles dragged windows", "yes"},
                      {"Pointer gestures", "on"},
                      {"Shortcuts under the pointer", "on"}}));

    // Any one gesture counts; with throwing off and moving on it still says on.
    settings.pointer.throwOn = false;
    settings.pointer.moveOn = true;
    // Index 6 is the seventh line, the pointer gestures.
    EXPECT_EQ(SettingsRoot::reportFields(false, settings, 3, tiling)[6], (std::pair<std::string, std::string>{"Pointer gestures", "on"}));
}

// The settings window over a simulated desktop's controller.
class SettingsWindowTest : public test::ModelFixture {
protected:
    // With no keys and no framework the updater is never set up, so the general tab shows the
    // state of a build without updates.
    SettingsWindowTest() : updater(wendrix::OwnerConfig(wendrix::OwnerConfig::Info{}), nullptr, queue) { testing::testApp(); }

    // Built on first use, so a test can make, change or start its model beforehand. A model that
    // exists already is taken over; otherwise one is made here. Calling make() after the first
    // windows() would leave the windows on the earlier model.
    AppWindows& windows() {
        if (!windows_) {
            FenroModel& m = model ? *model : make();
            windows_ = std::make_unique<AppWindows>(m, updater, std::make_unique<wendrix::GlassWindow>(false, false),
                                                    std::make_unique<wendrix::GlassWindow>(false, false), pasteboard, queue, keys);
        }
        return *windows_;
    }
    // The windows refer to the model, updater, pasteboard, queue and key labels, so they go first,
    // while all of those are still alive.
    ~SettingsWindowTest() override { windows_.reset(); }

    // Gives "(nothing)" both when no tab is stored and when the stored value is not a string, so a
    // comparison fails readably instead of throwing.
    std::string stored() {
        const auto v = defaults->value(SettingsRoot::tabKey);
        return v && v->is_string() ? v->get<std::string>() : std::string("(nothing)");
    }
    QString pageName() { return windows().settingsRoot()->page()->objectName(); }
    // Clicks the chip as a user would, so the choice goes through the window's own handling and is
    // stored. The tab's enum value serves as the chip's index, so the two orders must stay the
    // same.
    void choose(Tab tab) {
        wendrix::ChipRow* chips = windows().settingsRoot()->shell()->chips();
        chips->chip(int(tab))->click();
    }

    Updater updater;
    platform::SimPasteboard pasteboard;
    platform::SimKeyLabels keys;
    std::unique_ptr<AppWindows> windows_;
};

// The tab travels through the stored defaults: a click writes it, opening with no tab reads it
// back, and opening with a tab writes that one and makes an already open window follow.
TEST_F(SettingsWindowTest, OpensOnTheRememberedTabAndFollowsATabAskedFor) {
    windows().openSettings(std::nullopt, {});
    ASSERT_NE(windows().settingsRoot(), nullptr);
    EXPECT_TRUE(windows().settingsWindow().isVisible());
    EXPECT_EQ(windows().settingsWindow().window()->windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(pageName(), QStringLiteral("shortcutsTab")) << "nothing stored: the shortcuts tab";

    choose(Tab::windows);
    EXPECT_EQ(stored(), "windows");
    EXPECT_EQ(pageName(), QStringLiteral("windowsTab"));
    windows().settingsWindow().close();
    // Reopened without asking for a tab, so only the stored value can bring back the windows tab.
    windows().openSettings(std::nullopt, {});
    EXPECT_EQ(pageName(), QStringLiteral("windowsTab"));

    // Moves the open window to another tab first, so that the switch to the general tab below is a
    // real change.
    choose(Tab::layouts);
    windows().openSettings(Tab::general, {});
    EXPECT_EQ(stored(), "general");
    EXPECT_EQ(pageName(), QStringLiteral("generalTab")) << "the open window switches to the tab written";
}

// While a change cannot be saved the window shows a notice over its tabs naming the file and the
// reason, and grows by it; once the settings are saved the notice goes.
TEST_F(SettingsWindowTest, ASaveThatFailsShowsTheNoticeUntilTheSettingsAreSaved) {
    FenroModel& m = make();
    windows().openSettings(Tab::general, {});
    SettingsRoot* root = windows().settingsRoot();
    EXPECT_EQ(root->notSavedNotice(), nullptr);

    std::filesystem::create_directories(folder);
    // Puts a plain file where the settings folder belongs. No file can be written beneath it,
    // whatever rights the test runs with, so the next save is bound to fail.
    std::filesystem::remove_all(settingsFile().parent_path());
    std::ofstream(settingsFile().parent_path()) << "x";
    // This edit is saved without waiting: the failure is there on the next line although the queue
    // has not moved on.
    m.edits().setShowIcon(false);
    ASSERT_TRUE(m.saveFailure());
    wendrix::NoticeCard* notice = root->notSavedNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->objectName(), QStringLiteral("settingsRoot.notSaved"));
    EXPECT_TRUE(notice->isVisibleTo(root));
    // Gathers the notice's texts from any depth, one to a line, so the checks don't depend on
    // which piece holds the title, the file or the reason.
    QString all;
    for (auto* w : notice->findChildren<QWidget*>())
        if (const auto* t = dynamic_cast<wendrix::InkText*>(w)) all += t->text() + QLatin1Char('\n');
    EXPECT_TRUE(all.contains(QString::fromStdString(Words::fileNotSavedTitle()))) << all.toStdString();
    EXPECT_TRUE(all.contains(QString::fromStdString(settingsFile().string()))) << all.toStdString();
    EXPECT_TRUE(all.contains(QString::fromStdString(m.saveFailure()->reason))) << all.toStdString();
    // The notice changes the layout through posted events, and no event loop runs here to deliver
    // them; without this the heights below would be the old ones.
    QCoreApplication::sendPostedEvents();
    // Over the tabs and whole in the window, which takes its height as well as the page's.
    EXPECT_EQ(notice->y(), 0);
    EXPECT_GT(notice->height(), 40);
    // The window must hold the notice and the whole shell below it, with one pixel of slack.
    EXPECT_GE(root->height(), notice->height() + root->shell()->sizeHint().height() - 1)
        << "the window is " << root->height() << " tall, the notice " << notice->height();

    // With the plain file gone the path is free again, but the folder is not put back, so the
    // retry has to create it as well. Moving the clock on by the retry interval is what sets it
    // off.
    std::filesystem::remove(settingsFile().parent_path());
    queue.advance(FenroModel::saveRetrySeconds);
    EXPECT_FALSE(m.unsaved());
    EXPECT_EQ(root->notSavedNotice(), nullptr);
}

// The undo line belongs to the root and not to a page, so a note written on one tab can still be
// undone after another page has taken its place. Running the undo calls the action once and clears
// the note.
TEST_F(SettingsWindowTest, TheUndoNoteOutlivesAChangeOfTab) {
    windows().openSettings(Tab::layouts, {});
    SettingsRoot* root = windows().settingsRoot();
    int undone = 0;
    root->undoLine()->setNote(wendrix::UndoNote::make("Deleted Quarter", [&] { ++undone; }));
    choose(Tab::shelf);
    EXPECT_EQ(pageName(), QStringLiteral("shelfTab"));
    ASSERT_TRUE(root->undoLine()->note().has_value());
    root->undoLine()->runUndo();
    EXPECT_EQ(undone, 1);
    EXPECT_FALSE(root->undoLine()->note().has_value());
}

TEST_F(SettingsWindowTest, TheLayoutsResetWritesTheWindowsUndoLine) {
    FenroModel& m = make();
    // Set before the window opens, so the reset has something to change: the gap goes from 8 to 0,
    // and the undo brings back 8.
    m.edits().optionBinding(&Options::gap).set(8);
    // The window opens on the layouts tab, so its page is made before the undo line.
    windows().openSettings(Tab::layouts, {});
    SettingsRoot* root = windows().settingsRoot();
    EXPECT_EQ(pageName(), QStringLiteral("layoutsTab"));
    auto* reset = dynamic_cast<QAbstractButton*>(root->page()->findChild<QWidget*>(QStringLiteral("layouts.reset")));
    ASSERT_NE(reset, nullptr);
    reset->click();
    EXPECT_EQ(m.settings().layout.gap, 0);
    ASSERT_TRUE(root->undoLine()->note().has_value());
    EXPECT_EQ(root->undoLine()->note()->text, "Layouts are back to how they started.");
    root->undoLine()->runUndo();
    EXPECT_EQ(m.settings().layout.gap, 8);
}

TEST_F(SettingsWindowTest, TheShortcutsTabWritesItsNotesIntoTheWindowsUndoLine) {
    FenroModel& m = make();
    windows().openSettings(Tab::shortcuts, {});
    SettingsRoot* root = windows().settingsRoot();
    auto* tab = dynamic_cast<ShortcutsTab*>(root->page());
    ASSERT_NE(tab, nullptr);
    // Leaves exactly one shortcut different from its default, which is the 1 in the note expected
    // below.
    m.edits().setCommandShortcut(Command::leftHalf, std::nullopt);
    // Finds the action by its visible title, so the title has to match the menu's word for word.
    AccessibleActions::run(tab->resetMenu(), QStringLiteral("Reset All Shortcuts"));
    ASSERT_TRUE(root->undoLine()->note().has_value());
    EXPECT_EQ(root->undoLine()->note()->text, "1 shortcuts are back to how they started.");
    // Asks whether the footer would show within the tab, so the answer does not depend on the
    // state of the window. It is gone after the reset and comes back once the undo makes a
    // shortcut differ again.
    EXPECT_FALSE(tab->footer()->isVisibleTo(tab));
    root->undoLine()->runUndo();
    // The undo restores the cleared state from before the reset, not the default shortcut.
    EXPECT_EQ(m.settings().shortcut(Command::leftHalf), std::nullopt);
    EXPECT_TRUE(tab->footer()->isVisibleTo(tab));
}

TEST_F(SettingsWindowTest, TheReportReadsTheControllerNow) {
    FenroModel& m = make();
    m.start();
    windows().openSettings(std::nullopt, {});
    // Added after the window has opened, so the 2 below can come only from reading the controller
    // at the moment of asking.
    addSecondDisplay();
    const Fields fields = windows().settingsRoot()->reportFields();
    ASSERT_EQ(fields.size(), 8u);
    // Expected value taken from the model rather than fixed, so the check is that the report and
    // the controller agree.
    EXPECT_EQ(fields[0].second, m.managerPresence().present() ? "on" : "off");
    EXPECT_EQ(fields[3], (std::pair<std::string, std::string>{"Displays", "2"}));
    const auto screens = m.namedScreens();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1].name, "Side");
    EXPECT_EQ(screens[1].key, "side");
    EXPECT_EQ(screens[1].display.frame, (wendrix::Rect{1440, 0, 1280, 800}));
}

// The first guide is asked for a step beyond the end and is clamped to step 2, the last. The
// second replaces it, and only one visible window with the guide's title may remain.
TEST_F(SettingsWindowTest, OnboardingStartsAtItsStepAndOnlyOneWindowLives) {
    std::vector<bool> finished;
    windows().showOnboarding(5, [&](bool on) { finished.push_back(on); });
    wendrix::GlassWindow* first = windows().onboardingWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->window()->windowTitle(), QStringLiteral("Every window in its place"));
    auto* view = dynamic_cast<OnboardingView*>(first->content());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->step(), 2) << "a step past the last starts on the last";

    windows().showOnboarding(1, [&](bool on) { finished.push_back(on); });
    wendrix::GlassWindow* second = windows().onboardingWindow();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isVisible());
    // Counts real top-level windows by title instead of asking AppWindows, so a replaced guide
    // left on the screen would be found.
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Every window in its place")) ++shown;
    EXPECT_EQ(shown, 1);

    view = dynamic_cast<OnboardingView*>(second->content());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->step(), 1);
    // From step 1 this reaches the last page and tells nothing yet; advancing from the last page
    // is what finishes the guide and closes its window.
    view->advance();
    EXPECT_TRUE(finished.empty()) << "on to the ready page";
    view->advance();
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_FALSE(second->isVisible());
}

// The guide closed any way but Done (Escape on a page, the window's own close, as the title
// bar's button asks) tells `dismissed` once; Done tells only `finish`; a guide replaced by the
// next one tells nobody. The controller then counts a dismissed guide as seen.
TEST_F(SettingsWindowTest, ClosingTheGuideWithoutDoneCountsAsSeenOnce) {
    // Made before the first windows() call, so that the windows and the checks at the end use the
    // same model.
    FenroModel& m = make();
    std::vector<std::string> told;
    // Shows a guide that writes each call it gets into `told`, so the order and the number of
    // calls can both be compared. It uses EXPECT because ASSERT cannot stand in a function that
    // returns a value; the callers stop on null where they need the view.
    auto show = [&](int step) {
        windows().showOnboarding(
            step, [&](bool on) { told.push_back(on ? "finish on" : "finish off"); }, [&] { told.push_back("dismissed"); });
        auto* view = dynamic_cast<OnboardingView*>(windows().onboardingWindow()->content());
        EXPECT_NE(view, nullptr);
        return view;
    };
    for (int step = 0; step < OnboardingView::steps; ++step) {
        told.clear();
        OnboardingView* view = show(step);
        ASSERT_NE(view, nullptr);
        // Emits the shortcut's signal directly, since a key press reaches a shortcut only in an
        // active window, which a test run may not have. All enabled Escape shortcuts are set off,
        // so a second one on a page could show up as a second "dismissed".
        for (auto* shortcut : view->findChildren<QShortcut*>())
            if (shortcut->key() == QKeySequence(Qt::Key_Escape) && shortcut->isEnabled()) Q_EMIT shortcut->activated();
        EXPECT_FALSE(windows().onboardingWindow()->isVisible()) << "Escape on page " << step;
        EXPECT_EQ(told, std::vector<std::string>{"dismissed"}) << "page " << step;
    }

    told.clear();
    show(0);
    // Closes the top-level widget itself, the way a window manager's request arrives, instead of
    // going through the guide's view.
    windows().onboardingWindow()->window()->close();
    EXPECT_EQ(told, std::vector<std::string>{"dismissed"}) << "the window's own close";

    told.clear();
    show(0);
    // Replaces the guide while it is still open; `told` must stay empty, because a replacement is
    // neither a finish nor a dismissal.
    show(1);
    EXPECT_TRUE(told.empty()) << "replaced, not dismissed";
    auto* view = dynamic_cast<OnboardingView*>(windows().onboardingWindow()->content());
    ASSERT_NE(view, nullptr);
    // The guide shown last started at step 1, so the first advance reaches the last page and the
    // second finishes it.
    view->advance();
    view->advance();
    EXPECT_EQ(told, std::vector<std::string>{"finish on"});
    EXPECT_FALSE(windows().onboardingWindow()->isVisible());

    // The callbacks above only wrote to `told`, so until the next line the model has not heard of
    // any guide being closed.
    EXPECT_FALSE(m.onboarded());
    m.dismissOnboarding();
    EXPECT_TRUE(m.onboarded());
}

TEST_F(SettingsWindowTest, FinishingOnboardingTellsTheControllerAndShowingTheLogTwiceKeepsOneWindow) {
    FenroModel& m = make();
    windows().showOnboarding(0, [&](bool on) { m.finishOnboarding(on); });
    EXPECT_FALSE(m.onboarded());
    auto* view = dynamic_cast<OnboardingView*>(windows().onboardingWindow()->content());
    ASSERT_NE(view, nullptr);
    // Started on page 0, all but the last of these advances turn a page, and the last one finishes
    // the guide.
    for (int page = 0; page < OnboardingView::steps; ++page) view->advance();
    EXPECT_TRUE(m.onboarded());

    windows().showLog();
    // Kept to compare with the window after the second call, which must bring back the same one
    // rather than build another.
    QWidget* window = windows().logWindow().window();
    windows().showLog();
    EXPECT_EQ(windows().logWindow().window(), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Log"));
    EXPECT_NE(dynamic_cast<LogView*>(windows().logWindow().content()), nullptr);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SettingsWindowTest, TheGeneralTabShowsTheLogAndAboutReportsThisApplicationsLines) {
    FenroModel& m = make();
    m.change([](FenroSettings& s) {
        // Three apps, so the note below has a number to give. Removing them also brings the
        // report's count of ignored apps back to 0 further down.
        for (const char* id : {"org.example.A", "org.example.B", "org.example.C"}) s.ignoreApp({id, id, IgnoreScope::keys});
    });
    // The general tab is the first page, made before the window's undo line.
    windows().openSettings(Tab::general, {});
    QWidget* page = windows().settingsRoot()->page();
    page->findChild<QAbstractButton*>("ignoreCard.removeAll")->click();
    ASSERT_TRUE(windows().settingsRoot()->undoLine()->note().has_value());
    EXPECT_EQ(windows().settingsRoot()->undoLine()->note()->text, "Took 3 apps off the ignore list.");
    QCoreApplication::sendPostedEvents();
    // Asked for again once the posted events have run, rather than kept from before, so the checks
    // go on with the page the root holds now.
    page = windows().settingsRoot()->page();
    auto* general = dynamic_cast<GeneralTab*>(page);
    ASSERT_NE(general, nullptr);
    EXPECT_FALSE(general->updates().configured) << "no update framework in this build";
    EXPECT_FALSE(general->updates().canCheck);
    page->findChild<QAbstractButton*>("general.showLog")->click();
    EXPECT_TRUE(windows().logWindow().isVisible());
    EXPECT_NE(dynamic_cast<LogView*>(windows().logWindow().content()), nullptr);

    // Makes one report line differ from its default, so the report has to come from this model's
    // settings.
    m.change([](FenroSettings& s) { s.drag.on = true; });
    windows().openSettings(Tab::about, {});
    auto* about = dynamic_cast<wendrix::AboutSettingsTab*>(windows().settingsRoot()->page());
    ASSERT_NE(about, nullptr);
    // The project's version alone, and no claim of going online: Fenro opens no network connection.
    const auto shown = [about](const char* name) {
        if (auto* ink = about->findChild<wendrix::InkText*>(QString::fromLatin1(name))) return ink->text().toStdString();
        if (auto* label = about->findChild<QLabel*>(QString::fromLatin1(name))) return label->text().toStdString();
        return std::string("<none>");
    };
    EXPECT_EQ(shown("about.version"), "Version " + wendrix::AppContext::version());
    EXPECT_EQ(shown("about.privacy"), Words::appPrivacy("Fenro"));
    // This would also pass for a missing text; the exact comparison on the line before is what
    // rules that out.
    EXPECT_EQ(shown("about.privacy").find("online"), std::string::npos);
    // The report is read only after this call, which has the tab put it together.
    about->sendReport();
    ASSERT_TRUE(about->report());
    for (const char* line : {"Window manager moves windows: on", "Shortcuts changed: 0", "Ignored apps: 0", "Displays: 1",
                             "Snap by dragging: on", "Pointer gestures: off",
                             "Shortcuts under the pointer: off"})
        EXPECT_TRUE(about->report()->contains(QString::fromLatin1(line))) << line;
    // indexOf gives -1 for a line that is missing, which would pass as coming first, so this check
    // of the order relies on the loop above having found both lines.
    EXPECT_TRUE(about->report()->indexOf(QStringLiteral("Window manager moves windows: on")) <
                about->report()->indexOf(QStringLiteral("Shortcuts under the pointer: off")));
}

// The log window shows its whole text box, the view's margin below it, and closes on Escape
// wherever the keyboard is in it.
TEST_F(SettingsWindowTest, TheLogWindowShowsItsWholeTextBoxAndClosesOnEscape) {
    windows().showLog();
    wendrix::GlassWindow& log = windows().logWindow();
    ASSERT_TRUE(log.isVisible());
    QWidget* window = log.window();
    // The sizes below are settled by layout events, which have to be delivered before anything is
    // measured.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(AppWindows::logWidth, AppWindows::logHeight));
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("logView.text"));
    auto* card = window->findChild<QWidget*>(QStringLiteral("logView.card"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(card, nullptr);
    // Mapped to window coordinates, because the text box lies inside other widgets and its own
    // position is relative to its parent.
    const QRect box(text->mapTo(window, QPoint(0, 0)), text->size());
    const QRect cardBox(card->mapTo(window, QPoint(0, 0)), card->size());
    EXPECT_TRUE(window->rect().contains(box)) << "text box " << box.y() << "+" << box.height() << " in " << window->height();
    EXPECT_TRUE(window->rect().contains(cardBox));
    EXPECT_EQ(window->height() - (cardBox.y() + cardBox.height()), 18) << "the view's bottom margin";
    EXPECT_GT(box.height(), AppWindows::logHeight / 2) << "the text box takes what the heading leaves";

    // Escape from the text box (read-only, it passes the key on) closes the window.
    text->setFocus();
    // Tried before the plain Escape, since the window has to be still open to show that
    // Shift+Escape leaves it alone.
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
    // Sent to the text box and not to the window, so closing depends on the key being passed up
    // from the widget that has the focus.
    QApplication::sendEvent(text, &shifted);
    EXPECT_TRUE(log.isVisible()) << "only a plain Escape closes it";
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(text, &escape);
    EXPECT_FALSE(log.isVisible());
    // Opened again, it shows the same way and still closes on Escape.
    windows().showLog();
    ASSERT_TRUE(log.isVisible());
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the window itself this time, which covers the keyboard being somewhere other than
    // the text box.
    QApplication::sendEvent(log.window(), &again);
    EXPECT_FALSE(log.isVisible());
}

} // namespace
} // namespace fenro
