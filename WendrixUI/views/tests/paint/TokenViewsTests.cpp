#include "ViewTest.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace wendrix {
namespace {

// A widget that paints with a function, for routines under test.
class Canvas : public QWidget {
public:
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
    harness.desktopAppearance = Appearance::dark;
    EXPECT_EQ(qColor(Surface::windowTop(), &child), QColor(0x15, 0x13, 0x2A));
    ViewEnvironment::setAppearance(&top, Appearance::light);
    EXPECT_EQ(qColor(Surface::windowTop(), &child), QColor(0xF6, 0xF5, 0xFB));
    EXPECT_EQ(qColor(Color::fromHex(0xFF6B6B, 0.5)).alpha(), 128);
}

TEST_F(TokenViews, FontsTakeDesignPointsAsPixelsAndTheirWeight) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    const QFont detail = qFont(Font::detail);
    EXPECT_NEAR(detail.pointSizeF() * dpi / 72, 11.5, 1e-6);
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
        EXPECT_DOUBLE_EQ(Painting::monospacedDigitsWidth(QStringLiteral("1111"), font),
                         Painting::monospacedDigitsWidth(QStringLiteral("8888"), font));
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
    const int inside = pixel(image, 60, 66).red();
    const int edge = pixel(image, 60, 86).red();
    const int outside = pixel(image, 60, 100).red();
    EXPECT_LT(inside, 40);
    EXPECT_GT(edge, inside);
    EXPECT_GT(outside, edge);
    EXPECT_EQ(pixel(image, 2, 2), QColor(Qt::white));
}

TEST_F(TokenViews, EnvironmentValuesComeFromTheNearestParent) {
    QWidget grandparent;
    QWidget parent(&grandparent);
    QWidget child(&parent);
    EXPECT_EQ(ViewEnvironment::accent(&child), Accent(AccentPair::pearl()));
    EXPECT_FALSE(ViewEnvironment::offscreen(&child));
    EXPECT_FALSE(ViewEnvironment::settingsGlass(&child));
    EXPECT_FALSE(ViewEnvironment::reduceMotionOverride(&child));

    ViewEnvironment::setAccent(&grandparent, Accent(AccentPair::fenro()));
    ViewEnvironment::setOffscreen(&parent, true);
    ViewEnvironment::setReduceMotionOverride(&grandparent, true);
    EXPECT_EQ(ViewEnvironment::accent(&child), Accent(AccentPair::fenro()));
    EXPECT_TRUE(ViewEnvironment::offscreen(&child));
    EXPECT_FALSE(ViewEnvironment::offscreen(&grandparent));
    EXPECT_EQ(ViewEnvironment::reduceMotionOverride(&child), true);

    ViewEnvironment::setOffscreen(&child, false);
    EXPECT_FALSE(ViewEnvironment::offscreen(&child));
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
    for (const Case c : {Case{std::nullopt, true, true}, Case{false, true, false}, Case{true, false, true},
                         Case{std::nullopt, false, false}}) {
        harness.systemReduceMotion = c.system;
        ViewEnvironment::setReduceMotionOverride(&grandparent, c.override);
        EXPECT_EQ(ViewEnvironment::reduceMotion(&child), c.reduced);
    }
}

} // namespace
} // namespace wendrix
