/*
 * Checks how design tokens become Qt colours and fonts, and how borders, gradients, blurs and
 * shadows are painted. The shadow tests build on each other: a slow, plainly written blur is the
 * yardstick for the real one, a plain shadow built on that blur is the yardstick for drawShadow,
 * and drawShadow in turn for shadows kept by a view. Besides equal pixels, they check when a kept
 * image is reused and how much memory the kept ones take. The last tests cover values that widgets
 * inherit from their parents.
 */
#include "ViewTest.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ShadowEffect.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <functional>
#include <vector>

namespace wendrix {
namespace {

// A widget that paints with a function, for routines under test.
class Canvas : public QWidget {
public:
    // Takes the painting as a function, so a test can run a routine inside a real paint event
    // without a widget class of its own.
    explicit Canvas(std::function<void(QPainter&, QWidget&)> paint, QWidget* parent = nullptr)
        : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_(p, *this);
    }

private:
    std::function<void(QPainter&, QWidget&)> paint_;
};

using TokenViews = ViewTest;

TEST_F(TokenViews, ColoursResolveInTheLookOfTheWidget) {
    QWidget top;
    QWidget middle(&top);
    QWidget child(&middle);
    EXPECT_EQ(qColor(Ink::primary(), &child), QColor(0x17, 0x16, 0x1F));
    // With nothing set on the widget or its parents, the desktop's look decides, and a change of
    // it counts at once.
    harness.desktopAppearance = Appearance::dark;
    EXPECT_EQ(qColor(Surface::windowTop(), &child), QColor(0x15, 0x13, 0x2A));
    // A look set two levels up wins over the desktop, which is still dark here.
    ViewEnvironment::setAppearance(&top, Appearance::light);
    EXPECT_EQ(qColor(Surface::windowTop(), &child), QColor(0xF6, 0xF5, 0xFB));
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(qColor(Color::fromHex(0xFF6B6B, 0.5)).alpha(), 128);
}

TEST_F(TokenViews, FontsTakeDesignPointsAsPixelsAndTheirWeight) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt turns points into pixels by dpi / 72. A text of 11.5 pixels at 96 dpi therefore needs
    // 8.625 points; 96 is assumed when there is no screen.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    const QFont detail = qFont(Font::detail);
    EXPECT_NEAR(detail.pointSizeF() * dpi / 72, 11.5, 1e-6);
    // Plain tokens keep the weight of the application's font instead of forcing a normal one.
    EXPECT_EQ(detail.weight(), QGuiApplication::font().weight());
    EXPECT_EQ(detail.family(), QStringLiteral("DejaVu Sans"));
    const QFont body = qFont(Font::bodyText);
    EXPECT_NEAR(body.pointSizeF() * dpi / 72, 13, 1e-6);
    EXPECT_EQ(body.weight(), QGuiApplication::font().weight());
    EXPECT_EQ(qFont(Font::rowTitle).weight(), QFont::DemiBold);
    EXPECT_EQ(qFont(Font::hero).weight(), QFont::Bold);
    EXPECT_EQ(qFont(Font::control).weight(), QFont::Medium);
}

TEST_F(TokenViews, DigitsAreEquallyWide) {
    for (const FontToken& token : {Font::bodyText, Font::bigNumber, Font::detail}) {
        const QFont font = qFont(token);
        // In many fonts a 1 is narrower than an 8; a clock or counter would then jump sideways as
        // its digits change.
        EXPECT_DOUBLE_EQ(Painting::monospacedDigitsWidth(QStringLiteral("1111"), font),
                         Painting::monospacedDigitsWidth(QStringLiteral("8888"), font));
        // The colon still takes room of its own, so the width is not just a count of digits.
        EXPECT_GT(Painting::monospacedDigitsWidth(QStringLiteral("10:45"), font),
                  Painting::monospacedDigitsWidth(QStringLiteral("1045"), font));
    }
}

