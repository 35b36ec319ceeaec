/*
 * Exercises the joining of positioned text lines into paragraphs. Blank lines are skipped, the
 * others are trimmed, and a line joins the one before it when space, indent and size allow;
 * hyphens are settled at the join. Headings are then told apart by comparing sizes with the median
 * of the lines. Most tests vary one of these inputs and keep the others well inside their limits,
 * so that a failure points to one rule.
 */
#include "wendrix/documents/Paragraphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using wendrix::Paragraph;
using wendrix::ParagraphSettings;
using wendrix::TextLine;
namespace Paragraphs = wendrix::Paragraphs;

namespace wendrix {
// GoogleTest finds this by argument-dependent lookup, so it must stand in the paragraph's own
// namespace.
void PrintTo(const Paragraph& p, std::ostream* os) {
    *os << "{\"" << p.text << "\", " << p.size << (p.heading ? ", heading}" : "}");
}
} // namespace wendrix

namespace {

// A line 10 high at `top`, starting at `left`.
TextLine line(std::string text, double top, double size = 10, double left = 72) {
    // The order is text, top, bottom, left, size. The height stays 10 whatever the size, so size
    // and spacing can be varied separately.
    return {std::move(text), top, top - 10, left, size};
}

std::vector<std::string> texts(const std::vector<Paragraph>& paragraphs) {
    std::vector<std::string> out;
    for (const Paragraph& p : paragraphs) out.push_back(p.text);
    return out;
}

// Comparisons with NaN are false, so a join has to be written as a condition that holds, not as a
// limit that is not exceeded.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

// The previous line spans 700 to 690 (h = 10): the allowed space is 0.45 × 10 + 0.5 = 5, the
// allowed indent 12 and the size allowance max(S × 0.15, 1).
TEST(Paragraphs, JoiningByPositionAndSize) {
    struct Case {
        const char* what;
        TextLine next;
        double firstSize;
        bool joins;
    };
    // The first line starts at 72. Space and indent may equal their limits, but the size
    // difference must stay below its own: 11.5 - 10 = 1.5 already breaks. Only an indent to the
    // right is limited, and a line higher up joins because its space is negative.
    const Case cases[] = {
        {"space 4", line("b", 686), 10, true},
        {"space 5, on the limit", line("b", 685), 10, true},
        {"space 6", line("b", 684), 10, false},
        {"indent 12", line("b", 686, 10, 84), 10, true},
        {"indent 12.5", line("b", 686, 10, 84.5), 10, false},
        {"30 further left", line("b", 686, 10, 42), 10, true},
        {"size 11.4", line("b", 686, 11.4), 10, true},
        {"size 11.5", line("b", 686, 11.5), 10, false},
        {"size 4.9 after 4: the allowance stays 1", line("b", 686, 4.9), 4, true},
        {"a line above the last one", line("b", 720), 10, true},
        {"top not a number", line("b", notANumber), 10, false},
        {"left not a number", line("b", 686, 10, notANumber), 10, false},
        {"size not a number", line("b", 686, notANumber), 10, false},
        {"infinitely far below", line("b", -std::numeric_limits<double>::infinity()), 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = Paragraphs::build({line("a", 700, c.firstSize), c.next}, {});
        if (c.joins) {
            ASSERT_EQ(result.size(), 1u);
            EXPECT_EQ(result[0].text, "a b");
            // The joined paragraph takes the first line's size, not the second's or an average.
            EXPECT_EQ(result[0].size, c.firstSize);
        } else {
            EXPECT_EQ(texts(result), (std::vector<std::string>{"a", "b"}));
        }
    }
}

TEST(Paragraphs, AGapSettingOfTwoAllowsAWholeLineOfSpace) {
    // The setting counts in line heights from top to top, so the allowed space is (2 - 1) × 10 +
    // 0.5 = 10.5; the line at 679 leaves 11.
    const ParagraphSettings wide{2, true, false};
    EXPECT_EQ(Paragraphs::build({line("a", 700), line("b", 679.5)}, wide).size(), 1u);  // 10.5
    EXPECT_EQ(Paragraphs::build({line("a", 700), line("b", 679)}, wide).size(), 2u);
    const ParagraphSettings unknown{notANumber, true, false};
    // Even with no space between the lines, a gap that is not a number joins nothing.
    EXPECT_EQ(Paragraphs::build({line("a", 700), line("b", 690)}, unknown).size(), 2u);
}

TEST(Paragraphs, ThinLinesCountAsOnePointHigh) {
    // h = max(0, 1): allowed space 0.45 + 0.5, allowed indent 1.2.
    const TextLine flat{"a", 700, 700, 72, 10};
    // A space of 0.75 is within 0.95, while 1 in the next check is not. The indents 1 and 1.25
    // likewise lie on either side of 1.2.
    EXPECT_EQ(Paragraphs::build({flat, line("b", 699.25)}, {}).size(), 1u);
    EXPECT_EQ(Paragraphs::build({flat, line("b", 699)}, {}).size(), 2u);
    EXPECT_EQ(Paragraphs::build({flat, line("b", 700, 10, 73)}, {}).size(), 1u);
    EXPECT_EQ(Paragraphs::build({flat, line("b", 700, 10, 73.25)}, {}).size(), 2u);
}

TEST(Paragraphs, HyphenatedWords) {
    struct Case {
        const char* first;
        const char* second;
        bool joinHyphens;
        const char* joined;
    };
    // The hyphen goes only if joining is on and the next line starts with a lower-case letter;
    // otherwise it stays and a space follows. Both tests look at whole characters, combining marks
    // included, and not at single bytes or code points.
    const Case cases[] = {
        {"infor-", "mation", true, "information"},
        {"infor-", "Mation", true, "infor- Mation"},
        {"infor-", "2020", true, "infor- 2020"},
        {"infor-", "(mation", true, "infor- (mation"},
        {"infor-", "mation", false, "infor- mation"},
        {"infor-  ", "  mation", true, "information"},  // trimmed before joining
        {"Stra-", "ße", true, "Straße"},
        {"Ma-", "ñana", true, "Mañana"},
        {"ma-", "n\xCC\x83" "ana", true, "man\xCC\x83" "ana"},    // n with a combining tilde is lower case
        {"ma-", "N\xCC\x83" "ana", true, "ma- N\xCC\x83" "ana"},  // and N with one is not
        {"\xCE\xB4\xCE\xB9\xCE\xB1-", "\xCF\x83\xCE\xB7", true, "\xCE\xB4\xCE\xB9\xCE\xB1\xCF\x83\xCE\xB7"},  // Greek
        {"a-\xCC\x81", "b", true, "a-\xCC\x81 b"},  // the last character is a hyphen with an accent
        {"\xD8\x80-", "b", true, "\xD8\x80- b"},    // a prepended sign makes one character with the hyphen
        {"x \xE2\x80\x93", "b", true, "x \xE2\x80\x93 b"},  // an en dash is no hyphen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        // The space of 2 and the equal sizes let each pair join, so only the text at the seam can
        // differ.
        const auto result = Paragraphs::build({line(c.first, 700), line(c.second, 688)}, {1.45, c.joinHyphens, false});
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0].text, c.joined);
    }
}

