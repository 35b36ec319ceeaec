/*
 * Drives a search box inside a real window to see where focus and keys go, when its clear button
 * shows and how its border is coloured, then checks the sidebar highlight's colours and painting.
 * `Held` builds the window, the bound text and the caller's callbacks. Most tests first process
 * events, because the box takes the focus only on the next turn and typed keys are meant for a
 * focused field. A key that neither the box, its caller nor the text field uses travels up to
 * `KeyWindow`, whose list shows what got through.
 */
#include "fenro/app/controls/SearchBox.h"
#include "fenro/app/controls/SidebarHighlight.h"

#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace fenro {
namespace {

// The harness is shared, so it is reset both before and after a test to keep one test's state out
// of the next.
struct SearchBoxTest : ::testing::Test {
    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();
    void SetUp() override { harness.reset(); }
    void TearDown() override { harness.reset(); }
};

// A window that notes the keys reaching it.
class KeyWindow : public QWidget {
public:
    std::vector<int> keys;

protected:
    // The base class is not called, so a key ends here and is only noted, Escape included.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// A search box over text the test keeps, with a caller whose move and submit answer as told.
struct Held {
    // `box` and `other` are children of the window, which deletes them. The callbacks hold `this`
    // and the binding refers to `text`, so a `Held` must stay where it was built and not be copied
    // or moved.
    KeyWindow window;
    QString text;
    std::vector<int> moves;
    int submits = 0;
    bool moveUses = true;
    bool submitUses = true;
    SearchBox* box;
    QLineEdit* other;

