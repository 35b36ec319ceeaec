/*
 * Tests a symbol widget in its three variants, mark, note and status, through the properties it
 * reports and through the ink it really paints. The helpers turn a widget into a picture with a
 * clear ground, so alpha there means ink, and then find the strongest colour in a box or the inked
 * rows in a band of columns. The pixel tests stage a widget on the fixture first, because its
 * colours are resolved through the widget, and render it once its size is settled. The expected
 * positions follow from the frame, the symbol's side and the gap before the text.
 */
#include "fenro/app/controls/SymbolText.h"

#include "views/ViewFixture.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLayout>

#include <memory>

namespace fenro {
namespace {

using SymbolTexts = testing::ViewFixture;
using wendrix::FontWeight;

// The widget drawn on a clear picture, without a window's background behind it.
QImage onClear(QWidget& widget) {
    // Polishing gives the widget its final font and palette before its size is read and it is
    // drawn.
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so without the fill the alpha checks would read
    // noise.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out DrawWindowBackground, which render() would otherwise include
    // and which could make empty places opaque.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The most opaque pixel inside `box` of the picture (its first, where several are as opaque).
QColor mostOpaque(const QImage& image, const QRect& box) {
    // Starting from alpha 0 means that a box without ink gives a clear colour back, which the
    // checks for empty margins rely on.
    QColor best(0, 0, 0, 0);
    // QRect's bottom() and right() are inclusive, hence <=: QRect(9, 4, 12, 12) covers columns 9
    // to 20 and rows 4 to 15. The box has to lie inside the picture.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y).alpha() > best.alpha()) best = image.pixelColor(x, y);
    return best;
}

// The rows of the picture with any ink inside columns [left, right).
std::pair<int, int> inkedRows(const QImage& image, int left, int right) {
    // Both stay -1 when no row has ink, so a blank band cannot pass for row 0.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            if (image.pixelColor(x, y).alpha() > 40) {
                // The first inked row fixes the top and later ones push the bottom down, so clear
                // rows in between do not end the range. One pixel above alpha 40 is enough for a
                // row; fainter edge smoothing does not count.
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

TEST_F(SymbolTexts, EachVariantHasItsNameItsSymbolAndItsText) {
    struct Case {
        std::unique_ptr<SymbolText> view;
        SymbolText::Variant variant;
        QString objectName;
        double side;
        QString text;
    };
    Case cases[] = {
        {std::unique_ptr<SymbolText>(SymbolText::mark("rectangle.3.group", 14, FontWeight::semibold, wendrix::Ink::secondary(), QSize(30, 20))),
         SymbolText::Variant::mark, QStringLiteral("symbolMark"), 14, QString()},
        {std::unique_ptr<SymbolText>(SymbolText::accentMark("checkmark.circle.fill", 15, FontWeight::semibold, QSize(18, 18))),
         SymbolText::Variant::mark, QStringLiteral("symbolMark"), 15, QString()},
        {std::unique_ptr<SymbolText>(SymbolText::note("info.circle", QStringLiteral("A note"), wendrix::Ink::tertiary())),
         SymbolText::Variant::note, QStringLiteral("symbolNote"), 13, QStringLiteral("A note")},
        {std::unique_ptr<SymbolText>(SymbolText::status("pause.circle.fill", QStringLiteral("Paused"))), SymbolText::Variant::status,
         QStringLiteral("symbolStatus"), 12, QStringLiteral("Paused")},
    };
    for (Case& c : cases) {
        // The two marks share an object name, so the symbol is what tells them apart in a failure.
        SCOPED_TRACE(c.objectName.toStdString() + " " + c.view->symbol());
        SymbolText& view = *c.view;
        EXPECT_EQ(view.variant(), c.variant);
        EXPECT_EQ(view.objectName(), c.objectName);
        EXPECT_EQ(view.symbolSide(), c.side);
        EXPECT_EQ(view.text(), c.text);
        EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);
        if (c.variant == SymbolText::Variant::mark) {
            EXPECT_EQ(view.textView(), nullptr);
            // Setting a text on a mark must be harmless although it has no text view to receive
            // it.
            view.setText(QStringLiteral("ignored"));
            EXPECT_EQ(view.text(), QString()) << "a mark has no text";
            continue;
        }
        ASSERT_NE(view.textView(), nullptr);
        EXPECT_EQ(view.accessibleName(), c.text);
        // The text starts a gap after the symbol, and a new text is spoken too.
        EXPECT_EQ(view.layout()->contentsMargins().left(), int(c.side) + SymbolText::gap);
        view.setText(QStringLiteral("Changed"));
        EXPECT_EQ(view.textView()->text(), QStringLiteral("Changed"));
        EXPECT_EQ(view.accessibleName(), QStringLiteral("Changed"));
    }
}

TEST_F(SymbolTexts, AMarkIsCentredInItsFrameInItsInkOrTheAccents) {
    auto inked = std::unique_ptr<SymbolText>(
        SymbolText::mark("checkmark.circle.fill", 12, FontWeight::semibold, wendrix::Ink::danger(), QSize(30, 20)));
    auto lit = std::unique_ptr<SymbolText>(SymbolText::accentMark("checkmark.circle.fill", 12, FontWeight::semibold, QSize(30, 20)));
    stage(inked.get());
    stage(lit.get());
    const QColor accent = wendrix::qColor(wendrix::ViewEnvironment::accent(lit.get()).ink, lit.get());
    for (auto& [view, ink] : {std::pair{inked.get(), wendrix::qColor(wendrix::Ink::danger(), inked.get())}, std::pair{lit.get(), accent}}) {
        SCOPED_TRACE(view == lit.get() ? "accent" : "danger");
        EXPECT_EQ(view->size(), QSize(30, 20)) << "the frame is fixed";
        // Centring a side of 12 in 30 by 20 gives (30 - 12) / 2 = 9 and (20 - 12) / 2 = 4.
        EXPECT_EQ(view->symbolBox(), QRectF(9, 4, 12, 12));
        const QImage image = onClear(*view);
        // The disc is drawn in the ink, and nothing outside its box.
        EXPECT_TRUE(testing::near(mostOpaque(image, QRect(9, 4, 12, 12)), ink));
        // Columns 0 to 7 here and 22 to 29 below are checked; columns 8 and 21, right beside the
        // box, are left out.
        EXPECT_EQ(mostOpaque(image, QRect(0, 0, 8, 20)).alpha(), 0);
        EXPECT_EQ(mostOpaque(image, QRect(22, 0, 8, 20)).alpha(), 0);
        EXPECT_EQ(inkedRows(image, 0, 30), std::make_pair(4, 15));
    }
    // Guards the loop above: were the accent close to the danger ink, a mark drawn in the wrong
    // one of the two would still pass.
    EXPECT_FALSE(testing::near(accent, wendrix::qColor(wendrix::Ink::danger(), inked.get()), 20));
}

TEST_F(SymbolTexts, ANoteAndAStatusLineSetTheirSymbolLevelWithTheFirstLineOfWrappedText) {
    const QString longText = QStringLiteral("A note long enough to wrap onto a second line and then a third one at this width, well past it.");
    struct Case {
        const char* name;
        std::unique_ptr<SymbolText> view;
        wendrix::DynamicColor ink;
    };
    Case cases[] = {
        {"note", std::unique_ptr<SymbolText>(SymbolText::note("pause.circle.fill", longText, wendrix::Ink::secondary())),
         wendrix::Ink::secondary()},
        {"tertiary note", std::unique_ptr<SymbolText>(SymbolText::note("pause.circle.fill", longText, wendrix::Ink::tertiary())),
         wendrix::Ink::tertiary()},
        {"status", std::unique_ptr<SymbolText>(SymbolText::status("pause.circle.fill", longText)), wendrix::Ink::secondary()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SymbolText& view = *c.view;
        stage(&view);
        // The height depends on the width through wrapping, so it is asked for at the same 220
        // that is set.
        view.resize(220, view.heightForWidth(220));
        const QImage image = onClear(view);
        const double line = QFontMetricsF(view.textView()->font()).height();
        // Beyond two lines, the middle of the whole text lies clearly below the middle of its
        // first line, so the symbol checks can tell the two apart.
        ASSERT_GT(view.height(), 2 * line) << "the text wraps";
        EXPECT_EQ(view.textView()->ink(), c.ink);
        const int side = int(view.symbolSide());
        // The symbol: in the ink, at the leading edge, centred on the first line only.
        EXPECT_TRUE(testing::near(mostOpaque(image, QRect(0, 0, side, view.height())), wendrix::qColor(c.ink, &view)));
        const auto [top, bottom] = inkedRows(image, 0, side);
        // The rows are inclusive, so the middle needs the + 1: rows 2 to 13 have theirs at 8.
        EXPECT_NEAR((top + bottom + 1) / 2.0, line / 2, 1);
        EXPECT_LE(bottom, int(line));
        // Nothing in the gap, then the text in the same ink.
        EXPECT_EQ(mostOpaque(image, QRect(side + 1, 0, SymbolText::gap - 2, view.height())).alpha(), 0);
        EXPECT_EQ(view.textView()->x(), side + SymbolText::gap);
        EXPECT_TRUE(testing::near(mostOpaque(image, QRect(side + SymbolText::gap, 0, 200 - side, view.height())), wendrix::qColor(c.ink, &view), 8));
    }
}

} // namespace
} // namespace fenro
