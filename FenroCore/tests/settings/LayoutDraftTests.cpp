/*
 * Checks the editable draft behind a custom layout, from creation or loading through edits to
 * validation and clash tests. A draft holds a grid cell, percent values and point values side by
 * side, and kind decides which of them shape() uses, so switching kinds loses nothing. Fields show
 * whole numbers even where a fraction is stored. The tests pin down how edits keep the values
 * consistent and when a draft may be saved.
 */
#include "fenro/settings/LayoutDraft.h"
#include "fenro/settings/FenroSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using fenro::Cell;
using fenro::Command;
using fenro::CustomLayout;
using fenro::FenroSettings;
using fenro::LayoutDraft;
using fenro::LayoutShape;
using fenro::LayoutUnit;
using Kind = fenro::LayoutDraft::Kind;

namespace {

// The id is fixed because the tests look the layout up and compare drafts by it.
CustomLayout stored(LayoutShape shape, std::string name = "Wide") { return CustomLayout{"0000abcd", std::move(name), shape, std::nullopt}; }

} // namespace

TEST(LayoutDraft, AFreshDraftStartsOnTheGridWithEveryShapeAtItsStart) {
    const LayoutDraft draft = LayoutDraft::fresh("0a0b0c0d", "Layout 2");
    EXPECT_TRUE(draft.isNew);
    EXPECT_EQ(draft.kind, Kind::grid);
    EXPECT_EQ(draft.cell, (Cell{3, 2, 0, 0, 2, 1}));
    EXPECT_EQ(draft.shape(), LayoutShape::grid(Cell{3, 2, 0, 0, 2, 1}));
    EXPECT_FALSE(draft.shortcut.has_value());

    // Switching the kind shows the other shapes' starting values and loses nothing of the grid.
    LayoutDraft switched = draft;
    // Only kind is assigned; the grid cell stays in the draft and is found intact when kind goes
    // back to grid below.
    switched.kind = Kind::percent;
    std::vector<std::int64_t> shown;
    for (std::size_t i = 0; i < 4; ++i) shown.push_back(switched.frameField(LayoutUnit::percent, i));
    EXPECT_EQ(shown, (std::vector<std::int64_t>{0, 0, 50, 100}));
    EXPECT_EQ(switched.shape(), LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 100));
    switched.kind = Kind::points;
    EXPECT_EQ(switched.shape(), LayoutShape::frame(LayoutUnit::points, 0, 0, 800, 600));
    switched.kind = Kind::grid;
    // Equality covers the whole draft, so this also shows that reading the other shapes changed
    // nothing.
    EXPECT_EQ(switched, draft);

    std::vector<std::string_view> names;
    for (Kind kind : LayoutDraft::kinds()) names.push_back(LayoutDraft::rawValue(kind));
    EXPECT_EQ(names, (std::vector<std::string_view>{"grid", "percent", "points"}));
}

