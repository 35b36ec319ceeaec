/*
 * Checks tick boxes and menu chips from two sides. Pure functions are compared against tables of
 * expected values: the look of a mark for a state, and the flat entry list for a set of sections.
 * Widgets are built in a fixed light appearance, clicked or triggered, and then read back through
 * grabbed pixels, accessibility values and the bound variable. Control values live in test
 * variables or in the fixture, and controls reach them through a binding, so a click is judged by
 * the variable it changed. Fixtures stack: the chip tests extend the tick box fixture with a
 * selected string and helpers for building chips.
 */
#include "ViewTest.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/controls/MenuChip.h"
#include "wendrix/views/controls/MenuChoices.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/TickBox.h"
#include "wendrix/views/controls/TickBoxMark.h"
#include "wendrix/views/controls/TickBoxStyle.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAccessible>
#include <QMenu>
#include <QTest>

#include <string>

namespace wendrix {
namespace {

// The window is a member, so a control made as its child with plain new is deleted along with it
// when the test ends.
struct TicksAndChips : ViewTest {
    QWidget window;

    void SetUp() override {
        // The base set-up comes first because the lines below already rely on the environment it
        // prepares.
        ViewTest::SetUp();
        ViewEnvironment::setAppearance(&window, Appearance::light);
        // With this attribute Qt lays out and shows the window as usual without putting it on the
        // real screen. It has to be set before show() to take effect.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(300, 80);
    }
    // Showing may queue work on the harness, so the queue is drained here and assertions see a
    // settled window. Tests call this after adding their children.
    void show() {
        window.show();
        harness.queue.runPending();
    }
};

// Qt keeps ownership of the returned interface, so callers must not delete it.
QAccessibleInterface* accessible(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

TEST(TickBoxMarkLook, EachStateAndEnabledFlagDrawsItsOwnFillBorderAndSymbol) {
    using Symbol = TickBoxMark::Symbol;
    struct Case {
        TickState state;
        bool enabled;
        bool filled;
        DynamicColor border;
        double opacity;
        double width;
        Symbol symbol;
    };
    const DynamicColor white = DynamicColor::fixed(Palette::Tone{0xFFFFFF, 1});
    // A mixed mark looks the same enabled or disabled, hence two rows that differ in the flag
    // alone. An off mark changes just its border ink, from tertiary when enabled to primary when
    // disabled.
    const Case cases[] = {
        {TickState::on, true, true, white, 0.25, 1, Symbol::check},
        {TickState::mixed, true, true, white, 0.25, 1, Symbol::bar},
        {TickState::mixed, false, true, white, 0.25, 1, Symbol::bar},
        {TickState::off, true, false, Ink::tertiary(), 0.75, 1.25, Symbol::none},
        {TickState::off, false, false, Ink::primary(), 0.75, 1.25, Symbol::none},
    };
    for (const Case& c : cases) {
        const TickBoxMark::Look look = TickBoxMark::look(c.state, c.enabled);
        // Doubling the state leaves room for the flag, so two rows cannot share a trace number: a
        // state of value 1 gives 2 when disabled and 3 when enabled.
        SCOPED_TRACE(int(c.state) * 2 + int(c.enabled));
        EXPECT_EQ(look.filled, c.filled);
        EXPECT_EQ(look.border, c.border);
        EXPECT_DOUBLE_EQ(look.borderOpacity, c.opacity);
        EXPECT_DOUBLE_EQ(look.borderWidth, c.width);
        EXPECT_EQ(look.symbol, c.symbol);
    }
}

TEST_F(TicksAndChips, PartlyTickedBoxShowsTheBarOnTheAccentAndIsNotSelected) {
    auto* box = new TickBox(QStringLiteral("Every layout"), TickState::mixed, true, [] {}, &window);
    box->resize(box->sizeHint());
    show();
    // The size hint of a bare box is the 17 by 17 mark, with no room for the title, which goes to
    // assistive technologies instead. The pixel positions below depend on this size.
    EXPECT_EQ(box->size(), QSize(17, 17));
    const QImage image = ViewHarness::grab(*box);
    const QColor onAccent = qColor(Ink::onAccent(), Appearance::light);
    // The bar across the middle; above it, where a check would run, the accent fill.
    EXPECT_TRUE(near(pixel(image, 8, 8), onAccent, 40));
    EXPECT_FALSE(near(pixel(image, 8, 4), onAccent, 40));
    EXPECT_FALSE(near(pixel(image, 12, 5), onAccent, 40));
    EXPECT_EQ(KitAccessible::value(box), QStringLiteral("Some ticked"));
    EXPECT_FALSE(accessible(box)->state().selected);
    EXPECT_EQ(accessible(box)->text(QAccessible::Name), QStringLiteral("Every layout"));

    // Mixed is reported as not selected, so moving to on must change both the spoken value and the
    // selected flag.
    box->setState(TickState::on);
    EXPECT_EQ(KitAccessible::value(box), QStringLiteral("Ticked"));
    EXPECT_TRUE(accessible(box)->state().selected);
}

TEST_F(TicksAndChips, DisabledBoxTakesNoClickAndABoxFromABoolHasNoName) {
    int toggles = 0;
    // Both boxes share one counter, so a click that leaked through the disabled box would show up
    // before the second click is made.
    auto* disabled = new TickBox(QStringLiteral("Locked"), TickState::off, false, [&] { ++toggles; }, &window);
    disabled->resize(17, 17);
    auto* fromBool = new TickBox(true, true, [&] { ++toggles; }, &window);
    // Starts at x 40, clear of the first box, which ends at 17, so neither covers the other.
    fromBool->setGeometry(40, 0, 17, 17);
    show();
    QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(toggles, 0);
    // The box never changes its own state; the owner does.
    QTest::mouseClick(fromBool, Qt::LeftButton, {}, QPoint(8, 8));
    // The callback ran once, yet the state below is still on, since this owner merely counts and
    // does not call setState.
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(fromBool->state(), TickState::on);
    EXPECT_TRUE(accessible(fromBool)->text(QAccessible::Name).isEmpty());
    // An empty callback is accepted, and false maps to off just as true maps to on above.
    EXPECT_EQ(TickBox(false, true, {}).state(), TickState::off);

    // The disabled border is darker than the enabled one, in the primary ink.
    auto* enabled = new TickBox(QStringLiteral("Open"), TickState::off, true, {}, &window);
    enabled->setGeometry(80, 0, 17, 17);
    const QImage a = ViewHarness::grab(*disabled), b = ViewHarness::grab(*enabled);
    // Column 0 at row 8 is the middle of the left edge, where the border runs. Both boxes are off
    // and equal in size, so the ink is what differs.
    EXPECT_LT(pixel(a, 0, 8).lightness(), pixel(b, 0, 8).lightness());
}

TEST_F(TicksAndChips, MarkMovesAlongTheSpringOrUnderReducedMotionItsShortEase) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        // The second pass must start from a fresh harness, not from the time the first pass
        // advanced to.
        harness.reset();
        // Held by a unique_ptr although it has a parent: the box is deleted at the end of its
        // pass, which also removes it from the window before the next one is made.
        auto box = std::make_unique<TickBox>(QStringLiteral("One"), TickState::off, true, [] {}, &window);
        // Set before the state changes, because the animation is picked for the motion that
        // setState starts.
        ViewEnvironment::setReduceMotionOverride(box.get(), reduce);
        show();
        box->setState(TickState::on);
        EXPECT_TRUE(box->motion().moving());
        // A frame past the short ease's end.
        harness.advance(0.15 + 0.02);
        // At 0.17 seconds the 0.15 second ease is over while the spring is still running, so
        // moving() is true exactly when motion is not reduced.
        EXPECT_EQ(box->motion().moving(), !reduce);
        EXPECT_EQ(TickMarkMotion::animation(reduce).duration() <= 0.15, reduce);
    }
}

TEST_F(TicksAndChips, ToggleStyleRowFlipsFromAnywhereAndHidesItsLabelWhenAsked) {
    bool on = false;
    // The binding reads and writes the local variable, so the checks on it below see what a click
    // stored.
    auto* toggle = new TickBoxStyle(QStringLiteral("Show hidden layouts"), Binding<bool>::over(on), &window);
    toggle->resize(toggle->sizeHint());
    show();
    EXPECT_EQ(KitAccessible::value(toggle), QStringLiteral("Off"));
    EXPECT_EQ(accessible(toggle)->text(QAccessible::Name), QStringLiteral("Show hidden layouts"));
    // In the gap between the mark and the label.
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(int(TickBoxMark::side + TickBoxStyle::gap / 2), toggle->height() / 2));
    EXPECT_TRUE(on);
    EXPECT_EQ(KitAccessible::value(toggle), QStringLiteral("On"));
    // Two pixels short of the right end, at the far side of the label, so the whole row is shown
    // to be the click target.
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() - 2, toggle->height() / 2));
    EXPECT_FALSE(on);

    // Set on the window rather than on the toggle: the child has to pick the setting up from its
    // parent.
    ViewEnvironment::setLabelsHidden(&window, true);
    EXPECT_EQ(toggle->sizeHint(), QSize(17, 17));
    EXPECT_TRUE(toggle->labelRect().isEmpty());
    // A changed size hint does not resize a widget that is in no layout, so the new size is
    // applied by hand before clicking inside it.
    toggle->resize(toggle->sizeHint());
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(on);
}

