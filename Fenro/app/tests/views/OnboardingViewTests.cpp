/*
 * Drives the guide's three pages (0 welcome, 1 access, 2 ready) by clicks, key presses and changes
 * of the permission, and reads back the step, the texts and the callbacks. Each view is made on
 * the harness's queue, so delayed turns and animations move when a test advances the time. What a
 * view reports goes into the fixture, which all views of one test share. The rules for the button
 * row and the starting page are checked first as plain functions and then on a made view, so a
 * failure tells which of the two is wrong.
 */
#include "ViewFixture.h"
#include "fenro/Words.h"
#include "fenro/app/KeyCaps.h"
#include "fenro/app/OnboardingView.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/Copy.h"
#include "wendrix/Permission.h"
#include "wendrix/views/InkText.h"
#include "wendrix/views/PermissionStep.h"
#include "wendrix/views/PillButton.h"
#include "wendrix/views/StepDots.h"

#include "wendrix/views/MotionEffect.h"
#include "wendrix/views/ViewEnvironment.h"

#include <QKeySequence>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <memory>
#include <optional>
#include <vector>

namespace fenro {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The children of one type; the kit's widgets carry no meta-object of their own, so
// `findChildren` of a kit type would match any widget.
template <typename T>
std::vector<T*> childrenOf(const QWidget& parent) {
    std::vector<T*> found;
    // findChildren walks the whole tree below the parent, so deeper descendants are found too; the
    // parent itself is not.
    for (auto* w : parent.findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w)) found.push_back(t);
    return found;
}

struct Onboarding : testing::ViewFixture {
    platform::SimKeyLabels keys;
    // One entry for each time the guide was finished, in order, holding the open-at-login value it
    // handed over. Empty means that it was not finished.
    std::vector<bool> finished;
    int opened = 0;

    std::unique_ptr<OnboardingView> make(int start, bool granted, FenroSettings settings = FenroSettings::defaults(),
                                         bool again = false) {
        // The callbacks capture the fixture, so a view must not outlive it; the tests hold their
        // views in locals.
        OnboardingView::Inputs inputs{wendrix::Product{"Fenro", "Fenro"}, std::move(settings), granted, again, [this] { ++opened; }};
        auto view = std::make_unique<OnboardingView>(std::move(inputs), start, [this](bool v) { finished.push_back(v); },
                                                     harness.queue, keys);
        // stage() gets a bare pointer; the caller owns the view.
        stage(view.get());
        return view;
    }
    static wendrix::PillButton* primary(QWidget& v) { return v.findChild<wendrix::PillButton*>(QStringLiteral("onboarding.primary")); }
    static wendrix::PillButton* back(QWidget& v) { return v.findChild<wendrix::PillButton*>(QStringLiteral("onboarding.back")); }
    static QString lead(QWidget& v) { return v.findChild<wendrix::InkText*>(QStringLiteral("onboarding.ready.lead"))->text(); }
    // Presses `key` as Qt would: through every enabled shortcut for it on a page on show; more
    // than one would be ambiguous and none would fire.
    static void press(QWidget& v, Qt::Key key) {
        std::vector<QShortcut*> live;
        for (auto* s : v.findChildren<QShortcut*>()) {
            auto* owner = qobject_cast<QWidget*>(s->parent());
            // isVisibleTo asks whether the owner would show if the view did, so this works for
            // views that were not shown. The view itself is let through separately, since a window
            // not yet shown counts as hidden.
            if (s->key() == QKeySequence(key) && s->isEnabled() && (owner == &v || owner->isVisibleTo(&v))) live.push_back(s);
        }
        // A failure here ends press(), not the test that called it.
        ASSERT_LE(live.size(), 1u) << "ambiguous key";
        // The signal is emitted directly, so neither focus nor an active window is needed. With no
        // live shortcut the press does nothing.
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
    // The permission matters on step 1 alone: without it the button reads Not Now, is not
    // prominent and gives up the Return key. Step 2 offers Done either way.
    const Case cases[] = {
        {0, false, false, Words::onboardingNext(), true},   {0, true, false, Words::onboardingNext(), true},
        {1, false, true, Words::onboardingNotNow(), false}, {1, true, true, Words::onboardingNext(), true},
        {2, false, true, Words::onboardingDone(), true},    {2, true, true, Words::onboardingDone(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " granted " << c.granted);
        const auto rule = OnboardingView::buttons(c.step, c.granted);
        EXPECT_EQ(rule.back, c.back);
        EXPECT_EQ(rule.primary, q(c.primary));
        EXPECT_EQ(rule.prominent, c.prominent);
        EXPECT_EQ(rule.returnKey, c.prominent) << "Not Now has no keyboard shortcut";
        auto view = make(c.step, c.granted);
        EXPECT_EQ(view->step(), c.step);
        EXPECT_EQ(back(*view)->isVisibleTo(view.get()), c.back);
        EXPECT_EQ(primary(*view)->text(), q(c.primary));
        EXPECT_EQ(primary(*view)->prominent(), c.prominent);
    }
}

TEST_F(Onboarding, StartStepTurnsPagesFromTheWelcomePageNeverPastTheReadyPage) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {-3, 0}};
    for (auto [start, step] : cases) {
        // startFlow is given no negative number, while the view below gets the raw start: for -3
        // the function sees 0 and the view has to limit -3 itself. A start of 5 ends on 2 in both.
        EXPECT_EQ(OnboardingView::startFlow(std::max(start, 0)).step(), step) << start;
        EXPECT_EQ(make(start, false)->step(), step) << start;
    }
}

