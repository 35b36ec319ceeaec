/*
 * Checks a key chip from three sides: the size worked out from its symbol, its answer to mouse
 * clicks, and the colours it paints when on and off. The size test compares the static rule with
 * the size hint of a real chip, so the two cannot drift apart. The click test sends plain mouse
 * events and shows that the on state belongs to the caller. The colour test stages a chip off
 * screen in each appearance, paints it with `drawn` and compares single pixels with the kit's
 * tokens.
 */
#include "fenro/app/controls/KeyChip.h"

#include "views/ViewFixture.h"
#include "wendrix/tokens/Accent.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace fenro {
namespace {

using KeyChips = testing::ViewFixture;

// The chip drawn on a clear picture, so a translucent fill keeps its own colour.
QImage drawn(QWidget& widget) {
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The empty flags replace the default ones, which would also paint the window background and
    // the children. With the background the picture would no longer be clear under a translucent
    // fill.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The width starts as the larger of 26 and the text's width, and a symbol of two or more
// characters adds 4 on each side. So "fn", narrower than 26, gives 26 + 8 = 34, and five
// characters 40 wide give 48.
TEST_F(KeyChips, TheSizeRuleGivesA26PointFaceAndFourPointsASideToLongerSymbols) {
    struct Case {
        QString symbol;
        int characters;
        QSizeF size;
    };
    KeyChip probe(QString(), false, {});
    // The text has to be measured in the chip's own font, or the widths given to `size` would not
    // be those behind `sizeHint`.
    const QFontMetricsF metrics(probe.font());
    const std::vector<Case> cases{
        {QStringLiteral("⌘"), 1, {26, 26}},
        {QStringLiteral("⌃"), 1, {26, 26}},
        {QStringLiteral("fn"), 2, {34, 26}},
        // A symbol made of a letter and its combining mark is one character.
        {QStringLiteral("e\u0301"), 1, {26, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol.toStdString());
        EXPECT_EQ(KeyChip::characters(c.symbol), c.characters);
        EXPECT_EQ(KeyChip::size(c.characters, metrics.horizontalAdvance(c.symbol)), c.size);
        KeyChip chip(c.symbol, false, {});
        EXPECT_EQ(chip.sizeHint(), c.size.toSize());
    }
    // A symbol wider than the face keeps its width, plus the padding when it is long.
    EXPECT_EQ(KeyChip::size(1, 30), QSizeF(30, 26));
    EXPECT_EQ(KeyChip::size(5, 40), QSizeF(48, 26));
}

TEST_F(KeyChips, AClickAnywhereCallsTheActionAndTheChipOnlyShowsWhatItIsGiven) {
    int calls = 0;
    KeyChip chip(QStringLiteral("⌥"), false, [&calls] { ++calls; });
    chip.resize(chip.sizeHint());
    // The chip is 26 by 26, so its pixels run from 0 to 25 and these are the first, the middle and
    // the last on the diagonal. Three is also an odd number: a chip that flipped itself on each
    // click would end up on and fail the checks below.
    for (const QPoint at : {QPoint(0, 0), QPoint(13, 13), QPoint(25, 25)}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, chip.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, chip.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&chip, &press);
        QCoreApplication::sendEvent(&chip, &release);
    }
    EXPECT_EQ(calls, 3) << "the corners answer too";
    // The action decides; the chip itself does not flip.
    EXPECT_FALSE(chip.isOn());
    EXPECT_FALSE(chip.isChecked());
    // Only the caller's `setOn` changes the state, and the checked flag follows it.
    chip.setOn(true);
    EXPECT_TRUE(chip.isChecked()) << "assistive technologies read it as selected";
}

TEST_F(KeyChips, AnOnChipIsLitWithTheAccentAndAnOffChipSitsOnTheControlFill) {
    for (const wendrix::Appearance look : {wendrix::Appearance::dark, wendrix::Appearance::light}) {
        SCOPED_TRACE(look == wendrix::Appearance::dark ? "dark" : "light");
        const wendrix::Accent accent(wendrix::AccentPair::fenro());
        // The look and the size are set before the chip is handed back, since `drawn` makes its
        // picture from the widget's current size.
        auto make = [&](bool on) {
            auto chip = std::make_unique<KeyChip>(QStringLiteral("⌘"), on, [] {});
            stage(chip.get());
            wendrix::ViewEnvironment::setAppearance(chip.get(), look);
            chip->resize(chip->sizeHint());
            return chip;
        };
        auto on = make(true);
        auto off = make(false);
        const QImage lit = drawn(*on);
        const QImage quiet = drawn(*off);
        // 3 points inside the left edge, halfway down: between the gradient's two colours.
        const QColor top = wendrix::qColor(accent.top, look), bottom = wendrix::qColor(accent.bottom, look);
        // Halfway down, a gradient has about the mean of its two end colours. The tolerance of 6
        // leaves room for the pixel not lying exactly in the middle.
        const QColor middle = QColor::fromRgbF((top.redF() + bottom.redF()) / 2, (top.greenF() + bottom.greenF()) / 2,
                                               (top.blueF() + bottom.blueF()) / 2);
        EXPECT_TRUE(testing::near(lit.pixelColor(3, 13), middle, 6)) << lit.pixelColor(3, 13).name().toStdString();
        // `near` compares alpha as well, so this also holds the fill to its own translucency.
        EXPECT_TRUE(testing::near(quiet.pixelColor(3, 13), wendrix::qColor(wendrix::Surface::fill(), look), 2))
            << quiet.pixelColor(3, 13).name(QColor::HexArgb).toStdString();
    }
}

} // namespace
} // namespace fenro
