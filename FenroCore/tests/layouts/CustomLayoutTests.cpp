/*
 * Checks the text and JSON forms of a user's own layouts. A shape is a grid cell or a frame in
 * percent or points, and its text is the form that both the layout's JSON record and a layout
 * reference carry. A layout adds an id, a cleaned name and an optional shortcut to the shape. A
 * reference then names a built-in command, a custom layout by its id, or a shape directly, told
 * apart by the start of the text.
 */
#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/LayoutRef.h"

#include <gtest/gtest.h>

#include <unordered_set>

using fenro::Cell;
using fenro::CustomLayout;
using fenro::LayoutRef;
using fenro::LayoutShape;
using fenro::LayoutUnit;

TEST(LayoutShape, ReadsOnlyExactValidTexts) {
    struct Case { const char* text; std::optional<LayoutShape> shape; };
    const auto half = LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1});
    // Besides the syntax, the values must fit. Column 1 with a width of 2 passes the end of 2
    // columns, and 60 + 50 exceeds 100 percent. A tiny excess is allowed: 50.00005 + 50 still
    // reads, and keeps its exact value. Numbers may have an exponent, so 2e0 is 2, but
    // hexadecimal, nan and inf are refused.
    for (const Case& c : std::vector<Case>{
             {"grid(2,1,0,0,1,1)", half},
             {"grid(2,1,0,0,1)", std::nullopt},
             {"grid(2,1,0,0,1.5,1)", std::nullopt},
             {"grid(25,1,0,0,1,1)", std::nullopt},
             {"grid(2,1,1,0,2,1)", std::nullopt},
             {"grid(2,1,0,0,1,1", std::nullopt},
             {"grid(2,1,0,0,1,1,1)", std::nullopt},
             {"grid(2000,1,0,0,1,1)", std::nullopt},
             {"grid(2, 1,0,0,1,1)", std::nullopt},
             {"grid(2,1,0,0,,1)", std::nullopt},
             {"grid(2e0,1,0,0,1,1)", half},
             {"percent(0,0,50,100)", LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 100)},
             {"percent(60,0,50,100)", std::nullopt},
             {"percent(50.00005,0,50,100)", LayoutShape::frame(LayoutUnit::percent, 50.00005, 0, 50, 100)},
             {"percent(0,0,0,100)", std::nullopt},
             {"percent(-1,0,50,100)", std::nullopt},
             {"percent(0,0,nan,100)", std::nullopt},
             {"percent(0,0,inf,100)", std::nullopt},
             {"PERCENT(0,0,50,100)", std::nullopt},
             {"percent(0,0,50)", std::nullopt},
             {"points(0,0,100000,10)", LayoutShape::frame(LayoutUnit::points, 0, 0, 100000, 10)},
             {"points(0,0,100001,10)", std::nullopt},
             {"points(10.5,20,800,600)", LayoutShape::frame(LayoutUnit::points, 10.5, 20, 800, 600)},
             {"points(0x10,0,10,10)", std::nullopt},
             {"", std::nullopt},
             {"()", std::nullopt},
             {"grid)", std::nullopt},
         }) {
        EXPECT_EQ(LayoutShape::parse(c.text), c.shape) << c.text;
    }
}

TEST(LayoutShape, WritesWholeNumbersAsIntegersAndReadsBackWhatItWrites) {
    struct Case { LayoutShape shape; const char* text; };
    // The sum 0.1 + 0.2 needs 17 significant digits to come back as the same double; with fewer,
    // the reading below would give 0.3 and the shapes would differ.
    for (const Case& c : std::vector<Case>{
             {LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1}), "grid(2,1,0,0,1,1)"},
             {LayoutShape::frame(LayoutUnit::percent, 50, 0, 50, 100), "percent(50,0,50,100)"},
             {LayoutShape::frame(LayoutUnit::percent, 33.5, 0, 33.33, 100), "percent(33.5,0,33.33,100)"},
             {LayoutShape::frame(LayoutUnit::points, 10.5, 20, 800, 600), "points(10.5,20,800,600)"},
             {LayoutShape::frame(LayoutUnit::percent, 0.1 + 0.2, 0, 10, 10), "percent(0.30000000000000004,0,10,10)"},
         }) {
        EXPECT_EQ(c.shape.text(), c.text);
        EXPECT_EQ(LayoutShape::parse(c.shape.text()), c.shape) << c.text;
    }
}

TEST(LayoutShape, EqualShapesHashAlikeAndCasesDiffer) {
    const auto a = LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 100);
    const auto b = LayoutShape::frame(LayoutUnit::points, 0, 0, 50, 100);
    EXPECT_EQ(a.hash(), LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 100).hash());
    // The four numbers are equal and the unit alone differs, so equality has to include the unit.
    EXPECT_NE(a, b);
    // The repeated a is dropped, which needs the hash and the equality to agree.
    std::unordered_set<LayoutShape> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
}