TEST_F(Onboarding, GrantingOnTheAccessPageTurnsToTheReadyPageAfterTheDelay) {
    auto view = make(1, false);
    view->setGranted(true);
    EXPECT_EQ(primary(*view)->text(), q(Words::onboardingNext())) << "Not Now turns into Continue at once";
    // Stops 0.1 short of the delay, where the page must still stand; the next 0.2 ends 0.1 past
    // it.
    harness.advance(OnboardingView::autoAdvanceDelay - 0.1);
    EXPECT_EQ(view->step(), 1);
    harness.advance(0.2);
    EXPECT_EQ(view->step(), 2);
    EXPECT_TRUE(finished.empty()) << "the automatic turn never finishes the guide";
}

TEST_F(Onboarding, GrantingElsewhereOrAlreadyGrantedDoesNotTurnThePage) {
    auto welcome = make(0, false);
    welcome->setGranted(true);
    auto opened = make(1, true);
    // Both views wait on the one queue, so a single advance would turn either. Neither turns: the
    // turn comes from being granted while the access page is up, not from starting out granted.
    harness.advance(2);
    EXPECT_EQ(welcome->step(), 0);
    EXPECT_EQ(opened->step(), 1);
    EXPECT_EQ(primary(*opened)->text(), q(Words::onboardingNext()));
}

TEST_F(Onboarding, LosingThePermissionBringsBackNotNowAndTheNoAccessLead) {
    auto view = make(1, true);
    view->setGranted(false);
    EXPECT_EQ(primary(*view)->text(), q(Words::onboardingNotNow()));
    harness.advance(2);
    EXPECT_EQ(view->step(), 1) << "losing the permission schedules nothing";
    // The guide can go on without the permission. From here the lead on the ready page has to
    // follow each change of it, in both directions.
    view->advance();
    EXPECT_EQ(lead(*view), q(Words::readyLeadNoAccess(wendrix::Permission::accessibility().name())));
    view->setGranted(true);
    EXPECT_NE(lead(*view), q(Words::readyLeadNoAccess(wendrix::Permission::accessibility().name())));
    view->setGranted(false);
    EXPECT_EQ(lead(*view), q(Words::readyLeadNoAccess(wendrix::Permission::accessibility().name())));
}

