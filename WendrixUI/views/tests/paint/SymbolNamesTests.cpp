// The kit's views ask the painter for symbols it draws; a name it lacks draws nothing and is
// logged once.

#include "ViewTest.h"

#include "wendrix/basics/Log.h"
#include "wendrix/views/notices/NoticeBadge.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace wendrix {
namespace {

TEST(SymbolNames, EveryNameTheKitsViewsUseIsKnown) {
    struct Case {
        const char* name;
        // Printed when a name is unknown, to lead straight to the view that asks for it.
        const char* where;
    };
    // Kept by hand: a view that starts using another symbol needs a row here, or a misspelt name
    // would go unnoticed by this test.
    const std::vector<Case> named{
        {"arrow.uturn.backward", "UndoLineView"},
        {"checkmark.circle.fill", "PermissionStep: granted"},
        {"checkmark", "CheckDraw, MenuChipButton, TickBoxMark, DiagnosticsSheet after a copy"},
        {"doc.on.doc", "DiagnosticsSheet: copy"},
        {"chevron.right", "PathCrumbs and SuggestionCard"},
        {"chevron.up.chevron.down", "MenuChipButton"},
        {"ellipsis", "OverflowToolRow"},
        {"exclamationmark.triangle.fill", "GeneralSettingsTab"},
        {"folder", "FolderLink"},
        {"key.fill", "StateSymbol: needs action"},
        {"magnifyingglass", "FindField and NothingMatches"},
        {"minus", "GlassStepper"},
        {"plus", "GlassStepper"},
        {"xmark.circle.fill", "ClearCircleButton"},
    };
    for (const Case& c : named) EXPECT_TRUE(SymbolPainter::knows(c.name)) << c.name << " (" << c.where << ")";
    // The badge chooses these glyphs itself, so their names are asked for rather than copied into
    // the table. The case of no symbol is passed to make sure each outcome supplies one.
    for (const NoticeOutcome outcome : {NoticeOutcome::failed, NoticeOutcome::locked}) {
        const auto symbol = NoticeBadge::symbolFor(outcome, std::nullopt);
        ASSERT_TRUE(symbol);
        EXPECT_TRUE(SymbolPainter::knows(*symbol)) << *symbol;
    }
}

TEST(SymbolNames, AnUnknownNameDrawsNothingAndIsLoggedOnce) {
    std::vector<std::string> lines;
    // The sink captures a local list, so the former one is put back before the test ends.
    const auto previous = Log::setSink([&lines](std::string_view, std::string_view category, std::string_view line) {
        if (category == "symbols") lines.emplace_back(line);
    });
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // One question and three attempts to paint give a single line together. The name should be
    // used nowhere else in the process, since a name already logged would not be logged again.
    EXPECT_FALSE(SymbolPainter::knows("no.such.symbol.logged"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(SymbolPainter::paint(painter, "no.such.symbol.logged", QRectF(0, 0, 20, 20), Qt::black));
    // The same painter draws a known symbol, so the refusals above come from the name and not from
    // the painter.
    EXPECT_TRUE(SymbolPainter::paint(painter, "plus", QRectF(0, 0, 20, 20), Qt::black));
    painter.end();
    Log::setSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"no symbol is named \"no.such.symbol.logged\": nothing drawn in its place"});
}

} // namespace
} // namespace wendrix