TEST(Paragraphs, AParagraphKeepsItsFirstLinesSize) {
    // 10, then 11 joins (|10 - 11| < 1.5); 11.9 is compared with 10, not 11, and breaks.
    const auto result = Paragraphs::build({line("a", 700, 10), line("b", 688, 11), line("c", 676, 11.9)}, {});
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0], (Paragraph{"a b", 10, false}));
    EXPECT_EQ(result[1].text, "c");
    // The line that breaks away starts a paragraph with its own size.
    EXPECT_EQ(result[1].size, 11.9);
}

TEST(Paragraphs, KeepingLines) {
    // Each line that is not blank becomes a paragraph of its own, still trimmed. "two-" keeps its
    // hyphen although joining is on, since no lines are joined.
    const ParagraphSettings keep{1.45, true, true};
    const auto result = Paragraphs::build({line("  one ", 700, 10), line("\t", 688), line("two-", 688, 12), line("three", 676, 12)}, keep);
    EXPECT_EQ(result, (std::vector<Paragraph>{{"one", 10, false}, {"two-", 12, false}, {"three", 12, false}}));
}

TEST(Paragraphs, Headings) {
    struct Case {
        std::vector<double> sizes;
        std::vector<bool> headings;
    };
    // With a median of 10, size 13 is a heading and 12.9 is not. The median is the value at half
    // the count after sorting: 10, 10, 10, 14, NaN gives index 2, which is 10.
    const Case cases[] = {
        {{10, 10, 10, 14}, {false, false, false, true}},
        {{10, 10, 10, 13}, {false, false, false, true}},
        {{10, 10, 10, 12.9}, {false, false, false, false}},
        {{10, 20}, {false, false}},  // median: the upper middle value 20
        {{20, 10, 10}, {true, false, false}},
        {{10, notANumber, 10, 10, 14}, {false, false, false, false, true}},  // a size that is not a number sorts last
        {{notANumber, notANumber, 10}, {false, false, false}},           // a median that is not a number: no headings
    };
    for (const Case& c : cases) {
        std::vector<TextLine> lines;
        for (double size : c.sizes) lines.push_back(line("x", 700, size));
        // Keeping lines makes one paragraph per input line, so results and sizes share an index
        // even though the lines lie at the same height.
        const auto result = Paragraphs::build(lines, {1.45, true, true});
        ASSERT_EQ(result.size(), c.sizes.size());
        for (std::size_t i = 0; i < result.size(); ++i) {
            EXPECT_EQ(result[i].heading, c.headings[i]) << "size " << c.sizes[i] << " among " << testing::PrintToString(c.sizes);
        }
    }
}

