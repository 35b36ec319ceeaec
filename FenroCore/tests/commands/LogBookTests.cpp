/*
 * Exercises a bounded buffer of timed log lines, from appending through to the text shown to a
 * user. Appending merges a line with the newest one when their texts match, and otherwise grows
 * the buffer until its capacity pushes out the oldest. Rendering turns the stored times into clock
 * text with an offset that the caller supplies. Fixed times and offsets are passed in, so the
 * expected strings don't depend on the machine's clock or zone.
 */
#include "fenro/commands/LogBook.h"

#include <gtest/gtest.h>

using fenro::LogBook;
using namespace std::chrono;

namespace {
LogBook::Time at(long long secondsSinceEpoch) { return LogBook::Time{seconds{secondsSinceEpoch}}; }
std::vector<std::string> texts(const LogBook& b) {
    std::vector<std::string> out;
    for (const auto& l : b.lines()) out.push_back(l.text);
    return out;
}
} // namespace

// A log line's count takes the noun as many takes it.
TEST(LogBook, ACountInALogLineAgreesWithItsNoun) {
    struct Case {
        std::size_t count;
        const char* want;
    };
    // 11 ends in the digit 1 but still takes the plural, so the rule must look at the whole count.
    for (const Case& c : {Case{0, "0 windows"}, Case{1, "1 window"}, Case{2, "2 windows"}, Case{11, "11 windows"}})
        EXPECT_EQ(LogBook::counted(c.count, "window"), c.want);
}

TEST(LogBook, ARepeatedLineReplacesTheLastOneWithTheNewTime) {
    LogBook book(500);
    book.append("a", at(1));
    book.append("b", at(2));
    book.append("b", at(3));
    ASSERT_EQ(texts(book), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(book.lines().back().time, at(3));
    // "a" is already in the book but is not the newest line, so it is added again: repeats are
    // merged with the last line alone.
    book.append("a", at(4));
    EXPECT_EQ(texts(book), (std::vector<std::string>{"a", "b", "a"}));
}

TEST(LogBook, KeepsTheNewestLinesUpToItsCapacity) {
    LogBook book(500);
    for (int i = 0; i < 501; ++i) book.append("line " + std::to_string(i), at(i));
    ASSERT_EQ(book.lines().size(), 500u);
    EXPECT_EQ(book.lines().front().text, "line 1");
    EXPECT_EQ(book.lines().back().text, "line 500");

    LogBook none(0);
    none.append("x", at(0));
    EXPECT_TRUE(none.lines().empty());
}

TEST(LogBook, TextShowsLocalClockTimesOldestFirst) {
    LogBook book(10);
    EXPECT_EQ(book.text(), "");
    // 09:05:03 and 21:00:00 at UTC+2.
    const long long day = 20000LL * 86400;
    // The stored time is 07:05:03 UTC, and two hours more give 09:05:03. The whole days drop out
    // of the clock text.
    book.append("first", at(day + 7 * 3600 + 5 * 60 + 3));
    book.append("second", at(day + 19 * 3600));
    EXPECT_EQ(book.text(hours{2}), "09:05:03 first\n21:00:00 second");
    // A zone whose offset changes between the two lines (a daylight-saving switch).
    EXPECT_EQ(book.text([&](LogBook::Time t) { return t < at(day + 12 * 3600) ? hours{2} : hours{1}; }),
              "09:05:03 first\n20:00:00 second");
}

TEST(LogBook, ClockTextWrapsAroundMidnightAndBeforeTheEpoch) {
    struct Case { long long t; long long offset; const char* text; };
    // Sums below zero must wrap upwards: 3600 - 7200 = -3600, which is 82800 seconds into the day,
    // or 23:00:00. C++'s % alone would leave it negative.
    for (const Case c : {Case{0, 0, "00:00:00"}, {86399, 0, "23:59:59"}, {3600, -7200, "23:00:00"},
                         {-1, 0, "23:59:59"}, {23 * 3600, 3600, "00:00:00"}}) {
        EXPECT_EQ(LogBook::clockText(at(c.t), seconds{c.offset}), c.text) << c.t << " " << c.offset;
    }
}
