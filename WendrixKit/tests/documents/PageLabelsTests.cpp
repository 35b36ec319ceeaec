/*
 * Covers the way from stored label ranges to the text shown for a page. Normalizing turns a loose
 * list into sorted ranges inside the document, a label is then looked up by zero-based page index,
 * and the number formatters turn the resulting value into digits, Roman numerals or letters. The
 * range type is tested on its own for construction, JSON form, style codes and hashing. Values at
 * the ends of int64 run through the same calls, since stored numbers may be that large.
 */
#include "wendrix/documents/PageLabels.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace wendrix;

namespace {

using Style = PageLabelRange::Style;
using Ranges = std::vector<PageLabelRange>;

// Looks up pages 0 to pages - 1 one at a time. Pages without a label stay in the list as nullopt,
// so positions still match page indexes.
std::vector<std::optional<std::string>> labels(const Ranges& ranges, std::int64_t pages) {
    std::vector<std::optional<std::string>> out;
    for (std::int64_t p = 0; p < pages; ++p) out.push_back(PageLabels::label(p, ranges));
    return out;
}

// Wraps plain strings as optionals so that they compare directly with what labels returns.
std::vector<std::optional<std::string>> texts(std::initializer_list<const char*> items) {
    std::vector<std::optional<std::string>> out;
    for (const char* s : items) out.emplace_back(s);
    return out;
}

} // namespace

TEST(PageLabels, LabelsPagesFromTheRangeThatApplies) {
    // An empty list becomes one decimal range from page 0, so a normalized document has a label
    // for its first page.
    const Ranges none = PageLabels::normalized({}, 5);
    EXPECT_EQ(none, Ranges{PageLabelRange(0, Style::numbers, "", 1)});
    EXPECT_EQ(labels(none, 5), texts({"1", "2", "3", "4", "5"}));

    // Counting starts afresh in each range: page index 4 is the first page of the second range and
    // gets its first number, 1.
    EXPECT_EQ(labels({{0, Style::romanLower}, {4, Style::numbers}}, 6), texts({"i", "ii", "iii", "iv", "1", "2"}));
    EXPECT_EQ(PageLabels::label(2, {{0, Style::numbers, "A-"}}), "A-3");
    // Pages 0 and 1 lie before the only range and have no label. Page 2 gets number 27, which is
    // "aa".
    EXPECT_EQ(labels({{2, Style::lettersLower, "", 27}}, 4), (std::vector<std::optional<std::string>>{
                                                                 std::nullopt, std::nullopt, "aa", "bb"}));
    // Without a number style the prefix alone is the label, so it repeats on both pages.
    EXPECT_EQ(labels({{0, Style::none, "Cover"}}, 2), texts({"Cover", "Cover"}));
    EXPECT_EQ(PageLabels::label(1, {{3, Style::numbers}}), std::nullopt);
    // Two ranges with one start: the first in the list applies.
    EXPECT_EQ(PageLabels::label(0, {{0, Style::romanUpper}, {0, Style::numbers}}), "I");
}

TEST(PageLabels, NormalizingKeepsRangesInsideTheDocument) {
    // With five pages the valid starts are 0 to 4, so 5, 7 and -1 drop out. Of the two ranges at 2
    // the later one wins, unlike in label, where the first applies. Nothing starts at 0, so a
    // decimal range is put there.
    const Ranges given{{5, Style::numbers}, {2, Style::romanUpper}, {7, Style::numbers},
                       {-1, Style::numbers}, {2, Style::lettersUpper, "x", 3}};
    EXPECT_EQ(PageLabels::normalized(given, 5),
              (Ranges{{0, Style::numbers, "", 1}, {2, Style::lettersUpper, "x", 3}}));

    const Ranges withStart{{3, Style::numbers}, {0, Style::romanLower, "p-", 4}};
    EXPECT_EQ(PageLabels::normalized(withStart, 5), (Ranges{{0, Style::romanLower, "p-", 4}, {3, Style::numbers}}));

    // A start of 0 survives even in a document without pages, again with the later duplicate
    // winning, while a start of 1 is already outside.
    EXPECT_EQ(PageLabels::normalized({{0, Style::numbers, "a"}, {1, Style::numbers}, {0, Style::numbers, "b"}}, 0),
              (Ranges{{0, Style::numbers, "b"}}));
    EXPECT_EQ(PageLabels::normalized({{1, Style::numbers, "a"}}, 0), (Ranges{{0, Style::numbers, "", 1}}));
}

TEST(PageLabels, RomanNumerals) {
    // Roman numerals cover 1 to 3999; numbers outside that come back as decimal digits.
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "I"},      {4, "IV"},          {9, "IX"},        {14, "XIV"}, {40, "XL"}, {90, "XC"},
        {400, "CD"},   {1994, "MCMXCIV"},  {3999, "MMMCMXCIX"}, {4000, "4000"}, {0, "0"}, {-5, "-5"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(PageLabels::roman(n), text) << n;
    EXPECT_EQ(PageLabels::number(14, Style::romanLower), "xiv");
}