TEST_F(TokenViews, AGrabbedAccentGradientRunsFromTopToBottom) {
    const Accent accent(AccentPair::fenro());
    for (const Appearance look : {Appearance::dark, Appearance::light}) {
        Canvas canvas([&](QPainter& p, QWidget& w) {
            QPainterPath path;
            path.addRect(w.rect());
            Painting::fillGradient(p, path, accent.gradient(), look);
        });
        canvas.resize(40, 200);
        const QImage image = ViewHarness::grab(canvas);
        // Rows 0 and 199 are the first and last of 200, so they should be nearly the two end
        // colours. The middle row has to differ from the top, which a flat fill would fail.
        EXPECT_TRUE(near(pixel(image, 20, 0), qColor(accent.top, look)));
        EXPECT_TRUE(near(pixel(image, 20, 199), qColor(accent.bottom, look)));
        EXPECT_FALSE(near(pixel(image, 20, 100), qColor(accent.top, look)));
    }
}

TEST_F(TokenViews, BordersAreDrawnInsideTheEdge) {
    Canvas canvas([](QPainter& p, QWidget& w) {
        p.fillRect(w.rect(), Qt::white);
        Painting::strokeInside(p, QRectF(w.rect()), 0, Qt::black, 4);
    });
    canvas.resize(40, 40);
    const QImage image = ViewHarness::grab(canvas);
    // A border of 4 drawn wholly inside covers columns 0 to 3 and 36 to 39. Centred on the edge,
    // it would show just 2 of its 4 pixels and column 3 would be white.
    for (int x : {0, 3, 36, 39}) EXPECT_EQ(pixel(image, x, 20), QColor(Qt::black)) << x;
    for (int x : {4, 20, 35}) EXPECT_EQ(pixel(image, x, 20), QColor(Qt::white)) << x;
    const QPen pen = Painting::insideEdgePen(Qt::black, 2);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(pen.miterLimit(), 10);
}

TEST_F(TokenViews, ShadowsAreSoftImagesOfTheShape) {
    Canvas canvas([](QPainter& p, QWidget& w) {
        p.fillRect(w.rect(), Qt::white);
        QPainterPath square;
        square.addRect(40, 40, 40, 40);
        Painting::drawShadow(p, square, Qt::black, 10, QPointF(0, 6));
    });
    canvas.resize(120, 130);
    const QImage image = ViewHarness::grab(canvas);
    // The square reaches from 40 to 80 and its shadow is moved down by 6, to between 46 and 86. So
    // y = 66 is the shadow's middle, 86 its lower edge and 100 is 14 beyond it. Black on white
    // makes the red channel enough to compare.
    const int inside = pixel(image, 60, 66).red();
    const int edge = pixel(image, 60, 86).red();
    const int outside = pixel(image, 60, 100).red();
    EXPECT_LT(inside, 40);
    EXPECT_GT(edge, inside);
    EXPECT_GT(outside, edge);
    EXPECT_EQ(pixel(image, 2, 2), QColor(Qt::white));
}

// The blur spelled out: three times a horizontal then a vertical box of half-width r, each output
// channel the window's sum (pixels outside counting as transparent) divided by 2r + 1, rounding
// down, on premultiplied pixels.
QImage referenceBlur(const QImage& image, double radius) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double sigma = radius / 2;
    // A box of width 2r + 1 has a variance of r(r + 1) / 3, so three of them have r(r + 1).
    // Setting that equal to sigma squared and solving for r gives this formula. For radius 12,
    // sigma is 6, the root of 145 is about 12.04 and r = 5.52, rounded to 6; for radius 1, r
    // rounds to 0 and nothing is blurred.
    const int r = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    if (r < 1) return out;
    const int w = out.width(), h = out.height(), n = 2 * r + 1;
    auto pass = [&](bool horizontal) {
        // Reads come from a copy taken before the pass. Written in place, pixels already averaged
        // would feed into the windows of their neighbours.
        const QImage from = out.copy();
        auto at = [&](int x, int y) {
            // The divisor stays 2r + 1 at the borders as well, so ink near an edge fades there as
            // if the image went on, clear, beyond it.
            return x < 0 || y < 0 || x >= w || y >= h ? QRgb(0) : reinterpret_cast<const QRgb*>(from.constScanLine(y))[x];
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int a = 0, red = 0, g = 0, b = 0;
                for (int d = -r; d <= r; ++d) {
                    const QRgb p = horizontal ? at(x + d, y) : at(x, y + d);
                    a += qAlpha(p), red += qRed(p), g += qGreen(p), b += qBlue(p);
                }
                // Each colour sum is at most the alpha sum in premultiplied pixels, and both are
                // divided alike, so the result is still a valid premultiplied pixel.
                reinterpret_cast<QRgb*>(out.scanLine(y))[x] = qRgba(red / n, g / n, b / n, a / n);
            }
        }
    };
    // Each pass rounds down, so running all the horizontal passes first could give slightly
    // different pixels. The order counts when every bit is compared.
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    return out;
}

