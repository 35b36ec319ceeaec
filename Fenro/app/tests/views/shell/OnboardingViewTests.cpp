/*
 * Drives the onboarding guide through its three pages: welcome (0), the desktop check (1) and
 * ready (2). make() builds a staged view on simulated key labels and the harness queue; a test
 * then clicks, presses keys or hands the view a new permission, window manager or set of held
 * keys, and reads the result back from child widgets found by object name. Timed steps, such as
 * the automatic turn and the page animation, move when the test advances the harness. Several
 * tests check a static rule of the view first and then a built view against the same words.
 */
#include "views/ViewFixture.h"
#include "fenro/words/Words.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/shell/OnboardingView.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/controls/StepDots.h"

#include "wendrix/views/motion/MotionEffect.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <map>
#include <memory>
#include <set>
#include <optional>
#include <vector>

namespace fenro {
namespace {

using platform::qt::qstr;

// The children of one type; the kit's widgets carry no meta-object of their own, so
// `findChildren` of a kit type would match any widget.
template <typename T>
std::vector<T*> childrenOf(const QWidget& parent) {
    std::vector<T*> found;
    // Searches at every depth below the parent, which is not itself a candidate. The cast also
    // accepts classes derived from T.
    for (auto* w : parent.findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w)) found.push_back(t);
    return found;
}

struct Onboarding : testing::ViewFixture {
    platform::SimKeyLabels keys;
    // One entry for each time a view reports that the guide is finished, in order, holding the
    // value it handed over. Views made in the same test share it, so empty means that none of them
    // has finished.
    std::vector<bool> finished;