TEST(LayoutDraft, FromAStoredLayoutTakesItsShapeAndRoundsPoints) {
    struct Case {
        LayoutShape shape;
        Kind kind;
        LayoutShape drafted;
    };
    // Percent keeps its fractions, while points become whole numbers with halves going up here:
    // 0.5 to 1, 2.5 to 3, 100.4 to 100, 200.6 to 201.
    const std::vector<Case> cases{
        {LayoutShape::grid(Cell{6, 1, 4, 0, 2, 1}), Kind::grid, LayoutShape::grid(Cell{6, 1, 4, 0, 2, 1})},
        {LayoutShape::frame(LayoutUnit::percent, 33.33, 0, 66.67, 100), Kind::percent,
         LayoutShape::frame(LayoutUnit::percent, 33.33, 0, 66.67, 100)},
        {LayoutShape::frame(LayoutUnit::points, 0.5, 2.5, 100.4, 200.6), Kind::points,
         LayoutShape::frame(LayoutUnit::points, 1, 3, 100, 201)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.text());
        CustomLayout layout = stored(c.shape);
        layout.shortcut = wendrix::Shortcut{12, wendrix::Shortcut::Modifiers::control};
        const LayoutDraft draft = LayoutDraft::fromLayout(layout);
        EXPECT_FALSE(draft.isNew);
        EXPECT_EQ(draft.id, "0000abcd");
        EXPECT_EQ(draft.name, "Wide");
        EXPECT_EQ(draft.shortcut, layout.shortcut);
        EXPECT_EQ(draft.kind, c.kind);
        EXPECT_EQ(draft.shape(), c.drafted);
        // The layout handed back carries the rounded points, so saving an unedited draft can still
        // change a layout stored with fractional ones.
        EXPECT_EQ(draft.customLayout(), (CustomLayout{"0000abcd", "Wide", c.drafted, layout.shortcut}));
    }
    // Every shape it did not come from stays at its start.
    const LayoutDraft points = LayoutDraft::fromLayout(stored(LayoutShape::frame(LayoutUnit::points, 0, 0, 10, 10)));
    EXPECT_EQ(points.cell, LayoutDraft::startCell);
    EXPECT_EQ(points.percent, LayoutDraft::startPercent);
}

