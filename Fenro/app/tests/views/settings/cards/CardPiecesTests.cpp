/*
 * Checks the small pieces that settings cards are built from: the wrapping layout, the row that
 * fills it from a list, the title with its detail, and the application icon and chip. Layout is
 * checked by exact geometry, first through Flow::arrange, which needs no widgets, then through the
 * hint, height and placement of a real layout. Drawing is checked by grabbing a widget into an
 * image and reading its pixels, so those tests give the widget a size first.
 */
#include "fenro/app/controls/AppChip.h"
#include "fenro/app/glyphs/AppIcon.h"
#include "fenro/app/controls/Flow.h"
#include "fenro/app/controls/FlowRow.h"
#include "fenro/app/settings/cards/TitleDetail.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QAbstractButton>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro {
namespace {

// One row of the table: the item sizes and the width on offer, then the expected position of each
// item and the size of the whole. `size` is the extent the items cover, so it can be narrower or
// wider than `width`.
struct ArrangeCase {
    const char* what;
    std::vector<QSizeF> sizes;
    double width;
    std::vector<QPointF> positions;
    QSizeF size;
};

TEST(Flow, ArrangesItemsIntoRowsAtTheirIdealSizes) {
    const QSizeF item(100, 20);
    const std::vector<ArrangeCase> cases{
        {"the third wraps", {item, item, item}, 306, {{0, 0}, {106, 0}, {0, 26}}, {206, 46}},
        {"reaching the width exactly stays", {item, item, item}, 312, {{0, 0}, {106, 0}, {212, 0}}, {312, 20}},
        {"an item wider than the width sits alone", {{80, 10}, {400, 30}, {50, 10}}, 200, {{0, 0}, {0, 16}, {0, 52}}, {400, 62}},
        {"a first item wider than the width", {{400, 30}}, 200, {{0, 0}}, {400, 30}},
        {"mixed heights are top-aligned; the next row is below the tallest", {{50, 10}, {50, 40}, {50, 5}}, 110,
         {{0, 0}, {56, 0}, {0, 46}}, {106, 51}},
        {"nothing", {}, 300, {}, {0, 0}},
    };
    // An item joins the row if it still fits after a gap of 6. At width 306 the third item would
    // end at 100 + 6 + 100 + 6 + 100 = 312, so it wraps to y = 20 + 6 = 26; at 312 it stays, as
    // the limit is inclusive. An item that is too wide keeps its size on a row of its own, and no
    // empty row precedes it when it comes first.
    for (const ArrangeCase& c : cases) {
        const Flow::Arrangement a = Flow::arrange(c.sizes, c.width, 6);
        EXPECT_EQ(a.positions, c.positions) << c.what;
        EXPECT_EQ(a.size, c.size) << c.what;
    }
}

// A fixed-size item for the layout.
QWidget* block(int w, int h) {
    // Created without a parent: the layout or row that receives the block has to take it over, or
    // nothing deletes it.
    auto* b = new QWidget;
    b->setFixedSize(w, h);
    return b;
}

TEST(Flow, AnOpenWidthWrapsAt500AndPlacingKeepsIdealSizes) {
    QWidget host;
    auto* flow = new Flow(6, &host);
    for (int i = 0; i < 6; ++i) flow->addWidget(block(100, 20));
    // 4 × 100 + 3 × 6 = 418 fits in 500; the fifth would end at 524.
    EXPECT_EQ(flow->sizeHint(), QSize(418, 46));
    // Two items end at 206 and a third would need 312, so six items make three rows: 3 × 20 + 2 ×
    // 6 = 72.
    EXPECT_EQ(flow->heightForWidth(306), 72) << "three rows of two";

    // Placing adds the rectangle's origin to the arranged positions: the second item lands at x =
    // 10 + 106 = 116, the third at y = 5 + 26 = 31. The spare height of the 100 is left unused
    // below the rows.
    flow->setGeometry(QRect(10, 5, 306, 100));
    EXPECT_EQ(flow->itemAt(1)->geometry(), QRect(116, 5, 100, 20));
    EXPECT_EQ(flow->itemAt(2)->geometry(), QRect(10, 31, 100, 20));
    EXPECT_EQ(flow->itemAt(4)->geometry(), QRect(10, 57, 100, 20));
}

TEST(FlowRow, ShowsEachItemNamedByItsIdentityInOrder) {
    struct App {
        std::string id;
        int width;
    };
    const std::vector<App> apps{{"org.one", 40}, {"org.two", 60}};
    FlowRow row(apps, std::function<QString(const App&)>([](const App& a) { return QString::fromStdString(a.id); }),
                std::function<QWidget*(const App&)>([](const App& a) { return block(a.width, 10); }));
    ASSERT_EQ(row.flow()->count(), 2);
    EXPECT_EQ(row.flow()->itemAt(0)->widget()->objectName(), QStringLiteral("org.one"));
    EXPECT_EQ(row.flow()->itemAt(1)->widget()->objectName(), QStringLiteral("org.two"));
    EXPECT_EQ(row.flow()->flowSpacing(), FlowRow::spacing);
    // On one row the widths and the gap add up, 40 + 6 + 60 = 106, so this also pins
    // FlowRow::spacing to 6.
    EXPECT_EQ(row.sizeHint(), QSize(106, 10));
}

TEST(TitleDetail, ShowsBothTextsPlainAndReadsAsOneElement) {
    TitleDetail view(QStringLiteral("Ignored <b>apps</b>"), QStringLiteral("Shortcuts leave these alone."));
    EXPECT_EQ(view.titleText()->text(), QStringLiteral("Ignored <b>apps</b>"));
    EXPECT_EQ(view.detailText()->maxLines(), 0) << "the detail wraps as far as it needs";
    // The accessible name joins title and detail with a comma, markup characters included, so both
    // are read out as one element.
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Ignored <b>apps</b>, Shortcuts leave these alone."));
    EXPECT_GT(view.detailText()->heightForWidth(120), view.detailText()->heightForWidth(1000)) << "the detail wraps";
    EXPECT_EQ(view.heightForWidth(1000),
              view.titleText()->heightForWidth(1000) + TitleDetail::gap + view.detailText()->heightForWidth(1000));
}

TEST(AppIcon, AnUnknownApplicationDrawsTheDashedSymbolInTertiaryInk) {
    AppIcon icon("org.example.missing", [](const std::string&) { return std::nullopt; });
    icon.resize(36, 36);
    EXPECT_FALSE(icon.found());
    const QImage image = icon.grab().toImage();
    const QColor tertiary = wendrix::qColor(wendrix::Ink::tertiary(), &icon);
    // The ink is translucent: compare what it draws on nothing with the ink's own colour.
    int drawn = 0;
    // Only one channel is compared, within 3 steps, because rounding a translucent colour into the
    // image and back can shift it slightly.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Edge pixels mix the ink with nothing; the strokes' cores carry it as it is.
            if (c.alpha() < tertiary.alpha() - 3) continue;
            ++drawn;
            EXPECT_LE(std::abs(c.red() - tertiary.red()), 3);
        }
    // Without this count the loop would also pass on an empty image, where each pixel is skipped.
    EXPECT_GT(drawn, 20);
    EXPECT_EQ(image.pixelColor(18, 18).alpha(), 0) << "the middle of the dashed square is empty";
}