    // The permission and the window manager are separate inputs: make(1, false) leaves the default
    // manager in place and so shows the check of a manager that was found but does not move
    // windows. Pass std::nullopt to have none found.
    std::unique_ptr<OnboardingView> make(int start, bool granted, FenroSettings settings = FenroSettings::defaults(),
                                         bool again = false, std::optional<std::string> manager = "Openbox",
                                         TakenKeys taken = {}) {
        OnboardingView::Inputs inputs{wendrix::Product{"Fenro", "Fenro"}, std::move(settings), granted, again, std::move(manager),
                                      std::move(taken)};
        auto view = std::make_unique<OnboardingView>(std::move(inputs), start, [this](bool v) { finished.push_back(v); },
                                                     harness.queue, keys);
        stage(view.get());
        return view;
    }
    // The object name does the picking here. The kit's types have no meta-object of their own, so
    // the type given to findChild would not keep another widget out.
    static wendrix::PillButton* primary(QWidget& v) { return v.findChild<wendrix::PillButton*>(QStringLiteral("onboarding.primary")); }
    static wendrix::PillButton* back(QWidget& v) { return v.findChild<wendrix::PillButton*>(QStringLiteral("onboarding.back")); }
    static QString lead(QWidget& v) { return textOf(v, "onboarding.ready.lead"); }
    static QString textOf(QWidget& v, const char* name) {
        auto* t = v.findChild<wendrix::InkText*>(QString::fromLatin1(name));
        // A text that is not there gives a marker instead of a null dereference, so a failed
        // comparison prints which kind of failure it was.
        return t ? t->text() : QStringLiteral("<none>");
    }
    // What icewm holds with its default preferences: every binding with Super.
    static TakenKeys icewmHolds() {
        const auto bindings = FenroSettings::defaults().bindings(false);
        std::map<std::string, wendrix::Shortcut> asked(bindings.begin(), bindings.end());
        std::set<std::string> refused;
        // The command modifier is the one shown as Super. Ctrl+Alt+Super+Z contains it and is
        // refused; a binding without it would stay in the asked map but not among the refused
        // names.
        for (const auto& [name, keys] : asked)
            if (keys.modifiers.contains(wendrix::Shortcut::Modifiers::command)) refused.insert(name);
        return TakenKeys::of(asked, refused, "IceWM 3.3.1 (Linux/x86_64)");
    }
    // Presses `key` as Qt would: through every enabled shortcut for it on a page on show; more
    // than one would be ambiguous and none would fire.
    static void press(QWidget& v, Qt::Key key) {
        std::vector<QShortcut*> live;
        for (auto* s : v.findChildren<QShortcut*>()) {
            auto* owner = qobject_cast<QWidget*>(s->parent());
            // A shortcut counts when it belongs to the view itself or to a part that would show if
            // the view did. isVisibleTo() judges relative to the view, so a page that is turned
            // away is left out whether or not the window is on screen.
            if (s->key() == QKeySequence(key) && s->isEnabled() && (owner == &v || owner->isVisibleTo(&v))) live.push_back(s);
        }
        // A failed ASSERT returns from press() alone: the calling test goes on, with no key
        // pressed.
        ASSERT_LE(live.size(), 1u) << "ambiguous key";
        // The signal is emitted directly, so neither focus nor an active window is needed. With no
        // live shortcut nothing happens, which is how a test sees that a key is off.
        if (!live.empty()) Q_EMIT live.front()->activated();
    }
};

TEST_F(Onboarding, ButtonRowFollowsTheStepAndThePermission) {
    struct Case {
        int step;
        bool granted;
        bool back;
        std::string primary;
        bool prominent;
    };
    // The permission matters on the middle page alone: without it the primary button says Not Now
    // and is not filled. Pages 0 and 2 have the same row either way.
    const Case cases[] = {
        {0, false, false, Words::onboardingNext(), true},   {0, true, false, Words::onboardingNext(), true},
        {1, false, true, Words::onboardingNotNow(), false}, {1, true, true, Words::onboardingNext(), true},
        {2, false, true, Words::onboardingDone(), true},    {2, true, true, Words::onboardingDone(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " granted " << c.granted);
        // The rule is checked by itself, then the same values are read from a built view, so a
        // view that stops following its own rule fails as well.
        const auto rule = OnboardingView::buttons(c.step, c.granted);
        EXPECT_EQ(rule.back, c.back);
        EXPECT_EQ(rule.primary, qstr(c.primary));
        EXPECT_EQ(rule.prominent, c.prominent);
        EXPECT_EQ(rule.returnKey, c.prominent) << "Not Now has no keyboard shortcut";
        auto view = make(c.step, c.granted);
        EXPECT_EQ(view->step(), c.step);
        EXPECT_EQ(back(*view)->isVisibleTo(view.get()), c.back);
        EXPECT_EQ(primary(*view)->text(), qstr(c.primary));
        EXPECT_EQ(primary(*view)->prominent(), c.prominent);
    }
}

TEST_F(Onboarding, StartStepTurnsPagesFromTheWelcomePageNeverPastTheReadyPage) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {-3, 0}};
    for (auto [start, step] : cases) {
        // startFlow() is given no negative start, so -3 reaches it as 0. The view below gets -3 as
        // it is and has to end on page 0 itself; a start of 5 stops at page 2 in both.
        EXPECT_EQ(OnboardingView::startFlow(std::max(start, 0)).step(), step) << start;
        EXPECT_EQ(make(start, false)->step(), step) << start;
    }
}

TEST_F(Onboarding, GrantingOnTheAccessPageTurnsToTheReadyPageAfterTheDelay) {
    auto view = make(1, false);
    view->setGranted(true);
    EXPECT_EQ(primary(*view)->text(), qstr(Words::onboardingNext())) << "Not Now turns into Continue at once";
    // Stops 0.1 s before the delay is over and then goes 0.1 s past it, so the turn is pinned to
    // the delay within a tenth of a second on either side.
    harness.advance(OnboardingView::autoAdvanceDelay - 0.1);
    EXPECT_EQ(view->step(), 1);
    harness.advance(0.2);
    EXPECT_EQ(view->step(), 2);
    EXPECT_TRUE(finished.empty()) << "the automatic turn never finishes the guide";
}

TEST_F(Onboarding, GrantingElsewhereOrAlreadyGrantedDoesNotTurnThePage) {
    auto welcome = make(0, false);
    welcome->setGranted(true);
    // This one has the permission from the start, so nothing changes while its page is open. The
    // welcome view does see the change, but on a page that does not wait for it. Both run on the
    // same queue, so one advance covers both.
    auto opened = make(1, true);
    harness.advance(2);
    EXPECT_EQ(welcome->step(), 0);
    EXPECT_EQ(opened->step(), 1);
    EXPECT_EQ(primary(*opened)->text(), qstr(Words::onboardingNext()));
}