// Whether two images hold the same pixels, in one premultiplied format.
bool samePixels(const QImage& a, const QImage& b) {
    // QImage compares formats too, so without the conversion two equal pictures stored differently
    // would count as different.
    return a.convertToFormat(QImage::Format_ARGB32_Premultiplied) == b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_F(TokenViews, TheBlurIsThreeBoxPassesBitForBit) {
    struct Shape {
        const char* name;
        QSize size;
        std::function<void(QPainter&)> paint;
    };
    const std::vector<Shape> shapes = {
        {"a soft-edged rounded card", {61, 37}, [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing);
             p.fillPath(Painting::roundedRect(QRectF(8.5, 6.25, 40, 20), 7), QColor(30, 90, 200, 150));
         }},
        {"one opaque pixel", {9, 9}, [](QPainter& p) { p.fillRect(QRect(4, 4, 1, 1), Qt::white); }},
        {"stripes of colour reaching the edges", {23, 40}, [](QPainter& p) {
             // Hue and alpha change from stripe to stripe, so a mix-up of channels shows. The last
             // stripe, at x = 21, has hue 315 and alpha 237, still within range.
             for (int x = 0; x < 23; x += 3) p.fillRect(QRect(x, 0, 2, 40), QColor::fromHsv(x * 15, 255, 255, 90 + x * 7));
         }},
        {"a line thinner than the blur", {3, 50}, [](QPainter& p) { p.fillRect(QRect(1, 0, 1, 50), Qt::black); }},
    };
    // Radius 1 blurs nothing; 2 gives boxes of half-width 1; 12 and 40 reach past the smaller images.
    for (const Shape& shape : shapes) {
        QImage image(shape.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter's scope ends before the image is read, so no painting is pending on it.
            QPainter p(&image);
            shape.paint(p);
        }
        // A deep copy, which would reveal a blur that wrote into the image it was given.
        const QImage untouched = image.copy();
        for (double radius : {1.0, 2.0, 5.0, 12.0, 40.0}) {
            // Radius 12 makes boxes 13 wide, more than the 9 by 9 image or the 3-pixel strip
            // holds, so the window hangs over both sides at once.
            const QImage blurred = Painting::blurred(image, radius);
            EXPECT_EQ(blurred.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_TRUE(blurred == referenceBlur(image, radius)) << shape.name << ", radius " << radius;
        }
        EXPECT_TRUE(image == untouched) << shape.name;
    }
    // An image in another format is blurred as its premultiplied pixels, and keeps its pixel ratio;
    // the image blurred is left as it was.
    QImage straight(20, 14, QImage::Format_ARGB32);
    straight.fill(QColor(200, 40, 40, 128));
    straight.setDevicePixelRatio(2);
    const QImage before = straight.copy();
    const QImage blurred = Painting::blurred(straight, 6);
    EXPECT_TRUE(blurred == referenceBlur(straight, 6));
    // Checked separately because comparing images with == does not look at their pixel ratio.
    EXPECT_EQ(blurred.devicePixelRatio(), 2);
    EXPECT_TRUE(straight == before);
}

// The shadow as drawShadow first drew it: the shape filled into an image of its own, blurred and
// drawn at its place.
void referenceShadow(QPainter& painter, const QPainterPath& path, const QColor& color, double radius, QPointF offset) {
    // Three passes of half-width r spread ink by 3r, and r is about half the radius, hence 1.5
    // times the radius. For radius 18, r is 9 and the ink spreads 27, inside a margin of 28. A
    // smaller margin would cut the shadow off in a straight line.
    const double margin = std::ceil(radius * 1.5) + 1;
    const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    const double scale = painter.device()->devicePixelRatioF();
    // Rounded up, so that a shape with a fractional size does not lose its last row or column.
    QImage shape(QSize(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        // Puts the corner of the widened area at the image's origin. The scale set before it lets
        // this shift be given in logical units.
        p.translate(-area.topLeft());
        p.fillPath(path, color);
    }
    // The blur counts device pixels, so the radius grows with the ratio: 8 becomes 16 at a ratio
    // of 2.
    QImage soft = referenceBlur(shape, radius * scale);
    // Makes drawImage() treat the enlarged image as its logical size, so it lands at the same
    // place and size as the shape.
    soft.setDevicePixelRatio(scale);
    painter.drawImage(area.topLeft() + offset, soft);
}

TEST_F(TokenViews, AShadowDrawnAgainIsTheShadowDrawnFresh) {
    // A ring (odd-even: its middle is empty; winding: full), a card and a circle, drawn in turn so
    // that each comes again in another place, colour, blur, fill rule or pixel ratio; and enough
    // shapes in between that the first ones are drawn again after the kept ones have moved on.
    QPainterPath ring;
    ring.addEllipse(QRectF(0, 0, 30, 30));
    ring.addEllipse(QRectF(8, 8, 14, 14));
    QPainterPath windingRing = ring;
    windingRing.setFillRule(Qt::WindingFill);
    const QPainterPath card = Painting::roundedRect(QRectF(0, 0, 44, 18), 6);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 12, 12));
    // The place is kept apart from the shape, so that one outline can come again elsewhere, also
    // at fractions of a pixel such as 52.5.
    struct Draw {
        QPainterPath shape;
        QPointF at;
        QColor color;
        double radius;
        QPointF offset;
        double ratio;
    };
    std::vector<Draw> draws = {
        {ring, {10, 10}, QColor(0, 0, 0, 90), 8, {0, 2}, 1},
        {ring, {52.5, 31.25}, QColor(0, 0, 0, 90), 8, {0, 2}, 1},
        {windingRing, {10, 10}, QColor(0, 0, 0, 90), 8, {0, 2}, 1},
        {ring, {10, 10}, QColor(200, 20, 20, 90), 8, {0, 2}, 1},
        {ring, {10, 10}, QColor(0, 0, 0, 90), 4, {3, 0}, 1},
        {ring, {10, 10}, QColor(0, 0, 0, 90), 8, {0, 2}, 2},
        {card, {20, 60}, QColor(30, 60, 250, 200), 6, {0, 1}, 1},
        {card, {20, 60}, QColor(30, 60, 250, 200), 6, {0, 1}, 1.5},
    };
    // Each circle has a colour of its own, so each needs a blurred image of its own. Green ends at
    // 199 and alpha at 198, both in range.
    for (int i = 0; i < 80; ++i) draws.push_back({circle, {2.0 + i, 70}, QColor(0, 120 + i, 0, 40 + i * 2), 5, {0, 0}, 1});
    // By now other shadows have been drawn in between; whether these two are still kept or blurred
    // anew, the pixels must be the same.
    draws.push_back(draws[0]);
    draws.push_back(draws[6]);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const Draw& d = draws[i];
        auto canvas = [&] {
            QImage image(QSize(120, 110) * d.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(d.ratio);
            image.fill(Qt::white);
            return image;
        };
        QImage drawn = canvas(), reference = canvas();
        {
            QPainter p(&drawn);
            Painting::drawShadow(p, d.shape.translated(d.at), d.color, d.radius, d.offset);
        }
        {
            QPainter p(&reference);
            referenceShadow(p, d.shape.translated(d.at), d.color, d.radius, d.offset);
        }
        // Two blank canvases would be equal as well, so this makes sure that something was drawn 5
        // units into the shape.
        EXPECT_NE(drawn.pixel(int((d.at.x() + 5) * d.ratio), int((d.at.y() + 5) * d.ratio)), qRgb(255, 255, 255)) << i;
        EXPECT_TRUE(samePixels(drawn, reference)) << "draw " << i;
    }
}