TEST(AppIcon, FindsAnInstalledApplicationsIconByPathOrNotAtAll) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("app.png"));
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // Ends the test here if the picture can't be written; otherwise the "a picture file" case
    // would fail for an unrelated reason.
    ASSERT_TRUE(red.save(png));
    struct Case {
        const char* what;
        std::optional<platform::InstalledApp> app;
        bool found;
    };
    // The third string of an entry is what iconOf resolves. It may be a path or a theme name, and
    // one that is empty or leads nowhere gives no icon instead of an empty one.
    const std::vector<Case> cases{
        {"no application", std::nullopt, false},
        {"no icon in its entry", platform::InstalledApp{"a", "A", ""}, false},
        {"a picture file", platform::InstalledApp{"a", "A", png.toStdString()}, true},
        {"a file that is gone", platform::InstalledApp{"a", "A", "/nonexistent/icon.png"}, false},
        {"a name no theme holds", platform::InstalledApp{"a", "A", "fenro-no-such-icon-name"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(AppIcon::iconOf(c.app).has_value(), c.found) << c.what;

    AppIcon icon("a", [&](const std::string&) { return platform::InstalledApp{"a", "A", png.toStdString()}; });
    icon.resize(18, 18);
    EXPECT_EQ(icon.grab().toImage().pixelColor(9, 9), QColor(Qt::red)) << "stretched to the frame";
}

TEST(AppChip, NamesItsRemoveButtonAndRunsIt) {
    int removed = 0;
    AppChip chip("org.example.missing", QStringLiteral("<i>Editor</i>"), {}, nullptr, [&] { ++removed; });
    EXPECT_EQ(chip.nameText()->text(), QStringLiteral("<i>Editor</i>"));
    EXPECT_EQ(chip.removeButton()->accessibleName(), QStringLiteral("Remove <i>Editor</i>"));
    EXPECT_FALSE(chip.icon()->found());
    chip.removeButton()->click();
    EXPECT_EQ(removed, 1);
    // The chip was never shown or laid out, so it has to be given its ideal size before its pixels
    // mean anything.
    chip.resize(chip.sizeHint());
    const QImage image = chip.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the capsule leaves its corners empty";
    EXPECT_GT(image.pixelColor(image.width() / 2, 1).alpha(), 0) << "the border runs along the top";
}

} // namespace
} // namespace fenro
