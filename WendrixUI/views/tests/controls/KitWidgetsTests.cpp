/*
 * Checks four pieces of the view kit: symbols drawn by name, a label with a danger icon, an effect
 * that scales and fades a widget, and a book of named shots. Most results are judged by pixels,
 * read from images painted directly or grabbed from widgets. Plain black and white set-ups let the
 * expected colour be worked out by hand.
 */
#include "ViewTest.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/DangerIconLabel.h"
#include "wendrix/views/motion/MotionEffect.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>
#include <QVBoxLayout>

namespace wendrix {
namespace {

using KitWidgets = ViewTest;

// Size and format are fixed, so two images from here compare equal until something is drawn on
// one.
QImage blank(QColor fill = Qt::white) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

TEST_F(KitWidgets, SymbolsDrawByNameAndUnknownNamesDrawNothing) {
    QImage image = blank();
    {
        // The inner scope ends the painter before the image is compared; the later painters call
        // end() for the same reason.
        QPainter p(&image);
        EXPECT_FALSE(SymbolPainter::paint(p, "no.such.symbol", QRectF(0, 0, 40, 40), Qt::black));
    }
    EXPECT_EQ(image, blank());
    for (const char* name : {"plus", "minus", "checkmark"}) {
        QImage drawn = blank();
        QPainter p(&drawn);
        EXPECT_TRUE(SymbolPainter::paint(p, name, QRectF(0, 0, 40, 40), Qt::black, FontWeight::bold)) << name;
        p.end();
        EXPECT_NE(drawn, blank()) << name;
    }
    QImage plus = blank();
    QPainter p(&plus);
    SymbolPainter::paint(p, "plus", QRectF(0, 0, 40, 40), Qt::black);
    p.end();
    EXPECT_EQ(plus.pixelColor(20, 10), QColor(Qt::black));  // the vertical bar
    // This point lies in the upper left quarter, between the two bars, so it keeps the background.
    EXPECT_EQ(plus.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_GT(SymbolPainter::lineWidth(20, FontWeight::bold), SymbolPainter::lineWidth(20, std::nullopt));
}

TEST_F(KitWidgets, DangerLabelTurnsOnlyItsSymbolRed) {
    QWidget host;
    ViewEnvironment::setAppearance(&host, Appearance::light);
    // The title carries markup on purpose: it has to be shown and announced as plain text.
    auto* label = new DangerIconLabel("plus", QStringLiteral("<b>Remove</b>"), &host);
    EXPECT_EQ(label->accessibleName(), QStringLiteral("<b>Remove</b>"));
    label->resize(label->sizeHint());
    host.resize(label->size());
    const QImage image = ViewHarness::grab(*label);
    const QColor danger = qColor(Ink::danger(), Appearance::light);
    // The bars of the plus cross at the centre, so this pixel is ink and not a gap.
    const QPointF centre = label->symbolRect().center();
    EXPECT_TRUE(near(pixel(image, int(centre.x()), int(centre.y())), danger, 30));
    // The title is wider than a rich-text reading would leave it: the markup is shown.
    EXPECT_GT(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("Remove")) + 20);
    // Scans the image from the title's origin to the right edge over its full height; a single
    // pixel near the danger colour fails the test.
    int redInTitle = 0;
    for (int x = int(label->titleOrigin().x()); x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (near(pixel(image, x, y), danger, 30)) ++redInTitle;
    EXPECT_EQ(redInTitle, 0);
}

TEST_F(KitWidgets, MotionEffectScalesAboutItsAnchorAndFades) {
    // The anchor is a fraction of the size. 200 × 0.96 is 192, and the 8 left over is split into 4
    // on each side; 100 × 0.96 is 96, leaving 2 above and below.
    const QTransform centre = MotionEffect::transformFor(QSizeF(200, 100), QPointF(0.5, 0.5), 0.96, QPointF());
    EXPECT_EQ(centre.mapRect(QRectF(0, 0, 200, 100)), QRectF(4, 2, 192, 96));
    // An anchor at the middle of the top edge keeps y at 0, and the offset then moves it to 10.
    // The offset itself is not scaled, or y would be 5.
    const QTransform top = MotionEffect::transformFor(QSizeF(200, 100), QPointF(0.5, 0), 0.5, QPointF(0, 10));
    EXPECT_EQ(top.mapRect(QRectF(0, 0, 200, 100)), QRectF(50, 10, 100, 50));

    QWidget host;
    host.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    host.setPalette(palette);
    host.resize(100, 100);
    auto* content = new QWidget(&host);
    content->setGeometry(0, 0, 100, 100);
    content->setAutoFillBackground(true);
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    content->setPalette(black);
    auto* effect = new MotionEffect(content);
    content->setGraphicsEffect(effect);
    // At half size about the middle, black covers 25 to 75 on both axes, so (50, 50) is black and
    // (10, 10) shows the white host.
    effect->setScale(0.5);
    QImage image = ViewHarness::grab(host);
    EXPECT_EQ(pixel(image, 50, 50), QColor(Qt::black));
    EXPECT_EQ(pixel(image, 10, 10), QColor(Qt::white));
    effect->setScale(1);
    effect->setOpacity(0.5);
    image = ViewHarness::grab(host);
    // Black at half opacity over white gives about 127; the tolerance of 3 allows for rounding.
    EXPECT_TRUE(near(pixel(image, 10, 10), QColor(127, 127, 127), 3));
    effect->setOpacity(0);
    image = ViewHarness::grab(host);
    EXPECT_EQ(pixel(image, 10, 10), QColor(Qt::white));
}

TEST_F(KitWidgets, ShotBookRefusesDuplicateNamesAndRendersAtTheShotsSize) {
    ShotBook book;
    auto make = [] {
        auto w = std::make_unique<QWidget>();
        w->setAutoFillBackground(true);
        return w;
    };
    book.add("one", QSize(30, 20), make);
    book.addInBothLooks("two", QSize(10, 10), make);
    // This name is already taken, because adding "two" in both looks stored "two.dark" and then
    // "two.light". A refused shot is only noted in duplicates, in the order of the attempts.
    book.add("two.dark", QSize(5, 5), make);
    book.add("one", QSize(5, 5), make);
    ASSERT_EQ(book.shots().size(), 3u);
    EXPECT_EQ(book.shots()[1].name, "two.dark");
    EXPECT_EQ(book.shots()[2].name, "two.light");
    EXPECT_EQ(book.duplicates(), (std::vector<std::string>{"two.dark", "one"}));
    // 30 × 20 is the size from the first "one", so the later 5 × 5 one didn't replace it.
    EXPECT_EQ(ShotBook::render(book.shots()[0]).size(), QSize(30, 20));
}

} // namespace
} // namespace wendrix
