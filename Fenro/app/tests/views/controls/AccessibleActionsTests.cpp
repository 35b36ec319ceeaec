// Named actions offered to assistive technologies beside pressing the widget.

#include "fenro/app/controls/AccessibleActions.h"

#include "views/ViewFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>

namespace fenro {
namespace {

using AccessibleActionsTest = testing::ViewFixture;

// The two added actions differ in their third part: Clear has an empty condition and is offered
// from the start, while Reset is offered only while its condition answers true.
TEST_F(AccessibleActionsTest, AButtonKeepsItsPressBesideTheNamedActionsThatMayRunNow) {
    QPushButton button(QStringLiteral("Chip"));
    int presses = 0, cleared = 0, resets = 0;
    bool resetAllowed = false;
    QObject::connect(&button, &QPushButton::clicked, [&presses] { ++presses; });
    // An interface made before the actions are given is replaced by one that offers them.
    ASSERT_NE(QAccessible::queryAccessibleInterface(&button), nullptr);
    // The condition captures `resetAllowed` by reference, so changing the flag later changes the
    // answer without giving the actions again.
    AccessibleActions::set(&button, QAccessible::Button,
                           {{QStringLiteral("Clear"), [&cleared] { ++cleared; }, {}},
                            {QStringLiteral("Reset"), [&resets] { ++resets; }, [&resetAllowed] { return resetAllowed; }}});
    // The interface is asked for again after `set`, because the one fetched earlier has been
    // replaced and must not be used.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    const QStringList names = face->actionInterface()->actionNames();
    EXPECT_EQ(names.front(), QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(names.contains(QStringLiteral("Clear")));
    EXPECT_FALSE(names.contains(QStringLiteral("Reset"))) << "not allowed now";

    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    face->actionInterface()->doAction(QStringLiteral("Clear"));
    // Asking for an action that may not run now does nothing: `resets` stays 0. `run` goes by the
    // same condition and also reports the outcome, false here and true once the flag is set.
    face->actionInterface()->doAction(QStringLiteral("Reset"));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(AccessibleActions::run(&button, QStringLiteral("Reset")));
    resetAllowed = true;
    EXPECT_TRUE(AccessibleActions::run(&button, QStringLiteral("Reset")));
    EXPECT_EQ(resets, 1);

    // A disabled button cannot be pressed.
    button.setEnabled(false);
    // `face` is the interface fetched while the button was enabled, so the list of names has to
    // follow the button's present state instead of a list kept from then.
    EXPECT_FALSE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace fenro
