/*
 * Checks buttons, switch, chips, slider, card and backdrop by their sizes, by the values they
 * write through bindings and by pixels of what they paint. Time moves on through harness.advance,
 * so a test can stop an animation halfway or let it finish before it compares exact numbers. A
 * value changed behind a control's back is picked up at the next grab, so the usual order is
 * change, grab, advance, check. Several checks read the accessible interface as well, because what
 * a screen reader is told must agree with what is drawn.
 */
#include "ViewTest.h"

#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/controls/ChipPicker.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/controls/GlassSlider.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QTest>

#include <cmath>
#include <limits>

namespace wendrix {
namespace {

using GlassControls = ViewTest;

// The widget drawn alone on a clear image, without its window's background.
QImage onClear(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be emptied first for the alpha read later
    // to come from the widget alone.
    image.fill(Qt::transparent);
    // Leaving out DrawWindowBackground, which render() includes by default, keeps an opaque
    // background from hiding how faded the widget is.
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QString accessibleValue(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Value); }

TEST_F(GlassControls, PillButtonsKeepTheirMarginsAndDimAndShrinkWhilePressed) {
    PillButton quiet(QStringLiteral("Reset"), false, false);
    PillButton large(QStringLiteral("Continue"), true, true);
    // The expected size is the text's own size plus fixed margins, 28 by 12 for the small pill and
    // 40 by 18 for the large one. Rounding up keeps a fraction of a pixel from cutting the text.
    const QFontMetricsF quietMetrics(quiet.font());
    EXPECT_EQ(quiet.sizeHint(), QSize(int(std::ceil(quietMetrics.horizontalAdvance(QStringLiteral("Reset")) + 28)),
                                      int(std::ceil(quietMetrics.height() + 12))));
    const QFontMetricsF largeMetrics(large.font());
    EXPECT_EQ(large.sizeHint(), QSize(int(std::ceil(largeMetrics.horizontalAdvance(QStringLiteral("Continue")) + 40)),
                                      int(std::ceil(largeMetrics.height() + 18))));

    // Runs the same press with and without reduced motion: the dimming happens in both, the
    // shrinking to 0.97 only without it.
    for (const bool reduce : {false, true}) {
        PillButton button(QStringLiteral("Reset"), true, false);
        ViewEnvironment::setReduceMotionOverride(&button, reduce);
        button.resize(button.sizeHint());
        showOffscreen(button);
        QTest::mousePress(&button, Qt::LeftButton, {}, button.rect().center());
        // Half of the 0.12 s ease, so the opacity must lie strictly between 1 and 0.85.
        harness.advance(0.06);
        EXPECT_GT(button.currentOpacity(), 0.85);  // the press eases in over 0.12 s
        EXPECT_LT(button.currentOpacity(), 1);
        // 0.16 s in all, past the end of the ease, so the final numbers can be compared exactly.
        harness.advance(0.1);
        EXPECT_DOUBLE_EQ(button.currentOpacity(), 0.85);
        EXPECT_DOUBLE_EQ(button.currentScale(), reduce ? 1 : 0.97) << reduce;
        QTest::mouseRelease(&button, Qt::LeftButton, {}, button.rect().center());
        harness.advance(0.2);
        EXPECT_DOUBLE_EQ(button.currentOpacity(), 1);
        EXPECT_DOUBLE_EQ(button.currentScale(), 1);
    }
}

TEST_F(GlassControls, ADisabledProminentPillIsFadedWithoutGlowAndIgnoresPresses) {
    const Accent accent(AccentPair::fenro());
    // The glow needs both flags; with either one off its opacity is 0.
    EXPECT_EQ(PillButton::glow(accent, true, true).opacity, 0.35);
    EXPECT_EQ(PillButton::glow(accent, true, false).opacity, 0);
    EXPECT_EQ(PillButton::glow(accent, false, true).opacity, 0);

    QWidget host;
    ViewEnvironment::setAccent(&host, accent);
    ViewEnvironment::setAppearance(&host, Appearance::light);
    auto* button = new PillButton(QStringLiteral("Go"), true, false, &host);
    // The extra 40 pixels leave bare gradient beside the text for the alpha check.
    button->resize(button->sizeHint() + QSize(40, 0));
    host.resize(button->size());
    showOffscreen(host);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    // With a centred text 20 wide, the button is 20 + 28 + 40 = 88 wide and the text starts at 34,
    // while this point is at 44 - 30 = 14. A much longer title would reach under the point and
    // spoil the check.
    const QPoint plain(button->width() / 2 - 30, button->height() / 2);  // gradient, no text
    const int fullAlpha = pixel(onClear(*button), plain.x(), plain.y()).alpha();
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Lets any press animation run out, so the scale of 1 below is a resting value and not one
    // caught before a change began.
    harness.advance(0.2);
    EXPECT_EQ(clicks, 0);
    EXPECT_DOUBLE_EQ(button->currentOpacity(), 0.4);
    EXPECT_DOUBLE_EQ(button->currentScale(), 1);
    const QColor faded = pixel(onClear(*button), plain.x(), plain.y());
    // Full alpha while enabled proves that the point really lies on the pill. The fade is then
    // measured against it: 0.4 of 255 is 102.
    EXPECT_EQ(fullAlpha, 255);
    EXPECT_NEAR(faded.alpha(), 102, 3);
    // The effect stays attached to the button and is only switched off, so the pointer is still
    // valid for a disabled pill.
    EXPECT_FALSE(button->graphicsEffect()->isEnabled());
}

TEST_F(GlassControls, SwitchShowsAloneUnderHiddenLabelsAndMovesItsKnobToTheTrailingEndWhenOn) {
    bool on = false;
    QWidget host;
    ViewEnvironment::setLabelsHidden(&host, true);
    auto* toggle = new GlowSwitch(QStringLiteral("Snap windows"), Binding<bool>::over(on), &host);
    EXPECT_EQ(toggle->sizeHint(), QSize(38, 22));
    toggle->resize(toggle->sizeHint());
    showOffscreen(host);
    // The 17 pixel knob sits in a switch 22 high, which leaves 2.5 above and below, and the same
    // 2.5 at the leading end.
    EXPECT_EQ(toggle->knobRect(), QRectF(2.5, 2.5, 17, 17));
    EXPECT_EQ(accessibleValue(toggle), QStringLiteral("Off"));
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(5, 11));
    EXPECT_TRUE(on);
    // The value and its accessible text change with the click itself; only the knob needs time,
    // hence the advance before its place is checked.
    EXPECT_EQ(accessibleValue(toggle), QStringLiteral("On"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(toggle)->state().checked);
    harness.advance(1.5);
    // The trailing end mirrors the leading one: 38 - 2.5 - 17 = 18.5.
    EXPECT_EQ(toggle->knobRect(), QRectF(18.5, 2.5, 17, 17));

    // nullopt removes the override, so the label counts in the size again. The minimum below takes
    // the switch's 38, another 32 and the text width, less 1 for rounding in the font metrics.
    ViewEnvironment::setLabelsHidden(&host, std::nullopt);
    EXPECT_GE(toggle->sizeHint().width(), 38 + 32 + QFontMetrics(toggle->font()).horizontalAdvance(toggle->text()) - 1);
    // A change of the value from outside is followed.
    on = false;
    toggle->resize(toggle->sizeHint());
    // The assignment to on sends no signal. The grab makes the switch read its binding again, and
    // only then does the advance have a knob movement to finish.
    ViewHarness::grab(*toggle);
    harness.advance(1.5);
    EXPECT_EQ(accessibleValue(toggle), QStringLiteral("Off"));
    // With the label visible the switch need not start at x 0, so the knob is measured from
    // switchRect() and not from the widget's edge.
    EXPECT_EQ(toggle->knobRect().left(), toggle->switchRect().left() + 2.5);
}

TEST_F(GlassControls, ADisabledSwitchIsFadedAndKeepsItsValueWhenClicked) {
    bool on = false;
    QWidget host;
    ViewEnvironment::setLabelsHidden(&host, true);
    auto* toggle = new GlowSwitch(QStringLiteral("Snap windows"), Binding<bool>::over(on), &host);
    toggle->resize(toggle->sizeHint());
    host.resize(toggle->size());
    showOffscreen(host);
    // Off, the knob spans 2.5 to 19.5 both ways, so its centre is (11, 11), a spot where the
    // enabled switch is opaque. Disabled, the alpha there falls to 0.4 of 255, which is 102.
    const QPoint knob = toggle->knobRect().center().toPoint();
    EXPECT_EQ(pixel(onClear(*toggle), knob.x(), knob.y()).alpha(), 255);
    toggle->setEnabled(false);
    EXPECT_NEAR(pixel(onClear(*toggle), knob.x(), knob.y()).alpha(), 102, 3);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, knob);
    EXPECT_FALSE(on);
}

TEST_F(GlassControls, ChipsKeepTheirWidthsAndTheChosenChipStaysLitWhenPressedAgain) {
    std::string chosen = "Always";
    ChipPicker<std::string> picker(QStringLiteral("Show"), {"Always", "Sometimes in the evening", "No"}, Binding<std::string>::over(chosen),
                                   [](const std::string& s) { return QString::fromStdString(s); });
    picker.resize(picker.sizeHint());
    showOffscreen(picker);
    ViewHarness::grab(picker);
    // Widths measured while the first chip is chosen. The later comparisons prove that lighting
    // another chip resizes none of them, so the row does not shift under the pointer.
    std::vector<int> widths;
    for (int i = 0; i < picker.count(); ++i) widths.push_back(picker.chip(i)->width());
    EXPECT_GE(picker.height(), 28);
    EXPECT_EQ(picker.accessibleName(), QStringLiteral("Show"));

    QTest::mouseClick(picker.chip(1), Qt::LeftButton);
    EXPECT_EQ(chosen, "Sometimes in the evening");
    ViewHarness::grab(picker);
    harness.advance(1.5);
    EXPECT_EQ(picker.highlightRect(), QRectF(picker.chip(1)->geometry()));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(picker.chip(1))->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(picker.chip(0))->state().checked);
    for (int i = 0; i < picker.count(); ++i) EXPECT_EQ(picker.chip(i)->width(), widths[std::size_t(i)]) << i;