TEST(MenuChoicesEntries, DividersStandBetweenSectionsAndOnlyTitledSectionsWithItemsGetAHeader) {
    using Kind = MenuChoices::Entry::Kind;
    const std::vector<MenuChoices::Section> sections{
        {std::nullopt, {{QStringLiteral("Auto"), true, true}}},
        {QStringLiteral("Fixed"), {{QStringLiteral("Small"), false, true}, {QStringLiteral("Large"), false, false}}},
        {QStringLiteral("Empty"), {}},
    };
    // Items carry their section and their place in it, so Large is 1, 1. Dividers and headers
    // carry -1 for both. The empty section still adds its divider but no header, which leaves a
    // divider at the end.
    const std::vector<MenuChoices::Entry> expected{
        {Kind::item, QStringLiteral("Auto"), 0, 0, true, true},
        {Kind::divider, {}, -1, -1, false, false},
        {Kind::header, QStringLiteral("Fixed"), -1, -1, false, false},
        {Kind::item, QStringLiteral("Small"), 1, 0, false, true},
        {Kind::item, QStringLiteral("Large"), 1, 1, false, false},
        {Kind::divider, {}, -1, -1, false, false},
    };
    EXPECT_EQ(MenuChoices::entries(sections), expected);
    EXPECT_TRUE(MenuChoices::entries({}).empty());
}