TEST_F(TokenViews, AViewsKeptShadowIsBlurredOnceAndAgainOnlyForANewShapeColourBlurOrRatio) {
    // An outline's glow, drawn at every frame of a fade (small here: a view keeps one of any size).
    const QPainterPath glow = Painting::roundedRect(QRectF(0, 0, 120, 90), 14);
    struct Draw {
        const char* change;
        QPainterPath shape;
        QColor color;
        double radius;
        double ratio;
    };
    const QColor blue(30, 60, 250, 120);
    const std::vector<Draw> draws = {
        {"the shape", Painting::roundedRect(QRectF(0, 0, 130, 90), 14), blue, 12, 1},
        {"the colour", glow, QColor(250, 60, 30, 120), 12, 1},
        {"the blur", glow, blue, 6, 1},
        {"the pixel ratio", glow, blue, 12, 2},
    };
    // Moves the shape 30 in from the corner so that the blur around it lands on the canvas. The
    // kept shadow is passed in, so successive calls share what it holds.
    auto draw = [](Painting::KeptShadow& kept, const Draw& d) {
        QImage canvas(QSize(190, 160) * d.ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(d.ratio);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        kept.draw(p, d.shape.translated(30, 30), d.color, d.radius, QPointF(0, 2));
        p.end();
        return canvas;
    };
    // Each round starts from a new kept shadow and changes a single property, so a second blur can
    // be put down to that property alone.
    for (const Draw& changed : draws) {
        Painting::KeptShadow kept;
        const Draw same{"", glow, blue, 12, 1};
        const QImage first = draw(kept, same);
        // Stands for the image now held. The same key later means it was reused; another key means
        // it was made again, even if the pixels happened to match.
        const qint64 key = kept.imageKey();
        ASSERT_TRUE(kept.holds());
        EXPECT_EQ(draw(kept, same), first) << "drawn again the same";
        EXPECT_EQ(kept.imageKey(), key) << "and from the image it kept";
        Painting::KeptShadow fresh;
        // The shadow that already holds an image has to give the same result as one that never
        // held any, so nothing stale is drawn.
        EXPECT_EQ(draw(kept, changed), draw(fresh, changed)) << changed.change;
        EXPECT_NE(kept.imageKey(), key) << "blurred again for a new " << changed.change;
        kept.drop();
        EXPECT_FALSE(kept.holds());
    }
}

// A slab's ring (the band between two rounded rectangles) and a filled rounded rectangle, made for
// a box.
QPainterPath slabRing(const QRectF& box) {
    // The inner rectangle is 1.5 smaller on each side and its corner is 14 - 1.5 = 12.5, which
    // keeps the band equally thick around the bends. QPainterPath's default odd-even rule leaves
    // the middle empty.
    QPainterPath out = Painting::roundedRect(box, 14);
    out.addPath(Painting::roundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 12.5));
    return out;
}
QPainterPath card(const QRectF& box) { return Painting::roundedRect(box, 10); }

