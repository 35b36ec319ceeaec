/*
 * Pins down how a redaction plan gathers marks, each a page with a rectangle, and terms, and how
 * the terms are used to judge text. Folding is the common ground: the expectations for adding a
 * term and for finding one in a text follow the case, accent and width rules that the fold table
 * spells out. Marks and terms are separate lists that clear drops together. The plans live in
 * memory inside their own tests, so no test relies on another.
 */
#include "wendrix/documents/RedactionPlan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

using wendrix::RedactionPlan;
using wendrix::Rect;
using Terms = std::vector<std::string>;
using Pages = std::vector<std::int64_t>;
using Boxes = std::vector<Rect>;

namespace {
constexpr double infinity = std::numeric_limits<double>::infinity();
// Ordered comparisons with NaN are false, so a check that turns away sizes below one would let NaN
// through; the size has to be shown to be large enough instead.
constexpr double nanCoordinate = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(RedactionPlan, AddingMarks) {
    struct Case {
        const char* what;
        Rect box;
        bool added;
    };
    // The limit is one point on both sides, taken without the sign: -3 counts as 3 and passes,
    // -0.9 counts as 0.9 and does not. Infinity is refused in the origin but accepted as a width.
    const Case cases[] = {
        {"half a point wide", {10, 10, 0.5, 20}, false},
        {"half a point high", {10, 10, 20, 0.5}, false},
        {"one by one", {10, 10, 1, 1}, true},
        {"negative width, counted by its size", {10, 10, -3, 2}, true},
        {"negative width under one", {10, 10, -0.9, 2}, false},
        {"width not a number", {10, 10, nanCoordinate, 2}, false},
        {"the null rectangle", {infinity, infinity, 0, 0}, false},
        {"an origin that is not finite", {nanCoordinate, 0, 5, 5}, false},
        {"an infinite width", {0, 0, infinity, 5}, true},
    };
    for (const Case& c : cases) {
        // A new plan for each row, so a mark from an earlier row cannot satisfy a later one.
        RedactionPlan plan;
        plan.addMark(2, c.box);
        if (c.added) {
            // ASSERT rather than EXPECT, because marks[0] below would read past the end of an
            // empty list.
            ASSERT_EQ(plan.marks.size(), 1u) << c.what;
            EXPECT_EQ(plan.marks[0].page, 2) << c.what;
            EXPECT_EQ(plan.marks[0].box, c.box) << c.what;  // unchanged
        } else {
            EXPECT_TRUE(plan.isEmpty()) << c.what;
        }
    }
}

TEST(RedactionPlan, PagesAndBoxes) {
    RedactionPlan plan;
    plan.addMark(3, {0, 0, 10, 10});
    plan.addMark(1, {1, 1, 10, 10});
    plan.addMark(3, {2, 2, 10, 10});
    plan.addMark(-4, {3, 3, 10, 10});
    // Pages come back ascending and without repeats, whatever the order of adding; a negative page
    // number is kept like the others.
    EXPECT_EQ(plan.markedPages(), (Pages{-4, 1, 3}));
    EXPECT_EQ(plan.boxes(3), (Boxes{{0, 0, 10, 10}, {2, 2, 10, 10}}));
    EXPECT_TRUE(plan.boxes(2).empty());

    // Four marks have the indices 0 to 3, so 4 is the first one past the end. The extreme values
    // would show an index being narrowed or wrapped into range.
    const RedactionPlan before = plan;
    for (std::int64_t index : {std::int64_t{-1}, std::int64_t{4}, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        plan.removeMark(index);
        EXPECT_EQ(plan, before) << index;
    }
    // The index counts through all marks in the order they were added, not within a page. Page 3
    // stays listed because its second box is left.
    plan.removeMark(0);
    EXPECT_EQ(plan.markedPages(), (Pages{-4, 1, 3}));
    EXPECT_EQ(plan.boxes(3), (Boxes{{2, 2, 10, 10}}));
    // Later marks move up after a removal: the one on page -4 went from index 3 to 2, and its page
    // vanishes with it.
    plan.removeMark(2);
    EXPECT_EQ(plan.markedPages(), (Pages{1, 3}));
}

TEST(RedactionPlan, Folding) {
    struct Case {
        const char* text;
        const char* folded;
    };
    // A hex escape takes in every hex digit that follows, so a literal is split where the next
    // letter is one, as before the e of "Stra\xC3\x9F" "e".
    const Case cases[] = {
        {"Smith", "smith"},
        {"SM\xC3\x8DTH", "smith"},                                         // SMÍTH
        {"\xEF\xBD\x93\xEF\xBD\x8D\xEF\xBD\x89\xEF\xBD\x94\xEF\xBD\x88", "smith"},  // full-width ｓｍｉｔｈ
        {"\xEF\xBC\xB3\xEF\xBC\xAD\xEF\xBC\xA9\xEF\xBC\xB4\xEF\xBC\xA8", "smith"},  // full-width ＳＭＩＴＨ
        {"Ame\xCC\x81lie", "amelie"},                                      // a combining accent on ASCII
        {"Stra\xC3\x9F" "e", "strasse"},                                    // full case folding
        {"\xC3\x85ngstr\xC3\xB6m", "angstrom"},
        {"\xE2\x84\xAA" "elvin", "kelvin"},                                // the Kelvin sign
        {"\xEF\xBD\xB6", "\xE3\x82\xAB"},                                  // half-width katakana ka
        {"\xE3\x82\xAC", "\xE3\x82\xAB"},                                  // ga loses its voicing mark
        {"\xEF\xAC\x81", "fi"},                                              // case folding splits the fi ligature
        {"x\xC2\xB2", "x\xC2\xB2"},                                          // a superscript is no width form
        {"\xE2\x91\xA0", "\xE2\x91\xA0"},                                  // nor a circled digit
        {"\xCE\x8C\xCE\xB4\xCF\x85\xCF\x83\xCF\x83\xCE\x95\xCE\x91\xCE\xA3", "\xCE\xBF\xCE\xB4\xCF\x85\xCF\x83\xCF\x83\xCE\xB5\xCE\xB1\xCF\x83"},
        {"a\xFF" "B", "a\xEF\xBF\xBD" "b"},                                // a broken byte reads as U+FFFD
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RedactionPlan::fold(c.text), c.folded) << testing::PrintToString(std::string(c.text));
}

TEST(RedactionPlan, AddingAndRemovingTerms) {
    RedactionPlan plan;
    plan.addTerm("  smith ");
    EXPECT_EQ(plan.terms, Terms{"smith"});
    // Sameness is judged on the trimmed, folded text, while the list keeps the spelling that came
    // first.
    for (const char* same : {"SMITH", "sm\xC3\xADth", "\xEF\xBD\x93\xEF\xBD\x8D\xEF\xBD\x89\xEF\xBD\x94\xEF\xBD\x88", "smith", " Smith\n"}) {
        plan.addTerm(same);
        EXPECT_EQ(plan.terms, Terms{"smith"}) << same;
    }
    // The last entry holds no ASCII character, so a trim that knows only ASCII blanks would store
    // it as a term.
    for (const char* blank : {"", "   ", " \n\r\n ", "\t", "\xC2\xA0\xE2\x80\xA8\xC2\x85\xE3\x80\x80"}) {
        plan.addTerm(blank);
        EXPECT_EQ(plan.terms, Terms{"smith"}) << testing::PrintToString(std::string(blank));
    }

    // Every white-space character is trimmed, the tab too.
    RedactionPlan tabbed;
    tabbed.addTerm("\t smith\n");
    tabbed.addTerm("\xE2\x80\x83" "Jones\t\xC2\xA0");
    tabbed.addTerm("John  Doe");
    // Inner spaces survive, capitals are not folded in the stored text, and the order of adding is
    // kept.
    EXPECT_EQ(tabbed.terms, (Terms{"smith", "Jones", "John  Doe"}));

    plan.addTerm("Jones");
    plan.addTerm("Doe");
    plan.removeTerm("Smith");  // exact text only
    EXPECT_EQ(plan.terms, (Terms{"smith", "Jones", "Doe"}));
    plan.removeTerm(" smith");
    EXPECT_EQ(plan.terms, (Terms{"smith", "Jones", "Doe"}));
    plan.terms.push_back("Jones");  // a caller may break the rules; removing takes every copy
    plan.removeTerm("Jones");
    EXPECT_EQ(plan.terms, (Terms{"smith", "Doe"}));

    plan.addMark(1, {0, 0, 5, 5});
    plan.clear();
    EXPECT_TRUE(plan.isEmpty());
    EXPECT_EQ(plan, RedactionPlan());
}

TEST(RedactionPlan, Mentions) {
    RedactionPlan plan;
    for (const char* text : {"", "Blacksmith Ltd", "anything"}) {
        EXPECT_FALSE(plan.mentionsTerm(text));
        EXPECT_TRUE(plan.isClean(text));
    }

    // Text and term are both folded and the term may sit inside a word: "Blacksmith Ltd" becomes
    // "blacksmith ltd", which contains "smith". White space in the text is not skipped, so "sm
    // ith" does not match.
    plan.addTerm("smith");
    plan.addTerm("\xC3\x89lodie");  // Élodie
    struct Case {
        const char* text;
        bool mentions;
    };
    const Case cases[] = {
        {"Blacksmith Ltd", true},
        {"BLACKSMITH", true},
        {"black\xEF\xBD\x93\xEF\xBD\x8D\xEF\xBD\x89\xEF\xBD\x94\xEF\xBD\x88", true},
        {"sm\xC3\xAD" "th", true},
        {"Dear ELODIE,", true},
        {"Dear Elo\xCC\x88" "die,", true},
        {"sm ith", false},
        {"smit", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plan.mentionsTerm(c.text), c.mentions) << c.text;
        EXPECT_EQ(plan.isClean(c.text), !c.mentions) << c.text;
    }

    // A term of nothing but a mark folds to nothing and is found nowhere.
    RedactionPlan marksOnly;
    // Blankness is judged before folding, so the term is stored. An empty string is contained in
    // every text, which means a bare substring search would report a match here.
    marksOnly.addTerm("\xCC\x81");
    EXPECT_EQ(marksOnly.terms.size(), 1u);
    EXPECT_FALSE(marksOnly.mentionsTerm("caf\xC3\xA9"));
}

TEST(RedactionPlan, Scrubbing) {
    RedactionPlan plan;
    const std::map<std::string, std::string> entries{
        {"Author", "John Smith"}, {"Smith", "kept: the key is not examined"}, {"Title", "Report"}, {"Creator", "SMITHS Inc"}};
    EXPECT_EQ(plan.scrubbed(entries), entries);
    plan.addTerm("smith");
    // An entry whose value mentions a term goes as a whole, key included, instead of staying with
    // an empty value.
    EXPECT_EQ(plan.scrubbed(entries), (std::map<std::string, std::string>{{"Smith", "kept: the key is not examined"}, {"Title", "Report"}}));
}