struct ChipCase : TicksAndChips {
    std::string chosen = "Medium";
    using Chip = MenuChip<std::string>;
    static QString label(const std::string& s) { return QString::fromStdString(s); }

    // The chip has no parent, so its appearance is set directly on it. It is bound to the
    // fixture's string, which outlives the chip a test holds, and a test that wants another
    // starting choice must change that string first if it checks the initial text.
    std::unique_ptr<Chip> chip(std::vector<Chip::Section> sections, std::function<bool(const std::string&)> disabled = {}) {
        auto made = std::make_unique<Chip>(QStringLiteral("Size"), Binding<std::string>::over(chosen), std::move(sections), label,
                                           std::move(disabled));
        made->resize(made->sizeHint());
        ViewEnvironment::setAppearance(made.get(), Appearance::light);
        return made;
    }
    // Picks the choices out by object name, leaving out dividers and headers. Indexes into this
    // list therefore count across sections.
    static QList<QAction*> items(QMenu* menu) {
        QList<QAction*> out;
        for (QAction* a : menu->actions())
            if (a->objectName() == QStringLiteral("menuChip.item")) out << a;
        return out;
    }
};

TEST_F(ChipCase, BuiltMenuFollowsTheSectionsAndChecksEveryItemOfTheSelection) {
    auto c = chip({{std::nullopt, {"Small", "Medium"}}, {QStringLiteral("Again & more"), {"Medium", "Large"}}, {QStringLiteral("None"), {}}});
    QMenu* menu = c->menu();
    const QList<QAction*> all = menu->actions();
    // Two items, a divider, a header, two items and the divider of the empty section make seven.
    ASSERT_EQ(all.size(), 7);
    EXPECT_TRUE(all[2]->isSeparator());
    EXPECT_EQ(all[3]->objectName(), QStringLiteral("menuChip.header"));
    // An ampersand in a title is shown, not taken as a shortcut mark.
    EXPECT_EQ(all[3]->text(), QStringLiteral("Again && more"));
    EXPECT_FALSE(all[3]->isEnabled());
    EXPECT_TRUE(all[6]->isSeparator());
    const QList<QAction*> list = items(menu);
    ASSERT_EQ(list.size(), 4);
    // The mark of a chosen item is its icon. Medium stands in both sections, so items 1 and 2
    // carry one while Small and Large do not.
    EXPECT_EQ(!list[0]->icon().isNull(), false);
    EXPECT_EQ(!list[1]->icon().isNull(), true);
    EXPECT_EQ(!list[2]->icon().isNull(), true);
    EXPECT_EQ(!list[3]->icon().isNull(), false);
    EXPECT_EQ(KitAccessible::value(c.get()), QStringLiteral("Medium"));
    EXPECT_EQ(accessible(c.get())->text(QAccessible::Name), QStringLiteral("Size"));

    // Triggering the action runs the choice without opening the menu, which would need an event
    // loop.
    list[3]->trigger();
    EXPECT_EQ(chosen, "Large");
    EXPECT_EQ(KitAccessible::value(c.get()), QStringLiteral("Large"));
    EXPECT_EQ(c->shownText(), QStringLiteral("Large"));
}