TEST_F(TokenViews, AKeptShadowDrawnOutToItsBoxHasThePixelsOfTheWholeShapesShadow) {
    struct Case {
        const char* name;
        QRectF box;
        // Makes the outline for whatever box it is given, so the shadow is not tied to a path of
        // one fixed size.
        Painting::ShapeIn shape;
        // The corner given has to match the one the function uses: 14 for the ring, 10 for the
        // card.
        double corner, radius, ratio;
    };
    const std::vector<Case> cases = {
        {"a ring, wide and tall", QRectF(16, 16, 640, 480), slabRing, 14, 18, 1},
        {"a ring at a fraction of a pixel", QRectF(16.5, 15.25, 600.75, 333.5), slabRing, 14, 8, 1},
        {"a ring on a screen of double density", QRectF(16, 16, 300, 220), slabRing, 14, 18, 2},
        {"a ring at a density of one and a quarter", QRectF(16, 16, 410, 270), slabRing, 14, 8, 1.25},
        {"a ring long on one side only", QRectF(16, 16, 900, 60), slabRing, 14, 18, 1},
        {"a ring too small to draw out", QRectF(16, 16, 90, 80), slabRing, 14, 18, 1},
        {"a filled card", QRectF(8, 8, 500, 300), card, 10, 12, 1},
    };
    for (const Case& c : cases) {
        const QColor color(40, 90, 250, 120);
        auto canvas = [&] {
            // The shadow of radius 18 spreads 27 and is moved down by 2, so 40 beyond the box
            // leaves room for it at the right and bottom.
            QImage image((QSizeF(c.box.right() + 40, c.box.bottom() + 40) * c.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::white);
            return image;
        };
        QImage drawn = canvas(), reference = canvas();
        Painting::KeptShadow kept;
        {
            QPainter p(&drawn);
            kept.draw(p, c.box, c.corner, c.shape, color, c.radius, QPointF(0, 2));
        }
        {
            QPainter p(&reference);
            // The reference is blurred from the whole shape at its full size, by the routine that
            // the tests above hold to the plain reference.
            Painting::drawShadow(p, c.shape(c.box), color, c.radius, QPointF(0, 2));
        }
        // Looks 2 below the top edge, halfway across, so that two empty canvases cannot pass as
        // equal.
        EXPECT_NE(reference.pixel(int(c.box.center().x() * c.ratio), int((c.box.top() + 2) * c.ratio)), qRgb(255, 255, 255))
            << c.name << ": the shadow shows";
        EXPECT_TRUE(samePixels(drawn, reference)) << c.name;
    }
}

TEST_F(TokenViews, AKeptStretchedShadowIsBlurredOnceWhileItsBoxGrowsAtEveryFrame) {
    // A drop preview gliding to a zone: its slab a little larger at every frame.
    Painting::KeptShadow kept;
    const QColor color(30, 60, 250, 120);
    qint64 key = 0;
    for (int frame = 0; frame < 12; ++frame) {
        // Grows from 300 by 200 to 707 by 453 at the last frame, yet one blurred image has to
        // serve them all.
        const QRectF box(16, 16, 300 + 37 * frame, 200 + 23 * frame);
        QImage drawn(int(box.right()) + 40, int(box.bottom()) + 40, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        // Copied while still blank; the two images share their pixels until the first is painted
        // on, when Qt gives it its own.
        QImage reference = drawn;
        {
            QPainter p(&drawn);
            kept.draw(p, box, 14, slabRing, color, 18, QPointF(0, 2));
        }
        {
            QPainter p(&reference);
            Painting::drawShadow(p, slabRing(box), color, 18, QPointF(0, 2));
        }
        EXPECT_TRUE(samePixels(drawn, reference)) << "frame " << frame;
        // Taken at the first frame, after the one blur that is expected; later frames are compared
        // with it.
        if (frame == 0) key = kept.imageKey();
        EXPECT_EQ(kept.imageKey(), key) << "blurred again at frame " << frame;
    }
    // A new colour is blurred anew.
    QImage canvas(700, 500, QImage::Format_ARGB32_Premultiplied);
    // Only the key is looked at from here on, so the canvas is not filled first.
    QPainter p(&canvas);
    kept.draw(p, QRectF(16, 16, 600, 400), 14, slabRing, QColor(250, 60, 30, 120), 18, QPointF());
    EXPECT_NE(kept.imageKey(), key);
}

TEST_F(TokenViews, ShadowsKeptStayWithinAFewMegabytesWhileALargeOneChangesSizeEveryFrame) {
    // A drop preview gliding to a zone: its ring's shadow a little larger at every frame. Each
    // ring's blurred image (316 to 472 pixels square, 0.4 to 0.9 MB) is past the 256 KB a kept
    // shadow may take, and the forty of them together (about 25 MB) well past the 8 MB budget.
    QImage canvas(QSize(1100, 1100), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    QPainterPath knob;
    knob.addEllipse(QRectF(0, 0, 20, 20));
    Painting::drawShadow(p, knob, QColor(0, 0, 0, 64), 2, QPointF(0, 1));
    // Taken as a baseline instead of a fixed number, since shadows kept earlier in the same
    // process may be counted too.
    const qsizetype small = Painting::keptShadowBytes();
    EXPECT_GT(small, 0) << "a knob's shadow is kept";
    for (int frame = 0; frame < 40; ++frame) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(20, 20, 260 + 4 * frame, 260 + 4 * frame), 12, 12);
        Painting::drawShadow(p, ring, QColor(0, 0, 0, 90), 18, QPointF());
    }
    EXPECT_LE(Painting::keptShadowBytes(), 8 * 1024 * 1024);
    // An unchanged total means the rings neither stayed nor pushed out the small shadow; either
    // would have moved it.
    EXPECT_EQ(Painting::keptShadowBytes(), small) << "no ring's shadow is kept";
    // The rings begin at y = 20, so y = 15 lies outside them, where only the blur can have
    // coloured the canvas.
    EXPECT_NE(canvas.pixel(100, 15), qRgb(255, 255, 255)) << "the rings' shadows are drawn";
    // Many mid-sized shadows: the oldest go once the budget is reached.
    for (int i = 0; i < 60; ++i) {
        // Widths from 200 to 259 make sixty different shapes. With the margin of 19 used by the
        // plain reference, their images take about 150 to 188 KB each, small enough to keep, but
        // about 10 MB together.
        QPainterPath card;
        card.addRoundedRect(QRectF(0, 0, 200 + i, 120), 8, 8);
        Painting::drawShadow(p, card, QColor(0, 0, 0, 64), 12, QPointF(0, 4));
    }
    EXPECT_LE(Painting::keptShadowBytes(), 8 * 1024 * 1024);
    // The lower bound catches the opposite fault: keeping next to nothing would also stay under
    // the budget.
    EXPECT_GT(Painting::keptShadowBytes(), 4 * 1024 * 1024) << "the budget is used";
}

// A card that paints a rounded shape in its fill colour, less wide when narrowed.
class ShadowCard : public QWidget {
public:
    using QWidget::QWidget;
    // Set directly, without a call to update(): the test renders the whole host again after each
    // change.
    QColor fill = Qt::white;
    bool narrow = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Narrowing takes 20 off the left of the painted shape while the widget keeps its size, so
        // the shadow has to follow what is painted and not the widget's rectangle.
        p.fillPath(Painting::roundedRect(QRectF(rect()).adjusted(narrow ? 20 : 0, 0, 0, 0), 10), fill);
    }
};

