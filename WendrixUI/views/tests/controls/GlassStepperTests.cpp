/*
 * Puts the stepper through its static rules for clamping, stepping, field width and keys, then
 * through a live widget bound to an integer that the test holds. Input arrives as key events,
 * clicks on the two discs, accessibility actions or text in the field, and the bound value is then
 * read back to see what was written. Colours are compared on grabbed images, and the rolling
 * digits are brought to rest by advancing the harness.
 */
#include "ViewTest.h"

#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/GlassStepper.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <cstdint>
#include <limits>

namespace wendrix {
namespace {

using Stepper = ViewTest;

QString number(std::int64_t v) { return QString::number(v); }

// A stepper over a value the test keeps.
struct StepperHeld {
    // The stepper's binding writes to this member, so it is declared first: it is initialised
    // before the stepper and destroyed after it. The struct must stay where it was built for the
    // same reason.
    std::int64_t value;
    GlassStepper stepper;
    StepperHeld(std::int64_t start, std::int64_t lower, std::int64_t upper, std::int64_t step = 1, bool typed = false)
        : value(start), stepper(QStringLiteral("Border width"), Binding<std::int64_t>::over(value), lower, upper, step, typed, number) {
        ViewEnvironment::setAccent(&stepper, Accent(AccentPair::fenro()));
        ViewEnvironment::setAppearance(&stepper, Appearance::dark);
        // No layout sizes the widget, so it takes its size hint before clicks and grabs depend on
        // its geometry.
        stepper.resize(stepper.sizeHint());
    }
    // Sends the key; true when the stepper took it.
    bool key(int k, QWidget* to = nullptr) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        // A new key event starts out accepted. Clearing the flag means that a true result comes
        // from a handler that took the key.
        press.setAccepted(false);
        QApplication::sendEvent(to ? to : &stepper, &press);
        return press.isAccepted();
    }
    void click(QRectF disc) { QTest::mouseClick(&stepper, Qt::LeftButton, {}, disc.center().toPoint()); }
    void adjust(const QString& action) {
        QAccessible::queryAccessibleInterface(&stepper)->actionInterface()->doAction(action);
    }
};

TEST_F(Stepper, PureRules) {
    // The arguments are value, lower, upper.
    EXPECT_EQ(GlassStepper::pin(0, 1, 6), 1);
    EXPECT_EQ(GlassStepper::pin(9, 1, 6), 6);
    EXPECT_EQ(GlassStepper::pin(4, 1, 6), 4);
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    constexpr auto bottom = std::numeric_limits<std::int64_t>::min();
    // Adding the step of 5 to top - 1 would overflow 64 bits, so the clamp can't rely on the plain
    // sum. The next line is the mirror case at the smallest value.
    EXPECT_EQ(GlassStepper::stepped(top - 1, 1, 5, 0, top), top);
    EXPECT_EQ(GlassStepper::stepped(bottom + 1, -1, 5, bottom, 0), bottom);
    // 5 + 2 is 7, beyond the upper bound, so the result is 6.
    EXPECT_EQ(GlassStepper::stepped(5, 1, 2, 1, 6), 6);
    struct Width {
        std::int64_t lower, upper;
        double width;
    };
    // The width follows the longer bound as text, minus sign included. The figures fit 8 plus 9
    // per character with at least three counted: four give 44, five give 53, "-10000" gives 62,
    // and the single digit of 1 to 6 gives 35.
    for (const Width& w : {Width{1, 6, 35}, Width{1, 1000, 44}, Width{1, 10000, 53}, Width{-10000, 5, 62}}) {
        EXPECT_EQ(GlassStepper::fieldWidth(w.lower, w.upper), w.width) << w.lower << "…" << w.upper;
    }
    struct Key {
        int key;
        bool typed;
        std::optional<int> step;
    };
    // The result is a direction, not an amount, and is empty for a key that doesn't step. A typed
    // field gives up Left and Right but keeps Up and Down.
    for (const Key& k : {Key{Qt::Key_Left, false, -1}, Key{Qt::Key_Down, false, -1}, Key{Qt::Key_Right, false, 1},
                         Key{Qt::Key_Up, false, 1}, Key{Qt::Key_Left, true, std::nullopt}, Key{Qt::Key_Right, true, std::nullopt},
                         Key{Qt::Key_Down, true, -1}, Key{Qt::Key_Up, true, 1}, Key{Qt::Key_Space, false, std::nullopt}}) {
        EXPECT_EQ(GlassStepper::keyStep(k.key, k.typed), k.step) << k.key << " typed " << k.typed;
    }
    EXPECT_DOUBLE_EQ(GlassStepper::transition(true).duration(), 0.15);
}

TEST_F(Stepper, AtTheLowerBoundOnlyPlusSteps) {
    StepperHeld held(1, 1, 6);
    EXPECT_FALSE(held.stepper.canStepDown());
    EXPECT_TRUE(held.stepper.canStepUp());
    // At the bound the key is still taken though nothing changes; Qt would hand an unaccepted key
    // on to the parent widget.
    EXPECT_TRUE(held.key(Qt::Key_Left));
    EXPECT_TRUE(held.key(Qt::Key_Down));
    EXPECT_EQ(held.value, 1);
    held.click(held.stepper.minusRect());
    EXPECT_EQ(held.value, 1);

    // The disabled disc: 40 % track under a tertiary mark; the enabled one at full track.
    const QImage image = harness.grab(held.stepper);
    const QRectF minus = held.stepper.minusRect(), plus = held.stepper.plusRect();
    // Sampled 4 pixels in from the left at mid height, away from the centre where the mark is
    // drawn.
    const QPoint discEdge(int(minus.left() + 4), int(minus.center().y()));
    const QPoint plusEdge(int(plus.left() + 4), int(plus.center().y()));
    EXPECT_NE(image.pixelColor(discEdge), image.pixelColor(plusEdge));
    EXPECT_TRUE(near(image.pixelColor(plus.center().toPoint()), qColor(Ink::primary(), Appearance::dark), 40));

    held.click(plus);
    EXPECT_EQ(held.value, 2);
    EXPECT_TRUE(held.stepper.canStepDown());
}

TEST_F(Stepper, KeysAndAdjustmentsStayInTheRange) {
    StepperHeld top(5, 2, 5);
    EXPECT_FALSE(top.stepper.canStepUp());
    EXPECT_TRUE(top.key(Qt::Key_Up));
    EXPECT_EQ(top.value, 5);
    EXPECT_TRUE(top.key(Qt::Key_Left));
    EXPECT_EQ(top.value, 4);

    // With equal bounds neither direction is open, so keys, clicks and accessibility actions must
    // leave 3 alone.
    StepperHeld fixed(3, 3, 3);
    for (int k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) fixed.key(k);
    fixed.click(fixed.stepper.minusRect());
    fixed.click(fixed.stepper.plusRect());
    fixed.adjust(QAccessibleActionInterface::increaseAction());
    fixed.adjust(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(fixed.value, 3);

    // A step that overshoots is cut to the bound, not refused: 5 + 2 is 7, so 6 is written.
    StepperHeld byTwo(5, 1, 6, 2);
    byTwo.click(byTwo.stepper.plusRect());
    EXPECT_EQ(byTwo.value, 6);

    // A value outside the range is left as it is until the first step. Then -4 + 1 is -3, which is
    // pinned to 1; a value corrected at construction would have gone from 1 to 2.
    StepperHeld below(-4, 1, 6);
    EXPECT_FALSE(below.stepper.canStepDown());
    EXPECT_TRUE(below.stepper.canStepUp());
    below.adjust(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(below.value, 1);
    auto* element = QAccessible::queryAccessibleInterface(&below.stepper);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Border width"));
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("1"));
    // The discs are not exposed as elements of their own; assistive tools step through the
    // actions.
    EXPECT_EQ(element->childCount(), 0);
}

TEST_F(Stepper, TypedFieldCommitsPinnedWholeNumbers) {
    StepperHeld held(3, 1, 6, 1, true);
    QLineEdit* field = held.stepper.field();
    ASSERT_NE(field, nullptr);
    // The line edit inside takes the focus, so the stepper itself takes none.
    EXPECT_EQ(held.stepper.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(field->width(), 35);
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Border width"));
    struct Case {
        const char* text;
        std::int64_t written;
        const char* shown;
    };
    // The rows share one stepper and their order matters: "abc" is no number, so the 1 written by
    // the row before stays and the text returns to it.
    for (const Case& c : {Case{"1234", 6, "6"}, Case{"0", 1, "1"}, Case{"abc", 1, "1"}, Case{"4", 4, "4"}}) {
        field->setText(QString::fromLatin1(c.text));
        // Setting the text doesn't emit this signal, so it is emitted by hand, as Return or a loss
        // of focus would do.
        Q_EMIT field->editingFinished();
        EXPECT_EQ(held.value, c.written) << c.text;
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.text;
    }

    // Left and Right move the caret; Up and Down step.
    field->setCursorPosition(1);
    // The text is the single character "4", so the caret goes from its end to 0 and the value
    // stays.
    held.key(Qt::Key_Left, field);
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_EQ(held.value, 4);
    EXPECT_TRUE(held.key(Qt::Key_Up, field));
    EXPECT_EQ(held.value, 5);
    EXPECT_EQ(field->text(), QStringLiteral("5"));
    EXPECT_TRUE(held.key(Qt::Key_Down, field));
    EXPECT_EQ(held.value, 4);
}

TEST_F(Stepper, FocusLightsTheBorder) {
    // Declared before the stepper, which becomes its child: locals are destroyed in reverse, so
    // the stepper leaves the window before the window deletes its remaining children.
    QWidget window;
    StepperHeld held(2, 1, 6);
    held.stepper.setParent(&window);
    ViewEnvironment::setAccent(&window, Accent(AccentPair::fenro()));
    window.resize(200, 60);
    window.show();
    // A widget has the keyboard focus only while its window is active.
    QApplication::setActiveWindow(&window);
    const QPoint top(int(held.stepper.width() / 2), 0);
    // Showing the window gave its only focusable widget the focus.
    held.stepper.clearFocus();
    const QColor plain = harness.grab(held.stepper).pixelColor(top);
    held.stepper.setFocus();
    EXPECT_TRUE(held.stepper.focusShown());
    const QColor lit = harness.grab(held.stepper).pixelColor(top);
    EXPECT_NE(lit, plain);
    held.stepper.clearFocus();
    EXPECT_FALSE(held.stepper.focusShown());
    EXPECT_EQ(harness.grab(held.stepper).pixelColor(top), plain);
}

TEST_F(Stepper, DigitsRollUnlessMotionIsReduced) {
    StepperHeld held(2, 1, 6);
    // Set explicitly so that the outcome doesn't hang on the desktop's own motion setting.
    ViewEnvironment::setReduceMotionOverride(&held.stepper, false);
    held.key(Qt::Key_Up);
    EXPECT_TRUE(held.stepper.rolling());
    harness.advance(2);
    EXPECT_FALSE(held.stepper.rolling());
    ViewEnvironment::setReduceMotionOverride(&held.stepper, true);
    // The value and its accessible text move to 4 at once, with no roll to wait for.
    held.key(Qt::Key_Up);
    EXPECT_EQ(held.value, 4);
    EXPECT_FALSE(held.stepper.rolling());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&held.stepper)->text(QAccessible::Value), QStringLiteral("4"));
}

} // namespace
} // namespace wendrix