TEST_F(Onboarding, LosingThePermissionBringsBackNotNowAndTheNoAccessLead) {
    auto view = make(1, true);
    view->setGranted(false);
    EXPECT_EQ(primary(*view)->text(), qstr(Words::onboardingNotNow()));
    harness.advance(2);
    EXPECT_EQ(view->step(), 1) << "losing the permission schedules nothing";
    // advance() leaves the check even without the permission, as Not Now does. From here on the
    // ready page is open, and its lead has to follow the permission in both directions without
    // being rebuilt by the test.
    view->advance();
    EXPECT_EQ(lead(*view), qstr(Words::readyLeadNoAccess()));
    view->setGranted(true);
    EXPECT_NE(lead(*view), qstr(Words::readyLeadNoAccess()));
    view->setGranted(false);
    EXPECT_EQ(lead(*view), qstr(Words::readyLeadNoAccess()));
}

TEST_F(Onboarding, AccessAgainSaysWhatChangedBeforeTheReason) {
    const wendrix::Product product{"Fenro", "Fenro"};
    EXPECT_EQ(OnboardingView::accessTitle(product), qstr(Words::accessStepTitle("Fenro")));
    EXPECT_EQ(OnboardingView::accessWhy(false, product), qstr(Words::accessWhy("Fenro")));
    EXPECT_EQ(OnboardingView::accessWhy(true, product), qstr(Words::accessAgain() + " " + Words::accessWhy("Fenro")));
    // Built with the flag off and switched afterwards, so the texts must be rewritten in a live
    // view and not merely set when it is built.
    auto view = make(1, false, FenroSettings::defaults(), false, std::nullopt);
    view->setAccessAgain(true);
    EXPECT_EQ(textOf(*view, "onboarding.check.title"), OnboardingView::accessTitle(product));
    EXPECT_EQ(textOf(*view, "onboarding.check.why"), OnboardingView::accessWhy(true, product));
}

// The access page is the desktop check: the window manager found and whether it moves windows
// when asked; where none does, what works instead. No button but the ones that turn pages.
TEST_F(Onboarding, TheDesktopCheckNamesTheWindowManagerOrWhatIsMissing) {
    const wendrix::Product product{"Fenro", "Fenro"};
    struct Case {
        const char* name;
        bool granted;
        std::optional<std::string> manager;
        std::string detail;
        bool met;
    };
    // The name is shortened for display: "IceWM 3.3.1 (Linux/x86_64)" appears as "IceWM". When
    // windows cannot be moved, the detail is two sentences joined by one space: what is wrong,
    // then what works instead.
    const Case cases[] = {
        {"met", true, "Openbox", Words::accessCheckMet("Openbox"), true},
        {"long name", true, "IceWM 3.3.1 (Linux/x86_64)", Words::accessCheckMet("IceWM"), true},
        {"no moves", false, "Matchbox", Words::accessCheckNoMoves("Matchbox") + " " + Words::accessCheckWorks("Fenro"), false},
        {"none", false, std::nullopt, Words::accessCheckNone() + " " + Words::accessCheckWorks("Fenro"), false},
        {"unnamed", false, "", Words::accessCheckNoMoves(Words::welcomeUnnamedManager()) + " " + Words::accessCheckWorks("Fenro"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnboardingView::checkManager(c.granted, c.manager, product), qstr(c.detail));
        auto view = make(1, c.granted, FenroSettings::defaults(), false, c.manager);
        EXPECT_EQ(textOf(*view, "onboarding.check.manager.detail"), qstr(c.detail));
        // The two marks exclude each other by existing or not: the one that does not apply must be
        // absent, as hiding it would still let findChild return it.
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("onboarding.check.manager.met")) != nullptr, c.met);
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("onboarding.check.manager.missing")) != nullptr, !c.met);
        // The keys are checked once a window manager moves windows.
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("onboarding.check.keys")) != nullptr, c.granted);
        QStringList buttons;
        // Buttons of the other pages are children of the view too, so those not on show are
        // skipped. The list is compared in child order, which puts Back before the primary button.
        for (auto* b : view->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(view.get())) buttons << b->objectName();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("onboarding.back"), QStringLiteral("onboarding.primary")}));
    }
}

