/*
 * Checks the glass field and the key cap as a user and a caller would meet them. Held puts a field
 * in a shown window, bound to values the test can read and change, next to a second input that can
 * take the focus away. Typing and clicks must reach the bound values at once, while changes the
 * test makes to those values reach the field when it is next painted, which the tests force with a
 * grab.
 */
#include "ViewTest.h"

#include "wendrix/looks/AccentPair.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/GlassField.h"
#include "wendrix/views/controls/KeyCap.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace wendrix {
namespace {

using FieldAndKeyCap = ViewTest;

// A field over text (and, when asked, a focus flag) the test keeps, in a shown window.
struct Held {
    QWidget window;
    QString text;
    bool focus = false;
    int submits = 0;
    GlassField* field;
    // The bindings and the submit action refer to this object's own members, so a Held must stay
    // where it was made. The window is the parent of the field and deletes it.
    Held(GlassField::Kind kind = GlassField::Kind::plain, bool boundFocus = false, std::optional<std::string> symbol = std::nullopt,
         std::optional<QString> label = std::nullopt) {
        field = new GlassField(QStringLiteral("Find a layout"), Binding<QString>::over(text), symbol, kind,
                               boundFocus ? std::optional(Binding<bool>::over(focus)) : std::nullopt, [this] { ++submits; }, label,
                               &window);
        ViewEnvironment::setAccent(&window, Accent(AccentPair::fenro()));
        ViewEnvironment::setAppearance(&window, Appearance::dark);
        field->setGeometry(0, 0, 240, 28);
        auto* other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(0, 40, 100, 20);
        window.resize(260, 70);
        window.show();
        // Focus changes only take effect in the active window, so it is made active first. The
        // focus then goes to the other input, so that each test starts with the field unfocused.
        QApplication::setActiveWindow(&window);
        other->setFocus();
    }
    QWidget* other() { return window.findChild<QWidget*>(QStringLiteral("other")); }
};

TEST_F(FieldAndKeyCap, ClearButtonFollowsTheText) {
    Held held;
    QLineEdit* input = held.field->input();
    EXPECT_EQ(input->placeholderText(), QStringLiteral("Find a layout"));
    // Asks for the hidden flag of the button itself, which does not depend on whether its parents
    // are shown.
    EXPECT_TRUE(held.field->clearButton()->isHidden());
    input->setFocus();
    QTest::keyClick(input, Qt::Key_A);
    EXPECT_EQ(held.text, QStringLiteral("a"));
    EXPECT_FALSE(held.field->clearButton()->isHidden());
    EXPECT_EQ(held.field->clearButton()->accessibleName(), QString::fromStdString(Copy::Shortcuts::clear()));
    held.field->clearButton()->click();
    // Clearing has to empty the caller's text as well as the input, and hide the button again.
    EXPECT_EQ(held.text, QString());
    EXPECT_EQ(input->text(), QString());
    EXPECT_TRUE(held.field->clearButton()->isHidden());
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(held.submits, 1);
    // The caller's own change shows at the next paint.
    held.text = QStringLiteral("grid");
    harness.grab(*held.field);
    EXPECT_EQ(input->text(), QStringLiteral("grid"));
    EXPECT_FALSE(held.field->clearButton()->isHidden());
}

TEST_F(FieldAndKeyCap, RingFollowsFocusOrTheCallersFlag) {
    Held own;
    // The middle of the top edge of the 240-wide field, where the ring is drawn and the corners
    // play no part.
    const QPoint edge(120, 0);
    const QColor plain = harness.grab(*own.field).pixelColor(edge);
    own.field->input()->setFocus();
    EXPECT_TRUE(own.field->focused());
    EXPECT_NE(harness.grab(*own.field).pixelColor(edge), plain);
    own.other()->setFocus();
    EXPECT_FALSE(own.field->focused());
    // Without focus the pixel has to return to exactly the colour it had before, not merely differ
    // from the focused one.
    EXPECT_EQ(harness.grab(*own.field).pixelColor(edge), plain);
    EXPECT_EQ(GlassField::ringWidth(true), 1.5);
    EXPECT_EQ(GlassField::ringWidth(false), 1);

    // Here the caller's flag is bound, and it works both ways: focus moves set it, and setting it
    // moves the focus.
    Held bound(GlassField::Kind::plain, true);
    bound.field->input()->setFocus();
    EXPECT_TRUE(bound.focus);
    bound.other()->setFocus();
    EXPECT_FALSE(bound.focus);
    bound.focus = true;
    // Setting the flag alone tells the field nothing; the paint makes it read the flag and take
    // the focus.
    harness.grab(*bound.field);
    EXPECT_TRUE(bound.field->input()->hasFocus());
    EXPECT_TRUE(bound.field->focused());
}

TEST_F(FieldAndKeyCap, KindsSymbolAndLabel) {
    Held secure(GlassField::Kind::secure);
    EXPECT_EQ(secure.field->input()->echoMode(), QLineEdit::Password);
    Held mono(GlassField::Kind::monospaced);
    EXPECT_EQ(mono.field->input()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(mono.field->input()->font().family(), QStringLiteral("DejaVu Sans Mono"));
    Held plain;
    // Compared with the body font's own family, so the check holds whichever font that is.
    EXPECT_EQ(plain.field->input()->font().family(), qFont(Font::bodyText).family());
    EXPECT_EQ(plain.field->input()->x(), 10);
    // Without a label the placeholder serves as the accessible name; with one, as below, the label
    // takes its place.
    EXPECT_EQ(plain.field->input()->accessibleName(), QStringLiteral("Find a layout"));

    Held symbol(GlassField::Kind::plain, false, "magnifyingglass", QStringLiteral("Search"));
    // A symbol moves the input right by 21, from the 10 of a plain field to 31.
    EXPECT_EQ(symbol.field->input()->x(), 10 + 13 + 8);
    EXPECT_EQ(symbol.field->input()->accessibleName(), QStringLiteral("Search"));
}

TEST_F(FieldAndKeyCap, KeyCapGrowsWithItsLabelOnOneLine) {
    KeyCap a(QStringLiteral("A"));
    EXPECT_GE(a.sizeHint().width(), 20);
    EXPECT_GE(a.sizeHint().height(), 20);
    // One letter and a whole word give the same height, so a longer label adds only width.
    EXPECT_EQ(a.sizeHint().height(), KeyCap(QStringLiteral("Space")).sizeHint().height());
    const QString longLabel = QStringLiteral("Control Option Command");
    KeyCap wide(longLabel);
    EXPECT_EQ(wide.sizeHint().height(), a.sizeHint().height());
    // The cap is as wide as its text plus 10 in all, give or take 1 for rounding to whole pixels.
    EXPECT_NEAR(wide.sizeHint().width(), QFontMetricsF(wide.font()).horizontalAdvance(longLabel) + 10, 1);
    EXPECT_EQ(wide.accessibleName(), longLabel);
}

} // namespace
} // namespace wendrix