TEST(Paragraphs, BlankLinesNeitherBreakNorCount) {
    // Blank lines in between: the paragraph still joins, and the median of 10, 10, 14 stays 10.
    const std::string blanks[] = {"", " ", "\t \t", "\xC2\xA0", "\xE3\x80\x80", "\xE2\x80\x89"};
    std::vector<TextLine> lines{line("a", 700)};
    // Size 40 would show if blanks counted: they would break the paragraph and, being six of nine
    // lines, raise the median to 40, leaving no heading.
    for (const std::string& b : blanks) lines.push_back(line(b, 690, 40));
    lines.push_back(line("b", 688));
    lines.push_back(line("Title", 600, 14));
    // The median is taken over lines, not paragraphs: the two paragraph sizes 10 and 14 alone
    // would give 14, and "Title" would be no heading.
    EXPECT_EQ(Paragraphs::build(lines, {}), (std::vector<Paragraph>{{"a b", 10, false}, {"Title", 14, true}}));

    std::vector<TextLine> onlyBlank;
    for (const std::string& b : blanks) onlyBlank.push_back(line(b, 700));
    // Input with nothing but blanks gives no paragraphs at all, not empty ones.
    EXPECT_TRUE(Paragraphs::build(onlyBlank, {}).empty());
    EXPECT_TRUE(Paragraphs::build({}, {}).empty());
}

TEST(Paragraphs, TrimmingTakesTabsAndSpacesButNotLineBreaks) {
    // The tab, space and em space at the ends go, the double space inside stays. Line breaks are
    // kept even at the edges, next to the joining space.
    const auto result = Paragraphs::build({line(" \tone  two\xE2\x80\x83", 700), line("three\n", 688), line("\r\nfour", 676)}, {});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].text, "one  two three\n \r\nfour");
}

TEST(Paragraphs, BrokenTextIsKeptAsItIs) {
    const std::string broken = "\xFF" "ab\xC3";
    // Bytes that are not valid UTF-8 pass through unchanged, and the lines still join with a
    // space.
    const auto result = Paragraphs::build({line(broken, 700), line("-\xE0\x80", 688)}, {});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].text, broken + " -\xE0\x80");

    // Trimming stops at a broken byte at either end, and steps over a whole space before it.
    const auto trimmed = Paragraphs::build({line("\xE3\x80\x80\x80 a\xC3\xE2\x80\x83 ", 700)}, {});
    ASSERT_EQ(trimmed.size(), 1u);
    EXPECT_EQ(trimmed[0].text, "\x80 a\xC3");
}

TEST(ParagraphSettings, DefaultsAndStoredForm) {
    const ParagraphSettings defaults;
    EXPECT_EQ(defaults.gap, 1.45);
    EXPECT_TRUE(defaults.joinHyphens);
    EXPECT_FALSE(defaults.keepLines);

    const ParagraphSettings s{2.5, false, true};
    // Fixes key order and number format of the stored text.
    EXPECT_EQ(wendrix::json::encode(s.toJson()), R"({"gap":2.5,"joinHyphens":false,"keepLines":true})");
    EXPECT_EQ(ParagraphSettings::fromJson(s.toJson()), s);

    // All three keys are required, and types are strict: 1 is not accepted for true, nor a quoted
    // number for the gap.
    const char* refused[] = {
        R"({"gap":1.45,"joinHyphens":true})",
        R"({"joinHyphens":true,"keepLines":false})",
        R"({"gap":"1.45","joinHyphens":true,"keepLines":false})",
        R"({"gap":1.45,"joinHyphens":1,"keepLines":false})",
        R"({"gap":1.45,"joinHyphens":true,"keepLines":null})",
        R"([1.45,true,false])",
    };
    for (const char* text : refused) {
        EXPECT_EQ(ParagraphSettings::fromJson(*wendrix::json::parse(text)), std::nullopt) << text;
    }
    // A whole number is accepted for the gap, and an unknown key is ignored.
    EXPECT_EQ(ParagraphSettings::fromJson(*wendrix::json::parse(R"({"gap":2,"joinHyphens":true,"keepLines":false,"x":1})")),
              (ParagraphSettings{2, true, false}));
}