// Page one says what the window manager found does, by its name, or what one does where none
// answers; a new one is followed live.
TEST_F(Onboarding, TheWelcomePageNamesTheWindowManagerFound) {
    auto view = make(0, true, FenroSettings::defaults(), false, "IceWM 3.3.1 (Linux/x86_64)");
    // The title is shown in capitals, so the expected words are put in capitals after the name has
    // been filled in.
    EXPECT_EQ(textOf(*view, "onboarding.welcome.managerTitle"), qstr(Words::welcomeMacOSTitle("IceWM")).toUpper());
    view->setManager(std::nullopt);
    EXPECT_EQ(textOf(*view, "onboarding.welcome.managerTitle"), qstr(Words::welcomeNoManagerTitle()).toUpper());
    view->setManager("Openbox");
    EXPECT_EQ(textOf(*view, "onboarding.welcome.managerTitle"), qstr(Words::welcomeMacOSTitle("Openbox")).toUpper());
    EXPECT_EQ(OnboardingView::welcomeManager("Openbox", wendrix::Product{"Fenro", "Fenro"}), qstr(Words::welcomeMacOS("Openbox")));
    EXPECT_EQ(OnboardingView::welcomeManager(std::nullopt, wendrix::Product{"Fenro", "Fenro"}), qstr(Words::welcomeNoManager("Fenro")));
}

// Keys another program holds: the check names them with how to free them, the ready page does not
// promise the left half's keys and its note says what is held.
TEST_F(Onboarding, HeldKeysShowOnTheCheckAndTheReadyPage) {
    const TakenKeys held = icewmHolds();
    auto view = make(1, true);
    // The state before any key is held comes first, so the checks after setTakenKeys() prove a
    // change in the open view.
    EXPECT_EQ(textOf(*view, "onboarding.check.keys.detail"), qstr(Words::accessCheckKeysFree("Fenro")));
    EXPECT_TRUE(view->findChild<QWidget*>(QStringLiteral("onboarding.check.keys.met")));
    view->setTakenKeys(held);
    const QString keys = textOf(*view, "onboarding.check.keys.detail");
    // The keys held by icewmHolds() have Super in common, so the text names that one key instead
    // of listing each shortcut. The way to free them, checked next, depends on which manager holds
    // them.
    EXPECT_TRUE(keys.startsWith(qstr(Words::keysHeldKey("IceWM", "Super", "Fenro")))) << keys.toStdString();
    EXPECT_TRUE(keys.contains(qstr(Words::keysFree(ManagerKeys::Manager::icewm)))) << keys.toStdString();
    EXPECT_TRUE(view->findChild<QWidget*>(QStringLiteral("onboarding.check.keys.missing")));

    view->advance();
    EXPECT_EQ(lead(*view), qstr(Words::readyLeadHeld("IceWM")));
    // The ready page's note must repeat the check's text word for word, which is why that text was
    // kept before turning the page.
    EXPECT_EQ(textOf(*view, "onboarding.ready.note"), keys);
    // Empty held keys undo everything: the general note returns and the lead stops naming the
    // manager.
    view->setTakenKeys({});
    EXPECT_EQ(textOf(*view, "onboarding.ready.note"),
              QStringLiteral("Every shortcut starts with Ctrl, Alt and Super. A few add Shift. Change any of them in Settings."));
    EXPECT_NE(lead(*view), qstr(Words::readyLeadHeld("IceWM")));
}