    // Pressing the chosen chip must not switch it off as a plain checkable button would, since the
    // row would then be left without a choice.
    QTest::mouseClick(picker.chip(1), Qt::LeftButton);
    ViewHarness::grab(picker);
    EXPECT_EQ(chosen, "Sometimes in the evening");
    EXPECT_EQ(picker.highlightRect(), QRectF(picker.chip(1)->geometry()));

    QTest::mouseClick(picker.chip(2), Qt::LeftButton);
    ViewHarness::grab(picker);
    // Early in the glide, so the highlight's left edge must have left chip 1 and not yet reached
    // chip 2. A jump would fail one of the two comparisons.
    harness.advance(0.05);
    const QRectF between = picker.highlightRect();  // gliding, not jumping
    EXPECT_GT(between.left(), picker.chip(1)->geometry().left());
    EXPECT_LT(between.left(), picker.chip(2)->geometry().left());
    for (int i = 0; i < picker.count(); ++i) EXPECT_EQ(picker.chip(i)->width(), widths[std::size_t(i)]) << i;
}

// A choice made elsewhere before the row was first drawn (a filter set as the view opens) shows at
// once: the highlight stands under the chosen chip in the first picture, not on the old one.
TEST_F(GlassControls, AChoiceMadeBeforeTheRowIsDrawnShowsThereAtOnce) {
    std::string chosen = "All";
    ChipPicker<std::string> picker(QStringLiteral("Show"), {"All", "With keys", "1 clash"}, Binding<std::string>::over(chosen),
                                   [](const std::string& s) { return QString::fromStdString(s); });
    picker.resize(picker.sizeHint());
    // Changed after the picker was built around "All" but before its first picture.
    chosen = "1 clash";
    showOffscreen(picker);
    ViewHarness::grab(picker);
    // No time has been advanced since the row was shown, so a highlight gliding over from the old
    // chip would still be on its way and fail here.
    EXPECT_EQ(picker.highlightRect(), QRectF(picker.chip(2)->geometry()));
    EXPECT_TRUE(picker.chip(2)->isChecked());
    EXPECT_FALSE(picker.chip(0)->isChecked());
}

