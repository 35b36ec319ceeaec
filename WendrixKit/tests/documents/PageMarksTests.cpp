/*
 * Covers marks put on pages: which pages a mark applies to, the text or numbers it shows, where it
 * sits, and how it is stored. The calculations take plain values, so they are tested without a
 * document. The storage tests send marks through JSON text and back, then damage a good form piece
 * by piece to see that decoding refuses it. Picture bytes are stored as Base64, which is why that
 * codec is tested here too.
 */
#include "wendrix/basics/Base64.h"
#include "wendrix/documents/PageMarks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace wendrix;

namespace {

using Indexes = std::vector<std::int64_t>;
using Slot = PageMark::Slot;
using Role = PageMark::Role;

// Only the page selection matters to the tests that use this mark.
PageMark onPages(std::string pages) {
    PageMark mark = PageMark::makePageNumber("{page}", Slot::bottomCenter);
    mark.pages = std::move(pages);
    return mark;
}

// Going through text gives decoding the value types that a parser produces. The mark must have
// finite numbers, since toJson gives nothing otherwise and the result is dereferenced.
json::Json storedForm(const PageMark& mark) { return *json::parse(mark.toJson()->dump()); }

// Decoding gives either a mark or an error text; "decoded" stands for the mark, so one string
// comparison covers both outcomes.
std::string decodeError(const json::Json& value) {
    const auto decoded = PageMark::fromJson(value);
    const auto* error = std::get_if<std::string>(&decoded);
    return error ? *error : "decoded";
}

} // namespace