// The ready page's list marks each shortcut another program holds: beside icewm every one with
// Super, each saying who holds it; with nothing held, none.
TEST_F(Onboarding, TheReadyPageMarksTheShortcutsAnotherProgramHolds) {
    auto view = make(1, true);
    view->setTakenKeys(icewmHolds());
    view->advance();
    auto* commands = view->findChild<QWidget*>(QStringLiteral("onboarding.commands"));
    ASSERT_NE(commands, nullptr);
    const auto marks = commands->findChildren<QWidget*>(QStringLiteral("onboarding.heldMark"));
    // Each default shortcut in the list contains Super and is therefore held, so there are as many
    // marks as key caps. The next line keeps 0 == 0 from passing.
    EXPECT_EQ(marks.size(), commands->findChildren<QWidget*>(QStringLiteral("onboarding.keyCaps")).size());
    EXPECT_FALSE(marks.isEmpty());
    for (QWidget* mark : marks) {
        // The words about who holds the shortcut sit on the mark's parent as its accessible
        // description, so the mark must stay a direct child of the widget that carries them.
        EXPECT_EQ(mark->parentWidget()->accessibleDescription(), qstr(Words::keysHeldBy("IceWM")));
        EXPECT_TRUE(mark->isVisibleTo(view.get()));
    }
    // findChildren() still returns a widget that merely waits for deferred deletion under its
    // parent, so the marks have to be out of the view's tree as soon as this call returns.
    view->setTakenKeys({});
    EXPECT_TRUE(view->findChildren<QWidget*>(QStringLiteral("onboarding.heldMark")).isEmpty());
}

// The way to free keys openbox holds names its command, which no line of the check breaks inside
// at the guide's width.
TEST_F(Onboarding, TheCommandToFreeHeldKeysStaysOnOneLine) {
    // Ctrl+Alt+← switches openbox's desktops.
    const std::map<std::string, wendrix::Shortcut> asked{
        {"leftHalf", wendrix::Shortcut{123, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option}}};
    auto view = make(1, true);
    view->setTakenKeys(TakenKeys::of(asked, {"leftHalf"}, "Openbox"));
    auto* detail = view->findChild<wendrix::InkText*>(QStringLiteral("onboarding.check.keys.detail"));
    ASSERT_NE(detail, nullptr);
    // Built with the same helper as the guide's text, since the search below needs the exact
    // string the helper returns.
    const QString command = qstr(Words::commandLine("openbox --reconfigure"));
    ASSERT_TRUE(detail->text().contains(command)) << detail->text().toStdString();
    const QStringList lines = detail->linesAt(detail->width());
    // Without a wrap the next check would prove nothing. A command broken over two lines would be
    // whole in neither, and the count would be 0 instead of 1.
    EXPECT_GT(lines.size(), 1) << "the text wraps";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(command); }), 1)
        << lines.join(QStringLiteral(" | ")).toStdString();
}

// The ready page names the held keys as the settings have them, not as they were built in.
TEST_F(Onboarding, TheReadyNoteNamesTheShortcutsAsTheSettingsHaveThem) {
    using M = wendrix::Shortcut::Modifiers;
    // Every command shortcut moved to Super alone, then one to Ctrl alone.
    FenroSettings superOnly = FenroSettings::defaults();
    // Keeps the key, and Shift where the default has it: Ctrl+Alt+Super becomes Super, and the
    // same with Shift becomes Super+Shift. That is why the expected note still says that a few add
    // Shift.
    for (const auto& [command, shortcut] : superOnly.commandShortcuts())
        superOnly.setShortcut(command, wendrix::Shortcut{shortcut.keyCode, shortcut.modifiers.contains(M::shift) ? M::command | M::shift : M::command});
    FenroSettings apart = superOnly;
    // One shortcut with Ctrl alone is enough to leave no modifier that all of them share, so the
    // note can no longer say what every shortcut starts with.
    apart.setShortcut(Command::leftHalf, wendrix::Shortcut{123, M::control});
    FenroSettings none = FenroSettings::defaults();
    // Goes through a fresh set of defaults, not through the settings being emptied in the loop.
    for (const auto& [command, shortcut] : FenroSettings::defaults().commandShortcuts()) none.setShortcut(command, std::nullopt);
    const struct {
        const char* what;
        FenroSettings settings;
        QString note;
    } cases[] = {
        {"Super alone", superOnly, QStringLiteral("Every shortcut starts with Super. A few add Shift. Change any of them in Settings.")},
        {"no key shared", apart,
         QStringLiteral("Your shortcuts start with different keys. Settings lists them all, and you can change any of them there.")},
        {"no shortcut", none, QStringLiteral("No shortcut is set. Give the layouts keys in Settings.")},
    };
    for (const auto& c : cases) {
        auto view = make(2, true, c.settings);
        EXPECT_EQ(textOf(*view, "onboarding.ready.note"), c.note) << c.what;
    }
}

