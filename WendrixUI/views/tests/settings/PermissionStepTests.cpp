/*
 * Checks the settings step that asks for a system permission, first as a plain decision about what
 * it shows, then as a live widget whose buttons and Return key are pressed. PermissionStep::face
 * turns the permission and three flags into a note and the state of the buttons, and setGranted
 * moves a step that is already built from one state to the other. StepShown holds the window,
 * hands the step callbacks that count presses, and reads the texts back by object name.
 */
#include "ViewTest.h"

#include "wendrix/looks/AccentPair.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PathCrumbs.h"
#include "wendrix/views/settings/PermissionStep.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace wendrix {
namespace {

using PermissionSteps = ViewTest;

// Only the name is filled in; the notes and the second instruction are checked to carry it.
Product fenroProduct() {
    Product p;
    p.name = "Fenro";
    return p;
}

// A step in a shown, active window, counting presses of its buttons.
struct StepShown {
    QWidget window;
    int opens = 0;
    int reopens = 0;
    // Owned by window, its parent, so it goes when the window does.
    PermissionStep* step;
    StepShown(const Permission& permission, bool granted, bool withReopen = true, bool returnOpens = true) {
        // Left empty, this makes the step build no reopen button at all, and reopenButton() then
        // returns null.
        std::optional<std::function<void()>> reopen;
        // The callbacks hold a pointer to this object and raise its counters. The QWidget member
        // rules out copying or moving it, so the pointer stays good for as long as the step lives.
        if (withReopen) reopen = [this] { ++reopens; };
        step = new PermissionStep(permission, fenroProduct(), QStringLiteral("Let Fenro move windows"),
                                  QStringLiteral("Fenro places windows through the window manager."), "rectangle.split.2x1.fill", granted,
                                  reopen, returnOpens, [this] { ++opens; }, &window);
        ViewEnvironment::setAccent(&window, Accent(AccentPair::fenro()));
        ViewEnvironment::setOffscreen(&window, true);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(step);
        window.resize(560, 520);
        window.show();
        // Qt fires a window's shortcuts only while that window is active, so this comes before any
        // pressReturn.
        QApplication::setActiveWindow(&window);
    }
    // The name must belong to an InkText inside the step, since the pointer found is used straight
    // away.
    QString textOf(const char* name) { return step->findChild<InkText*>(QString::fromLatin1(name))->text(); }
    // The status line's shown text.
    QString statusText() {
        for (const char* name : {"permissionStep.status.on", "permissionStep.status.waiting"}) {
            auto* line = step->findChild<InkText*>(QString::fromLatin1(name));
            // isVisibleTo(step) asks only whether the line is hidden within the step, so the
            // answer does not hang on the state of the window around it. An empty result means
            // that neither line is shown.
            if (line->isVisibleTo(step)) return line->text();
        }
        return {};
    }
    void pressReturn() { QTest::keyClick(&window, Qt::Key_Return); }
};

TEST_F(PermissionSteps, FaceFollowsThePermissionAndItsState) {
    const Product product = fenroProduct();
    struct Case {
        const char* name;
        Permission permission;
        bool granted, hasReopen, returnOpens;
        // From here on the fields are expected results; the ones above go into face().
        std::optional<std::string> note;
        bool reopen, prominent, returnPresses;
    };
    // Reopen and Return each need two things at once: the permission still off, and the caller
    // offering them. The open button's prominence hangs on the permission alone, as the third case
    // shows, where it stays prominent without the other two.
    const Case cases[] = {
        {"accessibility off", Permission::accessibility(), false, true, true, Copy::Permission::stuckAddAgain(product), true, true, true},
        {"screen recording off", Permission::screenRecording(), false, true, true, Copy::Permission::stuck(product), true, true, true},
        {"off without reopen or Return", Permission::accessibility(), false, false, false, Copy::Permission::stuckAddAgain(product), false,
         true, false},
        {"on", Permission::accessibility(), true, true, true, std::nullopt, false, false, false},
        {"screen recording on", Permission::screenRecording(), true, false, true, std::nullopt, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called without building a step, so the rules are checked apart from any widget.
        const PermissionStep::Face face = PermissionStep::face(c.permission, product, c.granted, c.hasReopen, c.returnOpens);
        EXPECT_EQ(face.secondNote, c.note);
        EXPECT_EQ(face.showsReopen, c.reopen);
        EXPECT_EQ(face.openProminent, c.prominent);
        EXPECT_EQ(face.returnOpens, c.returnPresses);
    }
    // The screen-recording note asks to press the open button again, the other to add it again.
    EXPECT_NE(Copy::Permission::stuck(product).find("press Open System Settings again"), std::string::npos);
    EXPECT_NE(Copy::Permission::stuckAddAgain(product).find("click + and choose Fenro again"), std::string::npos);
}

TEST_F(PermissionSteps, ThreeElementPathGivesTheFirstStepAndCrumbs) {
    // The pane that comes back has three names, and both the sentence of the first instruction and
    // the crumbs are made from them.
    const Permission accessibility = Permission::accessibilityFor(15);
    StepShown shown(accessibility, false);
    EXPECT_EQ(shown.textOf("permissionStep.step1.text"), QStringLiteral("Go to System Settings > Privacy & Security > Accessibility."));
    EXPECT_EQ(shown.textOf("permissionStep.step2.text"), QStringLiteral("Turn on Fenro in the list."));

    PathCrumbs* crumbs = shown.step->crumbs();
    EXPECT_EQ(crumbs->accessibleName(), QStringLiteral("System Settings, Privacy & Security, Accessibility"));
    const PathCrumbs::Layout layout = PathCrumbs::layout(accessibility.pane);
    ASSERT_EQ(layout.entries.size(), 3u);
    EXPECT_FALSE(layout.entries[0].chevron);
    EXPECT_TRUE(layout.entries[1].chevron && layout.entries[2].chevron);
    EXPECT_EQ(std::count_if(layout.entries.begin(), layout.entries.end(), [](const auto& e) { return e.last; }), 1);
    EXPECT_TRUE(layout.entries[2].last);
    // Each piece follows the one before it, apart by the spacing.
    for (std::size_t i = 1; i < layout.entries.size(); ++i) {
        // The loop starts at 1 because entry 0 has no chevron to read. Checking each gap against
        // the piece before it also proves the order from left to right.
        EXPECT_DOUBLE_EQ(layout.entries[i].chevron->left(), layout.entries[i - 1].capsule.right() + PathCrumbs::spacing);
        EXPECT_DOUBLE_EQ(layout.entries[i].capsule.left(), layout.entries[i].chevron->right() + PathCrumbs::spacing);
    }
    // The right edge can fall on a fraction, so it is rounded up; cutting it down would clip the
    // last capsule.
    EXPECT_EQ(crumbs->sizeHint().width(), int(std::ceil(layout.entries[2].capsule.right())));

    // The last capsule alone is drawn in the accent; a one-element path is drawn like it.
    const QImage three = harness.grab(*crumbs);
    // Samples the fill near the top edge, half the capsule's height in from the left so that the
    // point is past a rounded end. A capsule 20 high at 0, 0 would be read at 10, 2.
    auto fillAt = [](const QImage& image, const QRectF& capsule) {
        return image.pixelColor(int(capsule.left() + capsule.height() / 2), int(capsule.top() + 2));
    };
    const QColor plain = fillAt(three, layout.entries[0].capsule);
    const QColor accent = fillAt(three, layout.entries[2].capsule);
    EXPECT_FALSE(near(plain, accent, 4));
    EXPECT_TRUE(near(fillAt(three, layout.entries[1].capsule), plain));

    // A path of one name makes a crumb that is first and last at once: no chevron, but the accent
    // fill. Its colour is compared with the one read from the three-piece path above.
    StepShown single(Permission{"photos", {"Photos"}}, false);
    const PathCrumbs::Layout one = PathCrumbs::layout({"Photos"});
    ASSERT_EQ(one.entries.size(), 1u);
    EXPECT_FALSE(one.entries[0].chevron);
    EXPECT_TRUE(one.entries[0].last);
    EXPECT_TRUE(near(fillAt(harness.grab(*single.step->crumbs()), one.entries[0].capsule), accent));
    EXPECT_EQ(single.step->crumbs()->accessibleName(), QStringLiteral("Photos"));
}

TEST_F(PermissionSteps, GrantingDropsTheSecondNoteReopenAndReturn) {
    StepShown shown(Permission::accessibility(), false);
    EXPECT_EQ(shown.textOf("permissionStep.secondNote"), QString::fromStdString(Copy::Permission::stuckAddAgain(fenroProduct())));
    EXPECT_TRUE(shown.step->secondNote()->isVisibleTo(shown.step));
    EXPECT_TRUE(shown.step->reopenButton()->isVisibleTo(shown.step));
    EXPECT_TRUE(shown.step->openButton()->prominent());
    EXPECT_EQ(shown.statusText(), QStringLiteral("Waiting for the switch"));
    EXPECT_TRUE(shown.step->findChild<QWidget*>(QStringLiteral("permissionStep.status.dot"))->isVisibleTo(shown.step));
    shown.pressReturn();
    EXPECT_EQ(shown.opens, 1);
    shown.step->reopenButton()->click();
    EXPECT_EQ(shown.reopens, 1);

    // The same widgets are hidden, not removed, so the note and the reopen button can still be
    // asked for afterwards.
    shown.step->setGranted(true);
    EXPECT_FALSE(shown.step->secondNote()->isVisibleTo(shown.step));
    EXPECT_FALSE(shown.step->reopenButton()->isVisibleTo(shown.step));
    EXPECT_FALSE(shown.step->openButton()->prominent());
    EXPECT_EQ(shown.statusText(), QStringLiteral("Turned on"));
    EXPECT_FALSE(shown.step->findChild<QWidget*>(QStringLiteral("permissionStep.status.dot"))->isVisibleTo(shown.step));
    EXPECT_EQ(shown.step->findChild<QWidget*>(QStringLiteral("permissionStep.status"))->accessibleName(), QStringLiteral("Turned on"));
    shown.pressReturn();
    // Still 1, because Return stops opening the settings once the permission is on.
    EXPECT_EQ(shown.opens, 1);
    // The button itself still opens the settings.
    shown.step->openButton()->click();
    EXPECT_EQ(shown.opens, 2);

    // Off again: the note and Return come back.
    shown.step->setGranted(false);
    EXPECT_TRUE(shown.step->secondNote()->isVisibleTo(shown.step));
    shown.pressReturn();
    EXPECT_EQ(shown.opens, 3);
}

TEST_F(PermissionSteps, ScreenRecordingNoteAndReturnTurnedOff) {
    // The flags say not granted, no reopen callback, and no opening by Return. Return is switched
    // off by the caller here, not by a granted permission, so opens stays 0 although the step is
    // still waiting.
    StepShown shown(Permission::screenRecording(), false, false, false);
    EXPECT_EQ(shown.textOf("permissionStep.secondNote"), QString::fromStdString(Copy::Permission::stuck(fenroProduct())));
    EXPECT_EQ(shown.step->reopenButton(), nullptr);
    shown.pressReturn();
    EXPECT_EQ(shown.opens, 0);
}

TEST_F(PermissionSteps, OpenButtonLooksProminentOnlyWhileOff) {
    StepShown shown(Permission::accessibility(), false, false);
    PillButton* open = shown.step->openButton();
    // Both grabs are read at this one point, 4 below the top edge, so a difference in colour comes
    // from the button's state and not from the place.
    const QPoint inside(open->width() / 2, 4);
    const QColor prominent = harness.grab(*open).pixelColor(inside);
    shown.step->setGranted(true);
    const QColor plain = harness.grab(*open).pixelColor(inside);
    EXPECT_FALSE(near(prominent, plain, 8));
}

} // namespace
} // namespace wendrix
