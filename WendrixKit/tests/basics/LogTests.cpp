#include "wendrix/basics/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include <string>
#include <vector>

using wendrix::Log;

TEST(Log, EscapedTextKeepsToOneSafeLine) {
    struct Case { std::string in; std::string out; };
    for (const Case& c : std::vector<Case>{
             {"plain text, é and 漢字", "plain text, é and 漢字"},
             {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
             {"back\\slash", "back\\\\slash"},
             {std::string("nul\0", 4) + "\x1b[31m\x7f", "nul\\u0000\\u001b[31m\\u007f"},
             // C1 controls, line and paragraph separators and the bidirectional controls.
             {"\xC2\x85\xC2\x9B|\xE2\x80\xA8\xE2\x80\xA9|\xE2\x80\xAE\xE2\x81\xA6\xE2\x80\x8F\xD8\x9C",
              "\\u0085\\u009b|\\u2028\\u2029|\\u202e\\u2066\\u200f\\u061c"},
             // Bytes that are not UTF-8: stray, cut short, overlong, a surrogate.
             {"\x80\xff|\xC3|\xC0\xAF|\xED\xA0\x80", "\\x80\\xff|\\xc3|\\xc0\\xaf|\\xed\\xa0\\x80"},
             // Cut after 64 characters, not bytes.
             {std::string(64, 'a'), std::string(64, 'a')},
             {std::string(65, 'a'), std::string(64, 'a') + "\xE2\x80\xA6"},
         }) {
        EXPECT_EQ(Log::escaped(c.in), c.out) << c.in;
    }
    std::string letters;
    for (int i = 0; i < 64; ++i) letters += "\xC3\xA9";
    EXPECT_EQ(Log::escaped(letters), letters);
    EXPECT_EQ(Log::escaped(letters + "x"), letters + "\xE2\x80\xA6");
}

TEST(Log, EveryByteComesOutAsPrintableAsciiOrWholeCharacters) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::string out;
    for (std::size_t i = 0; i < all.size(); i += 32) out += Log::escaped(all.substr(i, 32));
    for (const char c : out) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 && u < 0x7f) << "raw byte " << static_cast<int>(u) << " in " << out;
    }
}

TEST(Log, KeepsTheNewestEntriesInMemoryWhateverTheSink) {
    // A sink in place keeps nothing off the record.
    const auto previous = Log::setSink([](std::string_view, std::string_view, std::string_view) {});
    const auto before = std::chrono::system_clock::now();
    for (std::size_t i = 0; i < Log::recentLimit + 5; ++i) Log::write("log.test.kept", "cat", std::to_string(i));
    Log::setSink(previous);

    const auto entries = Log::recent();
    ASSERT_EQ(entries.size(), Log::recentLimit);
    // The five oldest fell out; the rest are in the order they were written.
    EXPECT_EQ(entries.front().line, "5");
    EXPECT_EQ(entries.back().line, std::to_string(Log::recentLimit + 4));
    EXPECT_EQ(entries.back().subsystem, "log.test.kept");
    EXPECT_EQ(entries.back().category, "cat");
    EXPECT_GE(entries.back().time, before);
}

// A detail is kept for the log window and the report, and reaches the sink only while details
// are shown.
TEST(Log, DetailsAreKeptButWrittenOutOnlyWhileShown) {
    std::vector<std::string> written;
    const auto previous = Log::setSink([&written](std::string_view, std::string_view, std::string_view line) { written.emplace_back(line); });
    ASSERT_FALSE(Log::showsDebug()) << "details are off until set";
    Log::debug("log.test.details", "cat", "hidden detail");
    Log::write("log.test.details", "cat", "plain line");
    Log::setShowsDebug(true);
    Log::debug("log.test.details", "cat", "shown detail");
    Log::setShowsDebug(false);
    Log::setSink(previous);

    EXPECT_EQ(written, (std::vector<std::string>{"plain line", "shown detail"}));
    std::vector<std::pair<std::string, Log::Level>> kept;
    for (const auto& entry : Log::recent())
        if (entry.subsystem == "log.test.details") kept.emplace_back(entry.line, entry.level);
    EXPECT_EQ(kept, (std::vector<std::pair<std::string, Log::Level>>{
                        {"hidden detail", Log::Level::debug}, {"plain line", Log::Level::info}, {"shown detail", Log::Level::debug}}));
}

TEST(Log, EveryLineStartsWithItsLocalTimeToTheMillisecondThenTheProgramAndTheCategory) {
    struct Case { Log::Stamp stamp; std::string program, category, line, out; };
    for (const Case& c : std::vector<Case>{
             {{2026, 12, 15, 1, 2, 3, 456}, "fenro", "fenro", "placed the front window left half",
              "2026-12-15 01:02:03.456 fenro [fenro] placed the front window left half"},
             // Padded to fixed widths, so the lines of a day sort by their time.
             {{2027, 1, 2, 0, 0, 0, 7}, "fenro", "session", "the screen locked", "2027-01-02 00:00:00.007 fenro [session] the screen locked"},
             {{1999, 10, 31, 23, 59, 59, 999}, "fenro", "x11", "", "1999-10-31 23:59:59.999 fenro [x11] "},
             // The message is kept as it is, brackets and colons included.
             {{2026, 6, 1, 12, 30, 0, 0}, "fenro", "qt", "qt-warning: QColor::setAlphaF: invalid value",
              "2026-06-01 12:30:00.000 fenro [qt] qt-warning: QColor::setAlphaF: invalid value"},
         }) {
        EXPECT_EQ(Log::format(c.stamp, c.program, c.category, c.line), c.out);
    }
}

TEST(Log, StampsReadTheTimeInTheProcesssZoneToTheMillisecond) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 15;
    local.tm_hour = 1;
    local.tm_min = 2;
    local.tm_sec = 3;
    local.tm_isdst = -1;
    const auto time = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(456);
    const Log::Stamp s = Log::stamp(time);
    EXPECT_EQ(Log::format(s, "p", "c", "l"), "2026-12-15 01:02:03.456 p [c] l");
    // Just before a whole second, not rounded up into it.
    EXPECT_EQ(Log::stamp(time + std::chrono::microseconds(543'999)).millisecond, 999);
}