    Held() {
        wendrix::ViewEnvironment::setAccent(&window, wendrix::Accent(wendrix::AccentPair::fenro()));
        wendrix::ViewEnvironment::setAppearance(&window, wendrix::Appearance::dark);
        other = new QLineEdit(&window);
        other->setGeometry(0, 40, 100, 20);
        window.resize(220, 70);
        window.show();
        // A widget has the keyboard focus only in the active window, so this comes before any
        // focus is set.
        QApplication::setActiveWindow(&window);
        // Another field holds the focus first, so a test can see the box take it over.
        other->setFocus();
        box = new SearchBox(QStringLiteral("Search layouts"), wendrix::Binding<QString>::over(text),
                            [this](int by) {
                                // The call is noted before it is answered, so a move the caller
                                // turns down is still counted; submit works the same way.
                                moves.push_back(by);
                                return moveUses;
                            },
                            [this] {
                                ++submits;
                                return submitUses;
                            },
                            &window);
        box->setGeometry(0, 0, 200, 28);
        // A child added to a window that is already showing stays hidden until it is shown itself.
        box->show();
    }
    QLineEdit* input() const { return box->input(); }
};

// Between building the box and processing events the focus is still on the other field; one pass
// through the event loop moves it.
TEST_F(SearchBoxTest, TakesTheFocusOnTheNextTurnOnce) {
    Held held;
    EXPECT_FALSE(held.input()->hasFocus()) << "not while it is being shown";
    QCoreApplication::processEvents();
    EXPECT_TRUE(held.input()->hasFocus());
    EXPECT_TRUE(held.box->focused());
    EXPECT_EQ(held.input()->placeholderText(), QStringLiteral("Search layouts"));
    EXPECT_EQ(held.input()->accessibleName(), QStringLiteral("Search layouts"));
}

TEST_F(SearchBoxTest, EscapeEmptiesTheTextOrReachesTheWindow) {
    Held held;
    QCoreApplication::processEvents();
    QTest::keyClicks(held.input(), QStringLiteral("left"));
    EXPECT_EQ(held.text, QStringLiteral("left"));
    // With text present, Escape empties it and goes no further. With the text already empty the
    // box has no use for the next Escape, which reaches the window.
    QTest::keyClick(held.input(), Qt::Key_Escape);
    EXPECT_EQ(held.text, QString());
    EXPECT_EQ(held.input()->text(), QString());
    EXPECT_TRUE(held.window.keys.empty()) << "used by the box";
    QTest::keyClick(held.input(), Qt::Key_Escape);
    EXPECT_EQ(held.window.keys, std::vector<int>{Qt::Key_Escape});
}

TEST_F(SearchBoxTest, ArrowsAndReturnGoToTheCallerAndOnWhenUnused) {
    Held held;
    QCoreApplication::processEvents();
    QTest::keyClick(held.input(), Qt::Key_Down);
    QTest::keyClick(held.input(), Qt::Key_Up);
    // Down asks for a move of +1 and Up for -1. Both answers were true, so neither key went on to
    // the window.
    EXPECT_EQ(held.moves, (std::vector<int>{+1, -1}));
    EXPECT_TRUE(held.window.keys.empty());
    QTest::keyClick(held.input(), Qt::Key_Return);
    EXPECT_EQ(held.submits, 1);
    EXPECT_TRUE(held.window.keys.empty());

    // Keys the caller does not use reach the text field and go on from it.
    held.moveUses = false;
    held.submitUses = false;
    // The letters are taken by the text field, so they appear in `text` and not among the window's
    // keys. Up and Return mean nothing to the field either and end at the window in the order
    // pressed.
    QTest::keyClicks(held.input(), QStringLiteral("ab"));
    QTest::keyClick(held.input(), Qt::Key_Up);
    EXPECT_EQ(held.text, QStringLiteral("ab"));
    QTest::keyClick(held.input(), Qt::Key_Return);
    EXPECT_EQ(held.submits, 2);
    EXPECT_EQ(held.window.keys, (std::vector<int>{Qt::Key_Up, Qt::Key_Return}));
}

TEST_F(SearchBoxTest, ClearButtonShowsFromTheFirstCharacterUntilTheTextIsEmptied) {
    Held held;
    QCoreApplication::processEvents();
    QAbstractButton* clear = held.box->clearButton();
    // `isHidden` tells whether the button itself was hidden, whatever the state of the widgets
    // around it.
    EXPECT_TRUE(clear->isHidden());
    EXPECT_EQ(clear->accessibleName(), QStringLiteral("Clear search"));
    QTest::keyClick(held.input(), Qt::Key_G);
    EXPECT_FALSE(clear->isHidden());
    clear->click();
    EXPECT_EQ(held.text, QString());
    EXPECT_TRUE(clear->isHidden());
    // Emptied by the caller, by Escape, by deleting the last character.
    held.text = QStringLiteral("grid");
    // The text was changed behind the box's back, without a key or a click, so the box is drawn
    // once before the button is checked.
    harness.grab(*held.box);
    EXPECT_FALSE(clear->isHidden());
    held.text.clear();
    harness.grab(*held.box);
    EXPECT_TRUE(clear->isHidden());
    // Typing a character first brings the button back, so each way of emptying the text starts
    // from a visible button.
    QTest::keyClick(held.input(), Qt::Key_G);
    QTest::keyClick(held.input(), Qt::Key_Escape);
    EXPECT_TRUE(clear->isHidden());
    QTest::keyClick(held.input(), Qt::Key_G);
    QTest::keyClick(held.input(), Qt::Key_Backspace);
    EXPECT_TRUE(clear->isHidden());
}

TEST_F(SearchBoxTest, BorderIsTheAccentWhileFocusedElseTheStroke) {
    Held held;
    QCoreApplication::processEvents();
    const auto look = wendrix::Appearance::dark;
    // The lower opacity changes only alpha, so the hue compared below is still that of the accent.
    const QColor accent = wendrix::qColor(wendrix::Accent(wendrix::AccentPair::fenro()).top.in(look).withOpacity(0.8));
    // The top edge, in the middle: the border's colour over the fill.
    const QPoint edge(100, 0);
    const QColor focused = harness.grab(*held.box).pixelColor(edge);
    // The focus moves at once here, so the next grab already shows the plain border; no events
    // need processing.
    held.other->setFocus();
    const QColor plain = harness.grab(*held.box).pixelColor(edge);
    EXPECT_NE(focused, plain);
    // The accent dominates the focused edge: its hue shows through.
    EXPECT_NEAR(focused.hueF(), accent.hueF(), 0.06);
    EXPECT_EQ(SearchBox::ringWidth(true), 1.5);
    EXPECT_EQ(SearchBox::ringWidth(false), 1);
}

// The colour functions are static and the painting goes straight to an image, so no widget or
// harness is needed. The tint keeps 0.16 of the accent's alpha inside and 0.45 at the border; when
// off, both are fully clear.
TEST(SidebarHighlight, OnIsTheAccentTintOffIsClear) {
    const wendrix::Accent accent(wendrix::AccentPair::fenro());
    for (const auto look : {wendrix::Appearance::light, wendrix::Appearance::dark}) {
        const QColor top = wendrix::qColor(accent.top, look);
        EXPECT_NEAR(SidebarHighlight::fill(true, accent, look).alphaF(), top.alphaF() * 0.16, 0.01);
        EXPECT_NEAR(SidebarHighlight::border(true, accent, look).alphaF(), top.alphaF() * 0.45, 0.01);
        // `rgb` leaves the alpha out by always giving it as opaque, so this compares the colour
        // alone although the tint is far more translucent than the accent.
        EXPECT_EQ(SidebarHighlight::fill(true, accent, look).rgb(), top.rgb());
        EXPECT_EQ(SidebarHighlight::fill(false, accent, look).alpha(), 0);
        EXPECT_EQ(SidebarHighlight::border(false, accent, look).alpha(), 0);
    }

    // Painted: tinted inside, the border at the edge, the corner rounded off; nothing when off.
    const auto paint = [&](bool on) {
        QImage image(120, 28, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SidebarHighlight::paint(painter, QRectF(0, 0, 120, 28), on, accent, wendrix::Appearance::light);
        return image;
    };
    const QImage on = paint(true);
    // The first point is the centre of the 120 by 28 picture and the second is the top edge above
    // it, away from the rounded corners, where the stronger border raises the alpha.
    const int inside = on.pixelColor(60, 14).alpha(), edge = on.pixelColor(60, 0).alpha();
    // 255 * 0.16 is 40.8, so an alpha from 38 to 43 passes.
    EXPECT_NEAR(inside, 255 * 0.16, 3);
    EXPECT_GT(edge, inside);
    // The outermost pixel lies outside the rounded corner and must stay as clear as the picture
    // was filled.
    EXPECT_EQ(on.pixelColor(0, 0).alpha(), 0);
    const QImage off = paint(false);
    for (const QPoint p : {QPoint(60, 14), QPoint(60, 0)}) EXPECT_EQ(off.pixelColor(p).alpha(), 0);
}

} // namespace
} // namespace fenro