TEST(CustomLayout, IdsAreEightLowerCaseHexDigits) {
    for (const char* ok : {"0a1b2c3d", "ffffffff"}) EXPECT_TRUE(CustomLayout::isValidId(ok)) << ok;
    // One fault per entry: an upper-case letter, 7 digits, 9 digits, a letter beyond f, nothing at
    // all, and a space that brings the length to 8.
    for (const char* bad : {"0A1b2c3d", "0a1b2c3", "0a1b2c3d4", "0a1b2c3g", "", "0a1b 2c3"}) {
        EXPECT_FALSE(CustomLayout::isValidId(bad)) << bad;
    }
}

TEST(CustomLayout, NewIdDrawsAgainUntilUnused) {
    // The first two draws are taken, the second only once 0x1 is padded to "00000001", so the
    // third must be used. The list holds no more than the draws needed.
    std::vector<std::uint32_t> draws{0xdeadbeef, 0x1, 0x2a};
    std::size_t next = 0;
    const auto id = CustomLayout::newId({"deadbeef", "00000001"}, [&] { return draws[next++]; });
    EXPECT_EQ(id, "0000002a");
    // A source stuck on a used number still ends with an unused id.
    EXPECT_EQ(CustomLayout::newId({"00000007"}, [] { return 7u; }), "00000008");
}

namespace {
// Repeats a whole string, since the count constructor of std::string repeats a single char and the
// characters used below take several bytes.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
} // namespace