// Another program holds Ctrl+Alt+Super+Z; then a German keymap comes in (Z and Y change places):
// once the views hear of it, the check and the ready page name the key on the new layout.
TEST_F(Onboarding, HeldKeysAreNamedOnANewKeyboardLayout) {
    std::map<std::string, wendrix::Shortcut> asked;
    for (const auto& [name, keys] : FenroSettings::defaults().bindings(false))
        if (keys.keyCode == 6) asked.emplace(name, keys);
    // The first entry's name is used below as the refused one, so the map must not be empty.
    ASSERT_FALSE(asked.empty());
    auto view = make(1, true, FenroSettings::defaults(), false, "Openbox", TakenKeys::of(asked, {asked.begin()->first}, "Openbox"));
    // Looks for the whole combination, so a lone Z or Y elsewhere in the sentence does not count.
    const auto named = [&](const char* part, const char* key) {
        return textOf(*view, part).contains(QStringLiteral("Ctrl+Alt+Super+") + QLatin1String(key));
    };
    EXPECT_TRUE(named("onboarding.check.keys.detail", "Z")) << textOf(*view, "onboarding.check.keys.detail").toStdString();
    EXPECT_TRUE(named("onboarding.ready.note", "Z")) << textOf(*view, "onboarding.ready.note").toStdString();

    // The held key stays code 6; only its label changes, from Z to Y. Code 16 takes Z to complete
    // the swap. No held keys are set again, so the new name can come from the relabelling alone.
    keys.overrides = {{6, "y"}, {16, "z"}};
    // Parts of earlier views wait to be deleted, over key labels that are gone: deleted first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KeyCaps::relabelAll();
    // The ready page is not on show here, yet its note has to be renamed too, or it would be out
    // of date when the page is turned.
    for (const char* part : {"onboarding.check.keys.detail", "onboarding.ready.note"}) {
        EXPECT_TRUE(named(part, "Y")) << part << ": " << textOf(*view, part).toStdString();
        EXPECT_FALSE(named(part, "Z")) << part << ": " << textOf(*view, part).toStdString();
    }
}

TEST_F(Onboarding, ReadyPageNamesTheLeftHalfShortcutOrNothingWhenItIsCleared) {
    FenroSettings cleared = FenroSettings::defaults();
    cleared.cleared.insert(Command::leftHalf);
    auto bound = make(2, true);
    auto unbound = make(2, true, cleared);
    const auto shortcut = FenroSettings::defaults().shortcut(Command::leftHalf);
    ASSERT_TRUE(shortcut);
    // The expected text is made from the same key labels that the view was given, so the two agree
    // on how the keys are written.
    EXPECT_EQ(lead(*bound), qstr(Words::readyLead(KeyCaps::text(*shortcut, keys).toStdString())));
    EXPECT_EQ(lead(*unbound), qstr(Words::readyLead("")));
    const auto row = QStringLiteral("onboarding.command.") + qstr(Words::cmd2(Command::leftHalf));
    // The row itself is there in both views. Clearing the shortcut takes away just the key caps in
    // it.
    EXPECT_EQ(childrenOf<KeyCaps>(*bound->findChild<QWidget*>(row)).size(), 1u);
    EXPECT_TRUE(childrenOf<KeyCaps>(*unbound->findChild<QWidget*>(row)).empty());
}