TEST(PageLabels, LetterLabelsStayBounded) {
    // The letter is repeated rather than counted in base 26: 53 gives (53 - 1) % 26 = 0, so "A",
    // written (53 - 1) / 26 + 1 = 3 times. The limit is 1000 letters, reached at 26000; larger
    // numbers become digits.
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, ""}, {-1, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {28, "BB"}, {52, "ZZ"}, {53, "AAA"},
        {26000, std::string(1000, 'Z')}, {26001, "26001"}, {INT64_MAX, "9223372036854775807"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(PageLabels::letters(n), text) << n;
    EXPECT_EQ(PageLabels::number(28, Style::lettersLower), "bb");
    EXPECT_EQ(PageLabels::number(-3, Style::numbers), "-3");
    EXPECT_EQ(PageLabels::number(3, Style::none), "");
    // A stored letters range near 2^62 gives a short label, not an enormous one.
    EXPECT_EQ(PageLabels::label(0, {{0, Style::lettersUpper, "", std::int64_t(1) << 62}}), "4611686018427387904");
}

TEST(PageLabels, NumbersBeyondInt64AreNoLabel) {
    // Page 1 would need INT64_MAX + 1, so it has no label, while page 0 still fits.
    EXPECT_EQ(PageLabels::label(1, {{0, Style::numbers, "", INT64_MAX}}), std::nullopt);
    EXPECT_EQ(PageLabels::label(0, {{0, Style::numbers, "", INT64_MAX}}), "9223372036854775807");
    // The distance from the start alone leaves int64 here.
    const PageLabelRange low(INT64_MIN, Style::numbers);
    EXPECT_EQ(PageLabels::label(INT64_MAX, {low}), std::nullopt);
    // The distance is -2 + 2^63, and adding the first number 1 gives 2^63 - 1, just within range.
    EXPECT_EQ(PageLabels::label(-2, {low}), "9223372036854775807");
}

TEST(PageLabelRange, FirstNumberLiftedOnlyWhenMade) {
    EXPECT_EQ(PageLabelRange(0, Style::numbers, "", 0).firstNumber, 1);
    EXPECT_EQ(PageLabelRange(0, Style::numbers, "", -3).firstNumber, 1);
    PageLabelRange assigned(0, Style::numbers);
    // Only the constructor raises numbers below 1; assigning the field and decoding JSON keep the
    // value, so the formatters must cope with zero and negatives.
    assigned.firstNumber = -3;
    EXPECT_EQ(assigned.firstNumber, -3);

    const auto decoded = PageLabelRange::fromJson(
        *json::parse(R"({"startPage":0,"style":"numbers","prefix":"","firstNumber":0})"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->firstNumber, 0);
    EXPECT_EQ(PageLabels::label(0, {*decoded}), "0");
    // Zero has no Roman or letter form: Roman falls back to digits, letters give empty text.
    EXPECT_EQ(PageLabels::number(0, Style::romanUpper), "0");
    EXPECT_EQ(PageLabels::number(0, Style::lettersUpper), "");
}

TEST(PageLabelRange, StoredFormKeepsKeyOrderAndRequiresEveryKey) {
    const PageLabelRange range(3, Style::romanLower, "A-", 7);
    // The dumped text is compared, because comparing JSON values might not show a change in key
    // order.
    EXPECT_EQ(range.toJson().dump(), R"({"startPage":3,"style":"romanLower","prefix":"A-","firstNumber":7})");
    EXPECT_EQ(PageLabelRange::fromJson(*json::parse(range.toJson().dump())), range);

    // The first four each lack one key; the rest have an unknown style, a value of the wrong type,
    // a fractional page or an array in place of the object.
    const char* refused[] = {
        R"({"style":"numbers","prefix":"","firstNumber":1})",
        R"({"startPage":0,"prefix":"","firstNumber":1})",
        R"({"startPage":0,"style":"numbers","firstNumber":1})",
        R"({"startPage":0,"style":"numbers","prefix":""})",
        R"({"startPage":0,"style":"decimal","prefix":"","firstNumber":1})",
        R"({"startPage":"0","style":"numbers","prefix":"","firstNumber":1})",
        R"({"startPage":0.5,"style":"numbers","prefix":"","firstNumber":1})",
        R"({"startPage":0,"style":"numbers","prefix":7,"firstNumber":1})",
        R"([0,"numbers","",1])",
    };
    for (const char* text : refused) EXPECT_EQ(PageLabelRange::fromJson(*json::parse(text)), std::nullopt) << text;
}

TEST(PageLabelRange, StyleCodesAndHashing) {
    EXPECT_EQ(PageLabelRange::code(Style::numbers), "D");
    EXPECT_EQ(PageLabelRange::code(Style::romanUpper), "R");
    EXPECT_EQ(PageLabelRange::code(Style::romanLower), "r");
    EXPECT_EQ(PageLabelRange::code(Style::lettersUpper), "A");
    EXPECT_EQ(PageLabelRange::code(Style::lettersLower), "a");
    EXPECT_EQ(PageLabelRange::code(Style::none), std::nullopt);
    EXPECT_EQ(allCases<Style>().back(), Style::none);
    // Equal ranges must hash alike to merge in the set; the third differs by its prefix alone and
    // stays.
    const std::unordered_set<PageLabelRange> set{{0, Style::numbers}, {0, Style::numbers}, {0, Style::numbers, "x"}};
    EXPECT_EQ(set.size(), 2u);
}