TEST(PageMarks, PageIndexesEachPageOnceAscending) {
    EXPECT_EQ(PageMarks::pageIndexes(onPages(""), 3), (Indexes{0, 1, 2}));
    // Blank text, an em space included, selects every page just as empty text does.
    EXPECT_EQ(PageMarks::pageIndexes(onPages(" \t\u2003"), 3), (Indexes{0, 1, 2}));
    EXPECT_EQ(PageMarks::pageIndexes(onPages(""), 0), Indexes{});
    EXPECT_EQ(PageMarks::pageIndexes(onPages("2-"), 5), (Indexes{1, 2, 3, 4}));
    // Page numbers start at 1 and indexes at 0. The overlapping parts are merged and sorted, so
    // "5, 1-2, 2" gives 0, 1 and 4.
    EXPECT_EQ(PageMarks::pageIndexes(onPages("5, 1-2, 2"), 10), (Indexes{0, 1, 4}));
    EXPECT_EQ(PageMarks::pageIndexes(onPages("1-, 5, 3-9"), 10), (Indexes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(PageMarks::pageIndexes(onPages("10, 9-10"), 10), (Indexes{8, 9}));
    // Refused text gives nullopt for the whole mark, not an empty list. A line break is not white
    // space here, so "\n" does not mean all pages.
    for (const char* refused : {"0", "12", "7-3", ",", "\n"}) {
        EXPECT_EQ(PageMarks::pageIndexes(onPages(refused), 10), std::nullopt) << refused;
    }
}

TEST(PageMarks, PageTextFillsTokensInOrder) {
    // The page argument is an index, so 2 prints as 3; the count is printed as given.
    EXPECT_EQ(PageMarks::pageText("Page {page} of {pages}", 2, 10, "", ""), "Page 3 of 10");
    // A label passed as the last argument takes the place of the number for {page}.
    EXPECT_EQ(PageMarks::pageText("{page}/{pages}", 2, 10, "", "", "iii"), "iii/10");
    // Tokens are case-sensitive and need their closing brace; other text stays as written.
    EXPECT_EQ(PageMarks::pageText("{date} {file} {PAGE} {page", 0, 1, "1 May", "a.pdf"), "1 May a.pdf {PAGE} {page");
    EXPECT_EQ(PageMarks::pageText("no tokens", 4, 9, "d", "f"), "no tokens");
    // Later steps fill tokens that an earlier step brought in.
    EXPECT_EQ(PageMarks::pageText("{page}", 0, 7, "", "", "{pages}"), "7");
    EXPECT_EQ(PageMarks::pageText("{date}", 0, 7, "{file}", "x"), "x");
    // The index plus one no longer fits int64, yet prints correctly.
    EXPECT_EQ(PageMarks::pageText("{page}", INT64_MAX, 1, "", ""), "9223372036854775808");
}

TEST(PageMarks, BatesNumbers) {
    // The number is start plus index, 1 + 41 = 42, padded with zeros to six places.
    EXPECT_EQ(PageMarks::batesNumber("AB", 6, 1, "", 41), "AB000042");
    // The width is capped at 12 digits, whatever is asked for.
    EXPECT_EQ(PageMarks::batesNumber("", 20, 7, "-S", 0), "000000000007-S");
    // The width is a minimum: longer numbers are not cut, and a width of zero or less adds no
    // padding.
    EXPECT_EQ(PageMarks::batesNumber("", 3, 1234567, "", 0), "1234567");
    EXPECT_EQ(PageMarks::batesNumber("X", 0, 5, "", 0), "X5");
    EXPECT_EQ(PageMarks::batesNumber("X", -4, 5, "", 0), "X5");
    // Padding goes in front of the finished text, minus sign included: "-5" with width 4 gets two
    // zeros before the sign.
    EXPECT_EQ(PageMarks::batesNumber("", 4, -5, "", 0), "00-5");
    // Both sums need more than 64 signed bits: 2 × (2^63 - 1) = 2^64 - 2, and 2 × -2^63 = -2^64.
    EXPECT_EQ(PageMarks::batesNumber("", 1, INT64_MAX, "", INT64_MAX), "18446744073709551614");
    EXPECT_EQ(PageMarks::batesNumber("", 1, INT64_MIN, "", INT64_MIN), "-18446744073709551616");
}

TEST(PageMarks, NumberedLines) {
    using Lines = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // The pairs are line index and printed number. Counting restarts on this page, so the 99 lines
    // before it have no effect.
    EXPECT_EQ(PageMarks::numberedLines(12, 5, true, 99), (Lines{{4, 5}, {9, 10}}));
    EXPECT_EQ(PageMarks::numberedLines(12, 5, false, 12), (Lines{{2, 15}, {7, 20}}));
    // An interval of 0 acts like 1 and numbers every line.
    EXPECT_EQ(PageMarks::numberedLines(3, 0, false, 0), (Lines{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(PageMarks::numberedLines(3, 1, true, 8), (Lines{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(PageMarks::numberedLines(0, 5, true, 0), Lines{});
    // The third line would be INT64_MAX + 1, so it gets no number.
    EXPECT_EQ(PageMarks::numberedLines(3, 1, false, INT64_MAX - 2), (Lines{{0, INT64_MAX - 1}, {1, INT64_MAX}}));
}

TEST(PageMarks, OriginOfEverySlot) {
    // The points are lower-left corners for a 100 by 20 mark on a 612 by 792 page. Centred x is
    // (612 - 100) / 2 = 256, right x is 612 - 36 - 100 = 476, and top y is 792 - 36 - 20 = 736.
    // The middle slot ignores the margin: (792 - 20) / 2 = 386.
    const std::pair<Slot, Point> cases[] = {
        {Slot::topLeft, {36, 736}},    {Slot::topCenter, {256, 736}},    {Slot::topRight, {476, 736}},
        {Slot::middle, {256, 386}},    {Slot::bottomLeft, {36, 36}},     {Slot::bottomCenter, {256, 36}},
        {Slot::bottomRight, {476, 36}},
    };
    for (const auto& [slot, at] : cases) EXPECT_EQ(PageMarks::origin(slot, 100, 20, 612, 792, 36), at) << rawValue(slot);
    // An oversized mark is not moved back onto the page: y is 792 - 36 - 900 = -144.
    EXPECT_EQ(PageMarks::origin(Slot::topLeft, 700, 900, 612, 792, 36), (Point{36, -144}));
}

TEST(PageMark, FactoriesAndDefaults) {
    PageMark built(PageMark::Text{"DRAFT"}, Role::watermark, Slot::middle);
    // The plain constructor leaves general defaults; the five fields set below are what makes a
    // watermark.
    EXPECT_NE(PageMark::makeWatermark("DRAFT"), built);
    built.size = 72;
    built.color = 0x8A1C1C;
    built.opacity = 0.18;
    built.angle = 45;
    built.behind = true;
    EXPECT_EQ(PageMark::makeWatermark("DRAFT"), built);

    const PageMark number = PageMark::makePageNumber("{page}", Slot::topRight);
    EXPECT_EQ(number.role, Role::pageNumber);
    EXPECT_EQ(number.slot, Slot::topRight);
    EXPECT_EQ(number.size, 10);
    EXPECT_EQ(number.color, 0x333333u);
    EXPECT_EQ(number.opacity, 1.0);
    EXPECT_EQ(number.margin, 36);
    EXPECT_FALSE(number.behind);
    EXPECT_EQ(number.pages, "");
    EXPECT_EQ(fromRaw<Role>("lineNumbers"), Role::lineNumbers);
    EXPECT_EQ(fromRaw<Slot>("center"), std::nullopt);
}

TEST(PageMark, StoredFormRoundTripsEveryContent) {
    const PageMark::Content contents[] = {
        PageMark::Text{"Page {page}"},
        PageMark::Bates{"AB", 6, 1, "-C"},
        PageMark::LineNumbers{5, true},
        PageMark::Picture{{0x89, 'P', 'N', 'G', 0, 0xff}, 0.5},
    };
    for (const auto& content : contents) {
        PageMark mark(content, Role::footer, Slot::bottomLeft);
        mark.pages = "1-3";
        mark.color = 0xFFFFFF;
        const auto decoded = PageMark::fromJson(storedForm(mark));
        // The error text is read only when the assertion fails, and then the variant does hold a
        // string.
        ASSERT_TRUE(std::holds_alternative<PageMark>(decoded)) << std::get<std::string>(decoded);
        EXPECT_EQ(std::get<PageMark>(decoded), mark);
    }
    // Pins the stored text itself, key order included. Whole reals keep their ".0", and the
    // default color 0x333333 is written as decimal 3355443.
    const PageMark picture(PageMark::Picture{{1, 2, 3, 4}, 2}, Role::header, Slot::topLeft);
    EXPECT_EQ(picture.toJson()->dump(),
              R"({"content":{"picture":{"_0":"AQIDBA==","scale":2.0}},"role":"header","slot":"topLeft",)"
              R"("size":10.0,"color":3355443,"opacity":1.0,"angle":0.0,"behind":false,"margin":36.0,"pages":""})");
}

TEST(PageMark, StrictDecoding) {
    const json::Json good = storedForm(PageMark::makeWatermark("X"));
    EXPECT_EQ(decodeError(good), "decoded");

    json::Json both = good;
    // Exactly one known content kind must be present; two of them, or none as in the next case,
    // give the same error.
    both["content"]["bates"] = {{"prefix", ""}, {"digits", 6}, {"start", 1}, {"suffix", ""}};
    EXPECT_EQ(decodeError(both), "Invalid number of keys found, expected one.");
    json::Json noCase = good;
    noCase["content"] = {{"words", {{"_0", "x"}}}};
    EXPECT_EQ(decodeError(noCase), "Invalid number of keys found, expected one.");
    json::Json extra = good;
    // Unknown keys are ignored at both levels as long as one known kind is there.
    extra["content"]["other"] = 1;
    extra["unknown"] = true;
    EXPECT_EQ(decodeError(extra), "decoded");

    // No key has a fallback when decoding, although new marks have defaults for most of them.
    for (const char* key : {"content", "role", "slot", "size", "color", "opacity", "angle", "behind", "margin", "pages"}) {
        json::Json missing = good;
        missing.erase(key);
        EXPECT_NE(decodeError(missing), "decoded") << key;
    }
    EXPECT_EQ(decodeError(*json::parse("[]")), "Expected an object.");

    // Types are not converted, and the color must be a whole number that fits 32 unsigned bits:
    // 4294967296 is 2^32, one too many.
    const std::pair<const char*, json::Json> wrong[] = {
        {"role", "banner"},  {"slot", "center"},  {"size", "10"},    {"color", -1},
        {"color", 4294967296LL}, {"color", 1.5}, {"behind", 1},      {"pages", json::Json()},
    };
    for (const auto& [key, value] : wrong) {
        json::Json bad = good;
        bad[key] = value;
        EXPECT_NE(decodeError(bad), "decoded") << key;
    }
    json::Json missingField = good;
    missingField["content"] = {{"bates", {{"prefix", ""}, {"digits", 6}, {"start", 1}}}};
    // The message names the missing key and the path to it.
    EXPECT_EQ(decodeError(missingField), R"(No value associated with key "suffix" in "content.bates".)");
    json::Json badBytes = good;
    badBytes["content"] = {{"picture", {{"_0", "AQID BA=="}, {"scale", 1}}}};
    EXPECT_NE(decodeError(badBytes), "decoded");
}

TEST(PageMark, NonFiniteRealsHaveNoStoredForm) {
    // JSON has no infinity or NaN, so one such value, in the mark or inside its picture, leaves
    // the whole mark without a stored form.
    const double bad[] = {std::numeric_limits<double>::infinity(), std::nan("")};
    for (double value : bad) {
        PageMark mark = PageMark::makeWatermark("X");
        mark.angle = value;
        EXPECT_EQ(mark.toJson(), std::nullopt);
        PageMark picture(PageMark::Picture{{}, value}, Role::header, Slot::topLeft);
        EXPECT_EQ(picture.toJson(), std::nullopt);
    }
}

TEST(Base64, StandardPaddedAndStrict) {
    const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
        {{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"},
        {{0xfb, 0xff, 0xbf}, "+/+/"}, {{'f', 'o', 'o', 'b', 'a', 'r'}, "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::encode(bytes), text);
        EXPECT_EQ(Base64::decode(text), bytes) << text;
    }
    // Refused are missing or surplus padding, white space, the URL alphabet, and leftover bits
    // that are not zero: "Zg==" is "f", but the last letter of "Zh==" sets a bit that belongs to
    // no byte.
    for (const char* refused : {"Zg", "Zg=", "Zg===", "====", "Z===", "Zm=v", "Zm9v\n", "Zh==", "Zm9=", "-_8=", "Zm 9"}) {
        EXPECT_EQ(Base64::decode(refused), std::nullopt) << refused;
    }
}