// A slider in its own window, bound to a value that counts its writes. value and writes are
// declared before slider because members are built in that order, and the slider's binding reads
// and writes them.
struct SliderFixture {
    double value;
    int writes = 0;
    GlassSlider slider;

    SliderFixture(double start, double lower, double upper, double step, int width, bool showsValue = false)
        : value(start),
          slider(QStringLiteral("Gap"), Binding<double>{[this] { return value; }, [this](const double& v) {
                                                            value = v;
                                                            ++writes;
                                                        }},
                 lower, upper, step, [](double v) { return QStringLiteral("%1 pt").arg(v); }, showsValue) {
        slider.resize(width, 20);
        showOffscreen(slider);
    }
    // The slider is 20 high, so y 10 is its middle. The fraction of x is cut off, because the
    // mouse helper takes whole pixels.
    void click(double x) { QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(int(x), 10)); }
    void drag(double from, double to) {
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(int(from), 10));
        // Built by hand to say that the left button is held during the move. sendEvent delivers it
        // to the slider even when the position lies far outside, as in a drag to 500.
        QMouseEvent move(QEvent::MouseMove, QPointF(to, 10), slider.mapToGlobal(QPointF(to, 10)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&slider, &move);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(int(to), 10));
    }
    bool key(Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        // Key events start out accepted. Clearing that first means a true result can only come
        // from a handler that accepted the key.
        press.ignore();
        QApplication::sendEvent(&slider, &press);
        return press.isAccepted();
    }
};