TEST_F(TokenViews, AShadowEffectDrawsQtsDropShadowPixelForPixel) {
    // The same card under Qt's drop shadow and under ours, drawn again as its inside changes colour
    // (the shadow kept), as its shape changes and as the shadow's colour changes.
    for (const double ratio : {1.0, 2.0}) {
        QWidget qtHost, ourHost;
        for (QWidget* host : {&qtHost, &ourHost}) host->resize(160, 120);
        auto* qtCard = new ShadowCard(&qtHost);
        auto* ourCard = new ShadowCard(&ourHost);
        for (ShadowCard* card : {qtCard, ourCard}) card->setGeometry(30, 25, 90, 50);
        auto* qtShadow = new QGraphicsDropShadowEffect(qtCard);
        // Qt's effect needs 1.5 times the radius that ours is given to spread the same: 15 against
        // 10.
        qtShadow->setBlurRadius(10 * 1.5);
        qtShadow->setOffset(0, 3);
        qtCard->setGraphicsEffect(qtShadow);
        auto* ourShadow = new ShadowEffect(ourCard, 10, QPointF(0, 3));
        const Color dim{0, 0, 0, 0.3};
        qtShadow->setColor(qColor(dim));
        ourShadow->setShadowColor(dim);
        auto drawn = [&](QWidget& host) {
            QImage image(QSize(160, 120) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            host.render(&image);
            return image;
        };
        auto same = [&](const char* step) {
            const QImage qt = drawn(qtHost), ours = drawn(ourHost);
            // The card ends at y = 75, so y = 82 is 7 below it, where only the shadow reaches.
            // Without this, two missing shadows would pass as equal.
            EXPECT_NE(ours.pixel(int(75 * ratio), int(82 * ratio)), qRgb(255, 255, 255)) << step << ", ratio " << ratio;
            EXPECT_TRUE(samePixels(qt, ours)) << step << ", ratio " << ratio;
        };
        same("first drawn");
        // Nothing has changed since the first drawing, so this covers a shadow that is drawn again
        // as it was.
        same("drawn again");
        for (ShadowCard* card : {qtCard, ourCard}) card->fill = QColor(40, 120, 220);
        same("its inside in another colour");
        for (ShadowCard* card : {qtCard, ourCard}) card->narrow = true;
        same("narrowed");
        // A half-clear fill weakens the shadow as well, because the shadow follows the alpha of
        // what is painted; it also lets the shadow show through the card.
        for (ShadowCard* card : {qtCard, ourCard}) card->fill = QColor(200, 40, 40, 140);
        same("half clear");
        const Color red{0.8, 0.1, 0.1, 0.5};
        qtShadow->setColor(qColor(red));
        ourShadow->setShadowColor(red);
        same("a red shadow");
    }
}

TEST_F(TokenViews, EnvironmentValuesComeFromTheNearestParent) {
    QWidget grandparent;
    QWidget parent(&grandparent);
    QWidget child(&parent);
    // With nothing set anywhere up the chain, defaults apply: the pearl accent, on screen, and no
    // override at all.
    EXPECT_EQ(ViewEnvironment::accent(&child), Accent(AccentPair::pearl()));
    EXPECT_FALSE(ViewEnvironment::offscreen(&child));
    EXPECT_FALSE(ViewEnvironment::settingsGlass(&child));
    EXPECT_FALSE(ViewEnvironment::reduceMotionOverride(&child));

    ViewEnvironment::setAccent(&grandparent, Accent(AccentPair::fenro()));
    ViewEnvironment::setOffscreen(&parent, true);
    ViewEnvironment::setReduceMotionOverride(&grandparent, true);
    EXPECT_EQ(ViewEnvironment::accent(&child), Accent(AccentPair::fenro()));
    EXPECT_TRUE(ViewEnvironment::offscreen(&child));
    // Values pass down to children, not up to the parent of the widget they were set on.
    EXPECT_FALSE(ViewEnvironment::offscreen(&grandparent));
    // Compared with true because the override is optional: this asks both that it is set and what
    // it holds.
    EXPECT_EQ(ViewEnvironment::reduceMotionOverride(&child), true);

    ViewEnvironment::setOffscreen(&child, false);
    EXPECT_FALSE(ViewEnvironment::offscreen(&child));
    // Takes away the child's own value, so that the parent's counts again. Setting false would be
    // a value too and would go on hiding it.
    ViewEnvironment::setOffscreen(&child, std::nullopt);
    EXPECT_TRUE(ViewEnvironment::offscreen(&child));
}

TEST_F(TokenViews, ReducedMotionTakesTheOverrideElseTheDesktop) {
    QWidget grandparent;
    QWidget parent(&grandparent);
    QWidget child(&parent);
    struct Case {
        std::optional<bool> override;
        bool system;
        bool reduced;
    };
    // The second row is the telling one: an override of false beats a desktop that asks for less
    // motion. Absent and false therefore differ.
    for (const Case c : {Case{std::nullopt, true, true}, Case{false, true, false}, Case{true, false, true},
                         Case{std::nullopt, false, false}}) {
        harness.systemReduceMotion = c.system;
        // The widgets are shared by all rows, so an absent override also has to clear the one left
        // by the row before.
        ViewEnvironment::setReduceMotionOverride(&grandparent, c.override);
        EXPECT_EQ(ViewEnvironment::reduceMotion(&child), c.reduced);
    }
}

} // namespace
} // namespace wendrix