TEST_F(Onboarding, AccessAgainChangesTheStepsTitleAndReason) {
    const wendrix::Product product{"Fenro", "Fenro"};
    EXPECT_EQ(OnboardingView::accessTitle(false, product), q(Words::accessStepTitle("Fenro")));
    EXPECT_EQ(OnboardingView::accessTitle(true, product),
              q(wendrix::Copy::Permission::againTitle(wendrix::Permission::accessibility())));
    // When access is asked for again, the reason is the "again" detail, a space, and then the
    // ordinary reason, so it is the longer text.
    EXPECT_EQ(OnboardingView::accessWhy(true, product),
              q(wendrix::Copy::Permission::againDetail(wendrix::Permission::accessibility(), product) + " " +
                Words::accessWhy("Fenro")));
    auto view = make(1, false);
    view->setAccessAgain(true);
    auto* step = view->findChild<wendrix::PermissionStep*>(QStringLiteral("onboarding.permission"));
    ASSERT_NE(step, nullptr);
    bool titled = false;
    // The title is searched by its text among the step's labels; one match is enough.
    for (auto* t : childrenOf<wendrix::InkText>(*step)) titled |= t->text() == OnboardingView::accessTitle(true, product);
    EXPECT_TRUE(titled);
    // The step's button has to reach the callback passed in through Inputs.
    step->openButton()->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(Onboarding, ReadyPageNamesTheLeftHalfShortcutOrNothingWhenItIsCleared) {
    FenroSettings cleared = FenroSettings::defaults();
    // Putting a command into the cleared set takes away its default shortcut.
    cleared.cleared.insert(Command::leftHalf);
    auto bound = make(2, true);
    auto unbound = make(2, true, cleared);
    const auto shortcut = FenroSettings::defaults().shortcut(Command::leftHalf);
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(lead(*bound), q(Words::readyLead(KeyCaps::text(*shortcut, keys).toStdString())));
    EXPECT_EQ(lead(*unbound), q(Words::readyLead("")));
    const auto row = QStringLiteral("onboarding.command.") + q(Words::cmd2(Command::leftHalf));
    // The command's row exists in both views; a cleared shortcut removes the key caps from it, not
    // the row.
    EXPECT_EQ(childrenOf<KeyCaps>(*bound->findChild<QWidget*>(row)).size(), 1u);
    EXPECT_TRUE(childrenOf<KeyCaps>(*unbound->findChild<QWidget*>(row)).empty());
}

TEST_F(Onboarding, BackAndEscapeStopAtTheWelcomePage) {
    auto view = make(2, true);
    press(*view, Qt::Key_Escape);
    EXPECT_EQ(view->step(), 1);
    back(*view)->click();
    EXPECT_EQ(view->step(), 0);
    // Already on step 0, neither Escape nor back() may go below it, and the dots must agree.
    press(*view, Qt::Key_Escape);
    view->back();
    EXPECT_EQ(view->step(), 0);
    EXPECT_EQ(view->findChild<wendrix::StepDots*>(QStringLiteral("onboarding.dots"))->current(), 0);
}

TEST_F(Onboarding, ReturnAdvancesExceptOnTheAccessPageWithoutThePermission) {
    auto view = make(0, false);
    press(*view, Qt::Key_Return);
    EXPECT_EQ(view->step(), 1);
    // On the access page without the permission, Return presses the step's open button: opened
    // becomes 1 and the page stays.
    press(*view, Qt::Key_Return);
    EXPECT_EQ(view->step(), 1) << "Return belongs to the step's open button";
    EXPECT_EQ(opened, 1);
    view->setGranted(true);
    // The grant also starts the automatic turn, but the queue is not advanced here, so the move to
    // step 2 can come from the key alone.
    press(*view, Qt::Key_Return);
    EXPECT_EQ(view->step(), 2);
}

TEST_F(Onboarding, DoneHandsTheSwitchsValueAndStaysOnTheReadyPage) {
    auto view = make(2, true);
    // The first click, before the switch is touched, hands over true, the switch's starting value;
    // the one after the toggle hands over false. Two entries also show that finishing does not
    // lock the page.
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
        // Samples near the button's left end at half its height, away from the middle where text
        // could lie under the point. For a width of 100 the centre is x = 49, less 50 - 6 = 44,
        // which gives x = 5.
        return image.pixelColor(b->mapTo(view.get(), b->rect().center() - QPoint(b->width() / 2 - 6, 0)));
    };
    const QColor quiet = centre();
    view->setGranted(true);
    const QColor filled = centre();
    // Hue and saturation differences are added. Qt gives a colour without hue -1, so grey against
    // hue 210 and saturation 200 gives 211 + 200 = 411, while two greys of different lightness
    // give 0.
    EXPECT_GT(std::abs(filled.hue() - quiet.hue()) + std::abs(filled.saturation() - quiet.saturation()), 60)
        << "quiet " << quiet.name().toStdString() << " filled " << filled.name().toStdString();
}