TEST(LayoutDraft, RoundsHalvesAwayFromZeroAndNeverFailsOnOddValues) {
    EXPECT_EQ(LayoutDraft::rounded(2.5), 3);
    EXPECT_EQ(LayoutDraft::rounded(-2.5), -3);
    EXPECT_EQ(LayoutDraft::rounded(100.4), 100);
    // Converting a NaN or an out-of-range double to an integer is undefined in C++, so these must
    // be caught first. NaN and infinity become 0; finite values that are too large stop at the
    // limits of the type.
    EXPECT_EQ(LayoutDraft::rounded(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(LayoutDraft::rounded(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(LayoutDraft::rounded(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(LayoutDraft::rounded(-1e300), std::numeric_limits<std::int64_t>::min());
}

TEST(LayoutDraft, ColumnsAndRowsKeepTheRectangleInsideTheGrid) {
    LayoutDraft draft = LayoutDraft::fresh("0a0b0c0d", "Six");
    // The fields are columns, rows, left column, top row, width and height.
    draft.cell = Cell{6, 4, 4, 2, 2, 2};
    draft.setColumns(3);
    // Column 4 no longer exists, so the left edge moves to the last column, 2, and the width is
    // cut from 2 to 1, the one column left from there.
    EXPECT_EQ(draft.cell, (Cell{3, 4, 2, 2, 1, 2}));
    draft.setColumns(8);
    // Widening the grid does not bring back the earlier position or width.
    EXPECT_EQ(draft.cell, (Cell{8, 4, 2, 2, 1, 2}));
    draft.setRows(1);
    // The same rule downwards: with one row the top becomes 0 and the height 1.
    EXPECT_EQ(draft.cell, (Cell{8, 1, 2, 0, 1, 1}));
    draft.setRows(5);
    EXPECT_EQ(draft.cell, (Cell{8, 5, 2, 0, 1, 1}));
    EXPECT_TRUE(draft.shape().isValid());
}

TEST(LayoutDraft, PercentFieldsKeepAFractionUntilADifferentNumberIsTyped) {
    LayoutDraft draft = LayoutDraft::fresh("0a0b0c0d", "Third");
    // Taking a frame also switches the kind to its unit.
    draft.takeFrame(LayoutShape::Frame{LayoutUnit::percent, 33.33, 0, 66.67, 100});
    EXPECT_EQ(draft.kind, Kind::percent);
    EXPECT_EQ(draft.frameField(LayoutUnit::percent, 0), 33);
    EXPECT_EQ(draft.frameField(LayoutUnit::percent, 2), 67);
    // The field already shows 33, so typing 33 is no change and the stored 33.33 survives. Typing
    // 34 differs from what is shown and replaces the fraction.
    draft.setFrameField(LayoutUnit::percent, 0, 33);
    EXPECT_DOUBLE_EQ(draft.percent[0], 33.33);
    draft.setFrameField(LayoutUnit::percent, 0, 34);
    EXPECT_DOUBLE_EQ(draft.percent[0], 34);
    // The other unit is left alone, and points take what is typed.
    EXPECT_EQ(draft.points, LayoutDraft::startPoints);
    draft.setFrameField(LayoutUnit::points, 3, 640);
    EXPECT_EQ(draft.points[3], 640);
    EXPECT_DOUBLE_EQ(draft.percent[3], 100);
    // A field past the four changes nothing.
    const LayoutDraft before = draft;
    // Indexes run from 0 to 3. Writing past them is ignored, and reading past them gives 0.
    draft.setFrameField(LayoutUnit::points, 4, 1);
    EXPECT_EQ(draft, before);
    EXPECT_EQ(draft.frameField(LayoutUnit::points, 7), 0);
}

TEST(LayoutDraft, IsValidOnlyWithAShapeThatFitsAndANameThatIsNotBlank) {
    struct Case {
        const char* what;
        std::string name;
        std::array<double, 4> percent;
        bool valid;
    };
    // Left plus width and top plus height may reach 100 but not pass it: 60 + 50 and 1 + 100 fail,
    // 50 + 50 fits. A name of only spaces and line breaks counts as blank.
    const std::vector<Case> cases{
        {"left 60 width 50 goes past 100", "Wide", {60, 0, 50, 100}, false},
        {"left 50 width 50 fits", "Wide", {50, 0, 50, 100}, true},
        {"top 1 height 100 goes past 100", "Wide", {0, 1, 50, 100}, false},
        {"a name of spaces", "   \n ", {0, 0, 50, 100}, false},
        {"a name of sixty characters", std::string(60, 'x'), {0, 0, 50, 100}, true},
    };
    for (const Case& c : cases) {
        LayoutDraft draft = LayoutDraft::fresh("0a0b0c0d", c.name);
        // Needed because only the shape of the current kind is judged; on the grid, the percent
        // values would not matter.
        draft.kind = Kind::percent;
        draft.percent = c.percent;
        EXPECT_EQ(draft.isValid(), c.valid) << c.what;
    }
}

TEST(LayoutDraft, ClashesWithOtherBindingsAndTheReservedSetButNotItself) {
    // A shortcut that the default settings already give to a command.
    const wendrix::Shortcut leftHalf = *FenroSettings{}.shortcut(Command::leftHalf);
    const wendrix::Shortcut own{40, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};
    const wendrix::Shortcut reserved{41, wendrix::Shortcut::Modifiers::control};
    FenroSettings settings;
    CustomLayout layout = stored(LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1}));
    layout.shortcut = own;
    // The lookup below is dereferenced, so the test must stop if the layout was not added.
    ASSERT_TRUE(settings.addCustomLayout(layout));

    LayoutDraft draft = LayoutDraft::fromLayout(*settings.customLayout("0000abcd"));
    // The stored layout has this very shortcut, but under the draft's own id, so it does not count
    // as a clash.
    EXPECT_FALSE(draft.clashes(settings, {}));
    draft.shortcut = leftHalf;
    EXPECT_TRUE(draft.clashes(settings, {}));
    draft.shortcut = reserved;
    // The settings know nothing of the reserved shortcut; it clashes only when the caller passes
    // it in the set.
    EXPECT_FALSE(draft.clashes(settings, {}));
    EXPECT_TRUE(draft.clashes(settings, {reserved}));
    // Without a shortcut there is nothing to clash, even with a reserved set given.
    draft.shortcut.reset();
    EXPECT_FALSE(draft.clashes(settings, {reserved}));

    // Another layout's draft with the stored layout's shortcut clashes.
    LayoutDraft other = LayoutDraft::fresh("0000ffff", "Other");
    other.shortcut = own;
    EXPECT_TRUE(other.clashes(settings, {}));
}