TEST(CustomLayout, CleanNameTrimsAndCutsToFortyCharacters) {
    struct Case { std::string in; std::optional<std::string> out; };
    // White space goes from both ends, the no-break space included, and a name with nothing left
    // gives nullopt. In the last case a, the line break and b are 3 characters, so 37 of the 40
    // c's fit.
    for (const Case& c : std::vector<Case>{
             {"  Left wide\n", "Left wide"},
             {" \n\t \u00a0", std::nullopt},
             {"", std::nullopt},
             {std::string(45, 'x'), std::string(40, 'x')},
             // Characters, not bytes: forty two-byte letters stay whole.
             {std::string(30, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
              std::string(30, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
             // User-perceived characters: a letter with its combining accent, a flag and a line
             // break of CR LF count once each.
             {repeat("e\u0301", 45), repeat("e\u0301", 40)},
             {repeat("\U0001F1E9\U0001F1EA", 41), repeat("\U0001F1E9\U0001F1EA", 40)},
             {"a\r\nb" + std::string(40, 'c'), "a\r\nb" + std::string(37, 'c')},
         }) {
        EXPECT_EQ(CustomLayout::cleanName(c.in), c.out) << c.in;
    }
}

// A cleaned name is clean: cleaning it again changes nothing, wherever the cut at 40 characters
// lands.
TEST(CustomLayout, CleaningTwiceGivesTheSameName) {
    const std::string e = "e\u0301";                                 // a letter and its accent
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one emoji sequence
    struct Case { std::string in; std::string out; };
    // Trimming has to follow the cut as well. In the first case the 6 letters and 34 of the spaces
    // make up the 40 characters; if those spaces stayed, a second cleaning would shorten the name
    // again.
    for (const Case& c : std::vector<Case>{
             // The cut lands in the spaces between two words: the spaces go.
             {"Dl!))e" + std::string(90, ' ') + "sk", "Dl!))e"},
             {std::string(38, 'a') + "  \t\n b", std::string(38, 'a')},
             {std::string(39, 'a') + "\u00a0\u3000b", std::string(39, 'a')},
             {std::string(39, 'a') + "\r\n" + "b", std::string(39, 'a')},
             // The cut lands in a combining sequence or an emoji sequence: the whole character
             // stays or goes, and spaces before it go when it goes.
             {std::string(39, 'a') + e + e, std::string(39, 'a') + e},
             {std::string(38, 'a') + " " + e + "b", std::string(38, 'a') + " " + e},
             {std::string(39, 'a') + family + family, std::string(39, 'a') + family},
             {std::string(39, 'a') + " " + family, std::string(39, 'a')},
             {"  " + repeat(family, 41), repeat(family, 40)},
             // A byte that is no UTF-8 is a character of its own and never white space.
             {"\xa0name\x85", "\xa0name\x85"},
         }) {
        const auto once = CustomLayout::cleanName(c.in);
        // An ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(once) << c.in;
        EXPECT_EQ(*once, c.out) << c.in;
        EXPECT_EQ(CustomLayout::cleanName(*once), once) << c.in;
    }
}

TEST(CustomLayout, JsonRoundTripsAndRefusesBadRecords) {
    const CustomLayout layout{"0a1b2c3d", "Wide left", LayoutShape::grid(Cell{3, 1, 0, 0, 2, 1}), std::nullopt};
    const auto j = layout.toJson();
    // The raw string needs its delimiter j, as the text contains a closing bracket followed by a
    // quote, which would end a plain one. A layout without a shortcut writes no shortcut key at
    // all.
    EXPECT_EQ(wendrix::json::encode(j), R"j({"id":"0a1b2c3d","name":"Wide left","shape":"grid(3,1,0,0,2,1)"})j");
    EXPECT_EQ(CustomLayout::fromJson(j).layout, layout);

    auto withShortcut = layout;
    withShortcut.shortcut = fenro::Command(fenro::Command::leftHalf).defaultShortcut();
    // Without a default shortcut this would silently repeat the check above, so the test stops
    // here.
    ASSERT_TRUE(withShortcut.shortcut);
    EXPECT_EQ(CustomLayout::fromJson(withShortcut.toJson()).layout, withShortcut);

    // An unreadable shortcut is simply none; the name is cleaned.
    auto loose = j;
    // Plain text is not the stored form of a shortcut. The record is still accepted and equals the
    // layout that has none, whereas a bad id, name or shape refuses the whole record.
    loose["shortcut"] = "ctrl-x";
    loose["name"] = "  Wide left \n";
    EXPECT_EQ(CustomLayout::fromJson(loose).layout, layout);

    struct Case { const char* key; wendrix::json::Json value; const char* error; };
    // Two kinds of error: a value that is not text, null included, is reported with its key, while
    // text that breaks the rules for its field gives "not a layout".
    for (const Case& c : std::vector<Case>{
             {"id", "0A1B2C3D", "not a layout"},
             {"name", " \n ", "not a layout"},
             {"shape", "grid(2,1,1,0,2,1)", "not a layout"},
             {"shape", 5, "missing text \"shape\""},
             {"id", nullptr, "missing text \"id\""},
         }) {
        // Starts from the good record each time, so the one replaced key is the sole reason for
        // the refusal.
        auto bad = j;
        bad[c.key] = c.value;
        const auto d = CustomLayout::fromJson(bad);
        EXPECT_FALSE(d.layout) << c.key;
        EXPECT_EQ(d.error, c.error) << c.key;
    }
    EXPECT_FALSE(CustomLayout::fromJson(wendrix::json::Json::array()).layout);
}

TEST(LayoutRef, ReadsCommandsCustomIdsAndShapes) {
    struct Case { const char* text; std::optional<LayoutRef> ref; };
    // What follows the prefix is checked too: an id must be eight hex digits, and a shape must fit
    // its grid, so 2 columns wide in a grid of 1 is refused.
    for (const Case& c : std::vector<Case>{
             {"leftHalf", LayoutRef::command(fenro::Command::leftHalf)},
             {"LeftHalf", std::nullopt},
             {"custom.0a1b2c3d", LayoutRef::custom("0a1b2c3d")},
             {"custom.zzzzzzzz", std::nullopt},
             {"custom.", std::nullopt},
             {"shape.grid(1,1,0,0,1,1)", LayoutRef::shape(LayoutShape::grid(Cell{1, 1, 0, 0, 1, 1}))},
             {"shape.grid(1,1,0,0,2,1)", std::nullopt},
             {"", std::nullopt},
         }) {
        const auto r = LayoutRef::parse(c.text);
        EXPECT_EQ(r, c.ref) << c.text;
        // A text that was read must be written back unchanged; refused ones have nothing to write.
        if (r) {
            EXPECT_EQ(r->text(), c.text);
        }
    }
}

TEST(LayoutRef, CommandsIdsAndDeletionChecks) {
    const auto cmd = LayoutRef::command(fenro::Command::tileAll);
    const auto custom = LayoutRef::custom("0a1b2c3d");
    EXPECT_EQ(cmd.asCommand(), fenro::Command(fenro::Command::tileAll));
    EXPECT_FALSE(custom.asCommand());
    // False just for a custom reference with this very id. Another id or a command gives true, so
    // filtering by it drops the references to a deleted layout and keeps these others.
    EXPECT_FALSE(custom.isNotCustom("0a1b2c3d"));
    EXPECT_TRUE(custom.isNotCustom("0a1b2c3e"));
    EXPECT_TRUE(cmd.isNotCustom("0a1b2c3d"));
    // Two separately built references to the same id count as one entry.
    std::unordered_set<LayoutRef> set{cmd, custom, LayoutRef::custom("0a1b2c3d")};
    EXPECT_EQ(set.size(), 2u);
}