TEST(OnboardingTurn, SlidesInFromTheRightUnlessMotionIsReduced) {
    struct Case {
        double progress;
        bool reduce;
        OnboardingView::Turn turn;
    };
    // The three numbers are the new page's opacity, its offset to the right and the old page's
    // opacity. The offset is 24 * (1 - progress), so 12 at 0.5; reduced motion keeps it at 0 and
    // leaves the fade. Progress past the end, 1.2, counts as 1.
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
        wendrix::ViewEnvironment::setReduceMotionOverride(view.get(), reduce);
        view->show();
        primary(*view)->click();
        ASSERT_TRUE(view->turning());
        ASSERT_NE(view->leavingPicture(), nullptr);
        auto* page = view->findChild<QWidget*>(QStringLiteral("onboarding.accessScroll"));
        ASSERT_NE(page, nullptr);
        auto* effect = dynamic_cast<wendrix::MotionEffect*>(page->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        // No time has passed since the click, so this is the start of the turn: the new page is
        // still transparent and, with full motion, 24 to the right.
        EXPECT_EQ(effect->translation().x(), reduce ? 0 : 24);
        EXPECT_EQ(effect->opacity(), 0);

        harness.advance(0.15);
        // Wide limits prove that the fade is under way without fixing its exact curve or length.
        EXPECT_GT(effect->opacity(), 0.2);
        EXPECT_LT(effect->opacity(), 0.8);
        if (reduce) {
            EXPECT_EQ(effect->translation().x(), 0);
        } else {
            EXPECT_GT(effect->translation().x(), 4);
        }

        // By 0.45 in all the turn must be over. The page owns its effect, and Qt deletes it on
        // removal, so the pointer effect must not be read after this.
        harness.advance(0.3);
        EXPECT_FALSE(view->turning());
        EXPECT_EQ(view->leavingPicture(), nullptr);
        EXPECT_EQ(page->graphicsEffect(), nullptr) << "nothing stays between the page and the screen";
        EXPECT_EQ(view->step(), 1);
    }
}

TEST_F(Onboarding, TheAccessPageScrollsOnlyWhenItsReasonIsTooLongToFit) {
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "again" : "first time");
        auto view = make(1, false, FenroSettings::defaults(), again);
        view->show();
        // Layouts are recomputed on posted events. Delivering them here gives the final heights
        // without running an event loop; earlier, the sizes below could be stale.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("onboarding.accessScroll"));
        ASSERT_NE(scroll, nullptr);
        auto* step = childrenOf<wendrix::PermissionStep>(*view).front();
        // The step is never squeezed: every line of its reason shows, in a page that scrolls
        // when the whole is taller than the window allows.
        EXPECT_GE(step->height(), step->minimumHeight());
        auto* why = dynamic_cast<wendrix::InkText*>(step->findChild<QWidget*>(QStringLiteral("permissionStep.why")));
        ASSERT_NE(why, nullptr);
        EXPECT_GE(why->height(), why->heightForWidth(why->width())) << "no line of the reason is cut off";
        // Five lines against three, because the "again" detail is put before the ordinary reason.
        EXPECT_EQ(why->linesAt(why->width()).size(), again ? 5 : 3);
        // Checked in both directions: a scroll range exists exactly when the step's minimum height
        // exceeds the viewport's.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, step->minimumHeight() > scroll->viewport()->height());
        if (!again) {
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "the first-time page fits";
        }
    }
}

} // namespace
} // namespace fenro