TEST_F(GlassControls, SliderWritesSteppedValuesFromClicksDragsAndKeys) {
    SliderFixture s(0, 0, 100, 5, 216);
    // The knob's travel is 200, the 216 of the track less 16. With its middle at 108 the knob
    // starts at 100, half of the travel, which gives 50.
    s.click(108);
    EXPECT_EQ(s.value, 50);
    s.drag(108, 500);
    EXPECT_EQ(s.value, 100);
    s.drag(108, -300);
    EXPECT_EQ(s.value, 0);
    s.value = 100;
    // At the upper end the key is still accepted although the value cannot rise, so the press does
    // not go on to another widget.
    EXPECT_TRUE(s.key(Qt::Key_Right));
    EXPECT_EQ(s.value, 100);
    EXPECT_TRUE(s.key(Qt::Key_Left));
    EXPECT_EQ(s.value, 95);
    EXPECT_EQ(GlassSlider::knobOffset(50, 216, 0, 100, 5), 100);

    // Neither end of 3 to 10 is reached by counting steps of 2 from the other. The results below
    // fit multiples of 2, rounded first and then held to the range: x 8 is the start of the
    // travel, so 3 is 1.5 steps, rounded up to 4, and one more step gives 6.
    SliderFixture odd(10, 3, 10, 2, 216);
    odd.slider.accessibleIncrement();
    EXPECT_EQ(odd.value, 10);
    // Dragging to -20 gives 3 - 28 / 200 * 7 = 2.02, which rounds to 2 and is raised to the lower
    // end, 3, although 3 is no multiple of 2.
    odd.drag(100, -20);
    EXPECT_EQ(odd.value, 3);
    odd.click(8);
    EXPECT_EQ(odd.value, 4);
    QAccessible::queryAccessibleInterface(&odd.slider)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(odd.value, 6);
}

TEST_F(GlassControls, SliderAnnouncesItsValueTextAndWritesNothingWhereItCannotWork) {
    SliderFixture quiet(35, 0, 100, 5, 216, false);
    EXPECT_EQ(accessibleValue(&quiet.slider), QStringLiteral("35 pt"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&quiet.slider)->text(QAccessible::Name), QStringLiteral("Gap"));
    EXPECT_EQ(quiet.slider.trackRect().width(), 216);
    quiet.click(108);
    EXPECT_EQ(accessibleValue(&quiet.slider), QStringLiteral("50 pt"));
    SliderFixture shown(35, 0, 100, 5, 216, true);
    // A shown value text takes its room from the track, more than 44 of the 216 pixels; without it
    // the track kept the full width.
    EXPECT_LT(shown.slider.trackRect().width(), 216 - 44);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double start, lower, upper, step;
        int width;
    };
    // In each case the slider has nothing sensible to compute: a 16 wide track leaves the knob no
    // travel, equal or reversed ends give no positive span, a step of 0 gives no grid, and NaN has
    // no place on the track.
    for (const Case& c : {Case{"narrow track", 5, 0, 100, 5, 16}, Case{"empty range", 5, 5, 5, 1, 200},
                          Case{"upside-down range", 5, 10, 0, 1, 200}, Case{"zero step", 5, 0, 10, 0, 200},
                          Case{"value not a number", nan, 0, 10, 1, 200}}) {
        SliderFixture s(c.start, c.lower, c.upper, c.step, c.width);
        // Click, drag, key and accessible action each take their turn, so no way of changing the
        // value slips past the check. The click aims near the far end, where a working slider
        // would write a different value.
        s.click(c.width - 2);
        s.drag(2, c.width + 50);
        s.key(Qt::Key_Right);
        s.slider.accessibleDecrement();
        EXPECT_EQ(s.writes, 0) << c.what;
        // 0 and not NaN or infinity, so the knob can still be painted at a real position.
        EXPECT_EQ(GlassSlider::knobOffset(c.start, c.width, c.lower, c.upper, c.step), 0) << c.what;
    }
}

