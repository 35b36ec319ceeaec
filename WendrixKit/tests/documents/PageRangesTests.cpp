/*
 * Checks the reading of typed page ranges, and with it a few small document options. Parsing gives
 * either a list of one-based, inclusive ranges or one error that says what was wrong, and the
 * table fixes both for a ten-page document. The remaining tests cover listing and printing ranges,
 * the size verdict, and the option names.
 */
#include "wendrix/documents/PDFCompression.h"
#include "wendrix/documents/PageRanges.h"
#include "wendrix/documents/SplitMode.h"
#include "wendrix/documents/Verdict.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace wendrix;

namespace {

using PageRangeList = std::vector<PageRange>;
using Result = PageRanges::Result;

// Turns a braced list into the list side of the result, so table rows can stand next to rows with
// errors.
Result ranges(PageRangeList r) { return r; }

struct ParseCase {
    const char* text;
    Result expected;
};

} // namespace

TEST(PageRanges, ParsesTheTableWithTenPages) {
    // Order and duplicates are kept, and an open end runs to the last page: "8-" is 8 to 10. Parts
    // are checked from left to right and the first error wins, also within a part: "0-x" reports
    // the 0 before x is looked at. Long dashes are already "-" in the reported text. A number too
    // big for int64 is unreadable, while INT64_MAX is merely out of range.
    const ParseCase cases[] = {
        {"", PageRangeError::empty()},
        {", ,", PageRangeError::empty()},
        {" \t, \u3000 ,", PageRangeError::empty()},
        {"1-3, 5, 8-", ranges({{1, 3}, {5, 5}, {8, 10}})},
        {"2\u20134", ranges({{2, 4}})},
        {"2\u20144", ranges({{2, 4}})},
        {"2 - 4", ranges({{2, 4}})},
        {"5, 3, 5", ranges({{5, 5}, {3, 3}, {5, 5}})},
        {"+4", ranges({{4, 4}})},
        {"04", ranges({{4, 4}})},
        {"\u00a06\t", ranges({{6, 6}})},
        {"-3", PageRangeError::unreadable("-3")},
        {"1-2-3", PageRangeError::unreadable("1-2-3")},
        {"5--7", PageRangeError::unreadable("5--7")},
        {"1 2", PageRangeError::unreadable("1 2")},
        {"3\u2013x", PageRangeError::unreadable("3-x")},
        {"0", PageRangeError::outOfRange(0, 10)},
        {"12", PageRangeError::outOfRange(12, 10)},
        {"0-x", PageRangeError::outOfRange(0, 10)},
        {"x-0", PageRangeError::unreadable("x-0")},
        {"3-12", PageRangeError::outOfRange(12, 10)},
        {"7-3", PageRangeError::backwards(7, 3)},
        {"3-3", ranges({{3, 3}})},
        {"1, x, 99", PageRangeError::unreadable("x")},
        {"99999999999999999999", PageRangeError::unreadable("99999999999999999999")},
        {"9223372036854775807", PageRangeError::outOfRange(INT64_MAX, 10)},
        // Only the EN and EM dashes stand for "-": the minus sign and the hyphen do not.
        {"2\u22124", PageRangeError::unreadable("2\u22124")},
        {"2\u20104", PageRangeError::unreadable("2\u20104")},
        // Line breaks are no white space.
        {"4\n", PageRangeError::unreadable("4\n")},
        {"++4", PageRangeError::unreadable("++4")},
        {"+", PageRangeError::unreadable("+")},
        {"\xff", PageRangeError::unreadable("\xff")},
    };
    for (const auto& c : cases) EXPECT_EQ(PageRanges::parse(c.text, 10), c.expected) << c.text;
}

TEST(PageRanges, ZeroPagesRefuseEveryNumber) {
    EXPECT_EQ(PageRanges::parse("1", 0), Result(PageRangeError::outOfRange(1, 0)));
    // The error names the typed start; the open end, 0 here, is not reported as backwards.
    EXPECT_EQ(PageRanges::parse("1-", 0), Result(PageRangeError::outOfRange(1, 0)));
}

TEST(PageRanges, EveryPageTextAndVerdict) {
    EXPECT_TRUE(PageRanges::everyPage(0).empty());
    // A negative count acts like zero.
    EXPECT_TRUE(PageRanges::everyPage(-2).empty());
    EXPECT_EQ(PageRanges::everyPage(3), (PageRangeList{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(PageRanges::text({4, 4}), "4");
    EXPECT_EQ(PageRanges::text({2, 11}), "2-11");
    // Equal sizes are no gain: the second size must be strictly less than the first.
    EXPECT_FALSE(Verdict::smaller(5, 5));
    EXPECT_TRUE(Verdict::smaller(5, 4));
    EXPECT_FALSE(Verdict::smaller(4, 5));
}

TEST(DocumentOptions, RawValuesRoundTripAndUnknownNamesGiveNothing) {
    EXPECT_EQ(rawValue(PDFCompression::smallest), "smallest");
    EXPECT_EQ(fromRaw<PDFCompression>("balanced"), PDFCompression::balanced);
    // Names match by exact case.
    EXPECT_EQ(fromRaw<PDFCompression>("Balanced"), std::nullopt);
    EXPECT_EQ(allCases<PDFCompression>().size(), 2u);
    EXPECT_EQ(rawValue(SplitMode::everyPage), "everyPage");
    EXPECT_EQ(fromRaw<SplitMode>("ranges"), SplitMode::ranges);
    EXPECT_EQ(fromRaw<SplitMode>("pages"), std::nullopt);
    EXPECT_EQ(allCases<SplitMode>()[0], SplitMode::everyPage);
    const std::unordered_set<SplitMode> modes{SplitMode::ranges, SplitMode::ranges, SplitMode::everyPage};
    EXPECT_EQ(modes.size(), 2u);
}
