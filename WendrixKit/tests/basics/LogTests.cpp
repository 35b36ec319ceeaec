#include "wendrix/basics/Log.h"

#include <gtest/gtest.h>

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