TEST_F(GlassControls, GlassCardBorderIsLighterAtTheTopAndSectionLabelsShout) {
    for (const Appearance look : {Appearance::dark, Appearance::light}) {
        QWidget host;
        // The host's known grey gives the card something fixed to be painted over, so a pixel
        // inside that differs from it must come from the card.
        host.setAutoFillBackground(true);
        QPalette grey;
        grey.setColor(QPalette::Window, QColor(128, 128, 128));
        host.setPalette(grey);
        ViewEnvironment::setAppearance(&host, look);
        host.resize(200, 140);
        auto* card = new GlassCard(14, &host);
        card->setGeometry(20, 20, 160, 100);
        showOffscreen(host);
        const QImage image = ViewHarness::grab(host);
        // The card fills rows 20 to 119, so these are its first and last rows. Column 100 is the
        // middle of its width, well away from the rounded corners.
        const QColor top = pixel(image, 100, 20), bottom = pixel(image, 100, 119);
        EXPECT_GT(top.lightness(), bottom.lightness()) << (look == Appearance::dark ? "dark" : "light");
        // Inside, the card colour over the grey.
        const QColor fill = pixel(image, 100, 70);
        EXPECT_NE(fill, QColor(128, 128, 128));
    }
    SectionLabel label(QStringLiteral("Window gaps"));
    // text() itself returns the capitals, so anything that reads the label back gets them too and
    // not the string passed in.
    EXPECT_EQ(label.text(), QStringLiteral("WINDOW GAPS"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&label)->role(), QAccessible::Heading);
}

TEST_F(GlassControls, BackdropGlowsFromAboveTheTopWithAFixedRadius) {
    EXPECT_EQ(Backdrop::glowOpacity(Appearance::dark), 0.3);
    EXPECT_EQ(Backdrop::glowOpacity(Appearance::light), 0.22);
    EXPECT_EQ(Backdrop::glowBlend(Appearance::dark), QPainter::CompositionMode_Screen);
    EXPECT_EQ(Backdrop::glowBlend(Appearance::light), QPainter::CompositionMode_SourceOver);
    // Half of the width, and 20 above the upper edge, so only the lower part of the glow falls
    // inside the window.
    EXPECT_EQ(Backdrop::glowCentre(QSizeF(1200, 400)), QPointF(600, -20));

    for (const Appearance look : {Appearance::dark, Appearance::light}) {
        Backdrop backdrop;
        ViewEnvironment::setAccent(&backdrop, Accent(AccentPair::fenro()));
        ViewEnvironment::setAppearance(&backdrop, look);
        backdrop.resize(1200, 400);
        const QImage image = ViewHarness::grab(backdrop);
        const QColor top = qColor(Surface::windowTop(), look), bottom = qColor(Surface::windowBottom(), look);
        // Row 10 of 400 rows, counted from 0 to 399, is this far down the gradient from the top
        // colour to the bottom one.
        const double t = 10.0 / 399;
        const QColor plain = QColor::fromRgbF(float(top.redF() + (bottom.redF() - top.redF()) * t),
                                              float(top.greenF() + (bottom.greenF() - top.greenF()) * t),
                                              float(top.blueF() + (bottom.blueF() - top.blueF()) * t));
        // Far from the centre the gradient shows alone, opaque; under the centre the glow tints it.
        EXPECT_TRUE(near(pixel(image, 100, 10), plain, 2));
        EXPECT_TRUE(near(pixel(image, 1100, 10), plain, 2));
        EXPECT_EQ(pixel(image, 100, 10).alpha(), 255);
        // This pixel is 30 below the glow's centre. The wider tolerance of 4 makes the check
        // stricter here, because the tint has to stand out by more than rounding could explain.
        EXPECT_FALSE(near(pixel(image, 600, 10), plain, 4));
    }
}

} // namespace
} // namespace wendrix