TEST_F(ChipCase, SelectionOutsideTheChoicesShowsItsTextAndChecksNothing) {
    chosen = "Huge";
    auto c = chip({{std::nullopt, {"Small", "Medium"}}});
    EXPECT_EQ(c->shownText(), QStringLiteral("Huge"));
    for (QAction* a : items(c->menu())) EXPECT_TRUE(a->icon().isNull());
}

TEST_F(ChipCase, DisabledCurrentItemIsCheckedAndCannotBeChosen) {
    auto c = chip({{std::nullopt, {"Small", "Medium"}}}, [](const std::string& s) { return s == "Medium"; });
    const QList<QAction*> list = items(c->menu());
    ASSERT_EQ(list.size(), 2);
    // Being disabled and being the current choice are independent: the item keeps its mark
    // although it cannot be picked.
    EXPECT_FALSE(list[1]->isEnabled());
    EXPECT_FALSE(list[1]->icon().isNull());
    list[0]->trigger();
    EXPECT_EQ(chosen, "Small");
    chosen = "Medium";
    list[1]->trigger();
    EXPECT_EQ(chosen, "Medium");
}

TEST_F(ChipCase, LongTextEndsInAnEllipsisWithTheChevronInSight) {
    chosen = "A very long choice name that does not fit in the chip at all";
    auto c = chip({{std::nullopt, {chosen}}});
    // Narrower than the text needs, with the height left at the hint, so the text has to give way
    // and not the chevron.
    c->resize(140, c->sizeHint().height());
    EXPECT_EQ(c->height(), 26);
    EXPECT_TRUE(c->shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(c->chevronRect().right(), 140 - MenuChipButton::padding);
    EXPECT_LE(c->textRect().right(), c->chevronRect().left() - MenuChipButton::spacing);
    // The chevron is drawn there, in the tertiary ink over the fill.
    const QImage image = ViewHarness::grab(*c);
    const QRect chevron = c->chevronRect().toAlignedRect();
    // The fill is translucent, so the chevron shows up as higher alpha. The margin of 60 keeps
    // slight variations of the fill from counting as ink.
    const int fill = qColor(Surface::fill(), Appearance::light).alpha();
    bool inked = false;
    // Scans the whole rectangle because the chevron's strokes cover just part of it, and one
    // clearly inked pixel is enough.
    for (int x = chevron.left(); x <= chevron.right(); ++x)
        for (int y = chevron.top(); y <= chevron.bottom(); ++y) inked = inked || pixel(image, x, y).alpha() > fill + 60;
    EXPECT_TRUE(inked);
}

TEST_F(ChipCase, ShortFormMakesOneUntitledSectionWithEveryItemEnabled) {
    // A plain list of values stands in for sections. Three actions in total means that neither a
    // divider nor a header was added.
    Chip c(QStringLiteral("Size"), Binding<std::string>::over(chosen), std::vector<std::string>{"Small", "Medium", "Large"}, label);
    const QList<QAction*> all = c.menu()->actions();
    ASSERT_EQ(all.size(), 3);
    for (QAction* a : all) {
        EXPECT_EQ(a->objectName(), QStringLiteral("menuChip.item"));
        EXPECT_TRUE(a->isEnabled());
    }
}

} // namespace
} // namespace wendrix