// Escape asks the window's owner to close the guide on every page, whatever the check says, and
// turns no page; Back turns back and stops at the welcome page.
TEST_F(Onboarding, EscapeClosesOnEveryPageAndBackStopsAtTheWelcomePage) {
    // Six views, two permissions by three pages. The one without the permission on the check page
    // matters most: Return is off there, but Escape must still work. The finished list is shared,
    // so a single finish in any round fails the later ones too.
    for (const bool granted : {true, false})
        for (int page = 0; page < OnboardingView::steps; ++page) {
            auto view = make(page, granted);
            int closes = 0;
            view->setCloseRequest([&closes] { ++closes; });
            press(*view, Qt::Key_Escape);
            EXPECT_EQ(closes, 1) << "page " << page << ", check met " << granted;
            EXPECT_EQ(view->step(), page);
            EXPECT_TRUE(finished.empty()) << "closing is not finishing";
        }
    auto view = make(2, true);
    back(*view)->click();
    EXPECT_EQ(view->step(), 1);
    back(*view)->click();
    EXPECT_EQ(view->step(), 0);
    // Called directly because the welcome page shows no Back button to click; at page 0 it has to
    // change nothing.
    view->back();
    EXPECT_EQ(view->step(), 0);
    EXPECT_EQ(view->findChild<wendrix::StepDots*>(QStringLiteral("onboarding.dots"))->current(), 0);
}

TEST_F(Onboarding, ReturnAdvancesExceptOnTheAccessPageWithoutThePermission) {
    auto view = make(0, false);
    press(*view, Qt::Key_Return);
    EXPECT_EQ(view->step(), 1);
    press(*view, Qt::Key_Return);
    EXPECT_EQ(view->step(), 1) << "Return does not skip the check";
    view->setGranted(true);
    // The permission also starts the automatic turn, but the harness is not advanced here, so
    // reaching page 2 is the work of Return.
    press(*view, Qt::Key_Return);
    EXPECT_EQ(view->step(), 2);
}

TEST_F(Onboarding, DoneHandsTheSwitchsValueAndStaysOnTheReadyPage) {
    auto view = make(2, true);
    // Pressed before the switch is touched, which records its starting value, on. After one click
    // the second press records off, and that both presses count shows that Done leaves the page
    // usable.
    primary(*view)->click();
    auto* toggle = view->findChild<QAbstractButton*>(QStringLiteral("onboarding.openAtLogin"));
    ASSERT_NE(toggle, nullptr);
    toggle->click();
    EXPECT_FALSE(view->openAtLogin());
    primary(*view)->click();
    EXPECT_EQ(finished, (std::vector<bool>{true, false}));
    EXPECT_EQ(view->step(), 2);
}

TEST_F(Onboarding, ThePrimaryButtonIsFilledOnlyWhenItIsTheMainAction) {
    auto view = make(1, false);
    const auto centre = [&] {
        const QImage image = wendrix::ViewHarness::grab(*view);
        auto* b = primary(*view);
        // Samples about six pixels in from the button's left edge at mid height, away from the
        // label in the middle. For a width of 101 the centre is x = 50, and 50 - (50 - 6) = 6. The
        // point is worked out anew each time, as the button's width may change with its label.
        return image.pixelColor(b->mapTo(view.get(), b->rect().center() - QPoint(b->width() / 2 - 6, 0)));
    };
    const QColor quiet = centre();
    view->setGranted(true);
    const QColor filled = centre();
    // Adds the differences in hue and saturation, so lightness alone does not count. A grey has
    // hue -1 and saturation 0, so a clearly coloured fill lies well beyond 60.
    EXPECT_GT(std::abs(filled.hue() - quiet.hue()) + std::abs(filled.saturation() - quiet.saturation()), 60)
        << "quiet " << quiet.name().toStdString() << " filled " << filled.name().toStdString();
}

TEST(OnboardingTurn, SlidesInFromTheRightUnlessMotionIsReduced) {
    struct Case {
        double progress;
        bool reduce;
        OnboardingView::Turn turn;
    };
    // The turn holds the new page's opacity, its offset to the right and the old page's opacity.
    // Halfway they are 0.5, 24 * (1 - 0.5) = 12 and 1 - 0.5 = 0.5. Reduced motion keeps the fades
    // and drops the offset. Progress beyond 1, as in 1.2, counts as 1.
    const Case cases[] = {
        {0, false, {0, 24, 1}},  {0.5, false, {0.5, 12, 0.5}}, {1, false, {1, 0, 0}},
        {0, true, {0, 0, 1}},    {0.5, true, {0.5, 0, 0.5}},   {1.2, false, {1, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(OnboardingView::turnAt(c.progress, c.reduce), c.turn) << c.progress << " " << c.reduce;
}

TEST_F(Onboarding, AStepChangeTurnsThePageAndTheOldOneFadesOut) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        auto view = make(0, true);
        // A live view on screen: the turn is animated.
        wendrix::ViewEnvironment::setOffscreen(view.get(), false);
        // Set for both values, so the result does not depend on the motion setting of the machine
        // that runs the test.
        wendrix::ViewEnvironment::setReduceMotionOverride(view.get(), reduce);
        view->show();
        primary(*view)->click();
        ASSERT_TRUE(view->turning());
        ASSERT_NE(view->leavingPicture(), nullptr);
        auto* page = view->findChild<QWidget*>(QStringLiteral("onboarding.accessScroll"));
        ASSERT_NE(page, nullptr);
        auto* effect = dynamic_cast<wendrix::MotionEffect*>(page->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        // Read before any time passes: the new page must already be shifted and transparent, or it
        // would flash at full strength before the animation starts.
        EXPECT_EQ(effect->translation().x(), reduce ? 0 : 24);
        EXPECT_EQ(effect->opacity(), 0);

        harness.advance(0.15);
        // The bounds are wide on purpose of the check: it asks that the page is partway in after
        // 0.15 s, not for an exact point on the curve.
        EXPECT_GT(effect->opacity(), 0.2);
        EXPECT_LT(effect->opacity(), 0.8);
        if (reduce) {
            EXPECT_EQ(effect->translation().x(), 0);
        } else {
            EXPECT_GT(effect->translation().x(), 4);
        }

        // 0.45 s in all, by which time the turn is over and both the picture of the old page and
        // the effect on the new one must be gone.
        harness.advance(0.3);
        EXPECT_FALSE(view->turning());
        EXPECT_EQ(view->leavingPicture(), nullptr);
        EXPECT_EQ(page->graphicsEffect(), nullptr) << "nothing stays between the page and the screen";
        EXPECT_EQ(view->step(), 1);
    }
}

TEST_F(Onboarding, TheAccessPageScrollsOnlyWhenTheCheckIsTooLongToFit) {
    struct Case {
        const char* name;
        bool granted;
        bool again;
        std::optional<std::string> manager;
        TakenKeys taken;
    };
    const Case cases[] = {
        {"met", true, false, "Openbox", {}},
        {"none", false, false, std::nullopt, {}},
        {"again", false, true, std::nullopt, {}},
        {"held", true, false, "IceWM 3.3.1 (Linux/x86_64)", icewmHolds()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = make(1, c.granted, FenroSettings::defaults(), c.again, c.manager, c.taken);
        view->show();
        // No event loop runs in the test, so the pending layout requests are delivered by hand;
        // the heights read below would otherwise be from before the layout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("onboarding.accessScroll"));
        ASSERT_NE(scroll, nullptr);
        auto* page = view->findChild<QWidget*>(QStringLiteral("onboarding.check"));
        ASSERT_NE(page, nullptr);
        // The check is never squeezed: every line of it shows, in a page that scrolls when the
        // whole is taller than the window allows.
        EXPECT_GE(page->height(), page->minimumHeight());
        for (const char* name : {"onboarding.check.why", "onboarding.check.manager.detail", "onboarding.check.keys.detail"}) {
            auto* text = view->findChild<wendrix::InkText*>(QString::fromLatin1(name));
            // The text about the keys is absent while no manager moves windows, so a missing text
            // is not a failure here.
            if (!text) continue;
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << name << ": no line is cut off";
        }
        // Holds in both directions: a page taller than the viewport must scroll, and one that fits
        // must not. The case with held keys is judged by this alone, since whether its longer text
        // fits depends on the size of the text.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, page->minimumHeight() > scroll->viewport()->height());
        if (c.granted && c.taken.empty()) {
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "the met check fits";
        }
    }
}

} // namespace
} // namespace fenro
