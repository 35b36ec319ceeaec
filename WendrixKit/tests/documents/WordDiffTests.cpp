#include "wendrix/documents/WordDiff.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace WordDiff = wendrix::WordDiff;
using Change = WordDiff::Change;
using Kind = Change::Kind;
using Words = std::vector<std::string>;

namespace wendrix::WordDiff {
void PrintTo(const Change& c, std::ostream* os) {
    *os << Change::name(c.kind) << " " << c.oldRange.first << ".." << c.oldRange.end << "/" << c.newRange.first << ".."
        << c.newRange.end;
}
} // namespace wendrix::WordDiff

namespace {

Change change(std::size_t o0, std::size_t o1, std::size_t n0, std::size_t n1, Kind kind) {
    return {{o0, o1}, {n0, n1}, kind};
}

// "w0", "w1", …: `count` distinct words, the n-th with `prefix`.
Words numbered(std::size_t count, const std::string& prefix = "w") {
    Words out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

} // namespace

TEST(WordDiff, Words) {
    struct Case {
        const char* text;
        Words words;
    };
    const Case cases[] = {
        {"", {}},
        {" \t\r\n \xC2\xA0\xE2\x80\xA8\xE3\x80\x80", {}},
        {"one", {"one"}},
        {"  the quick\tbrown\nfox\r\njumps\xC2\xA0over\xE2\x80\xA9the\xE2\x80\x83lazy\xC2\x85" "dog  ", {"the", "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog"}},
        {"Hello, world! (see p. 3)", {"Hello,", "world!", "(see", "p.", "3)"}},
        // A space with a combining mark is one white-space character; a letter with one is a letter.
        {"a \xCC\x81" "b e\xCC\x81", {"a", "b", "e\xCC\x81"}},
        // Joiners and zero-width spaces are not white space.
        {"a\xE2\x80\x8B" "b c\xE2\x80\x8D" "d", {"a\xE2\x80\x8B" "b", "c\xE2\x80\x8D" "d"}},
        // Broken bytes stay in their word.
        {"ab\xFF" "c d\xC3", {"ab\xFF" "c", "d\xC3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WordDiff::words(c.text), c.words) << testing::PrintToString(std::string(c.text));
}

TEST(WordDiff, Changes) {
    struct Case {
        const char* what;
        Words oldWords, newWords;
        std::vector<Change> changes;
    };
    const Case cases[] = {
        {"both empty", {}, {}, {}},
        {"all added", {}, {"a", "b"}, {change(0, 0, 0, 2, Kind::added)}},
        {"all removed", {"a", "b"}, {}, {change(0, 2, 0, 0, Kind::removed)}},
        {"equal", {"a", "b", "c"}, {"a", "b", "c"}, {}},
        {"swapped", {"a", "b"}, {"b", "a"}, {change(0, 0, 0, 1, Kind::added), change(1, 2, 2, 2, Kind::removed)}},
        {"inserted", {"a", "b", "c"}, {"a", "x", "b", "c", "d"},
         {change(1, 1, 1, 2, Kind::added), change(3, 3, 4, 5, Kind::added)}},
        {"replaced", WordDiff::words("the quick brown fox"), WordDiff::words("the slow brown dog"),
         {change(1, 2, 1, 2, Kind::changed), change(3, 4, 3, 4, Kind::changed)}},
        {"removed in the middle", {"a", "b", "c", "d"}, {"a", "d"}, {change(1, 3, 1, 1, Kind::removed)}},
        {"nothing shared", {"a", "b"}, {"c"}, {change(0, 2, 0, 1, Kind::changed)}},
        {"a removal next to an addition is one change", {"a", "b", "c"}, {"a", "x", "y", "c"},
         {change(1, 2, 1, 3, Kind::changed)}},
        {"canonically equivalent", {"caf\xC3\xA9", "x"}, {"cafe\xCC\x81", "x"}, {}},
        {"case matters", {"Word"}, {"word"}, {change(0, 1, 0, 1, Kind::changed)}},
        {"accents matter", {"cafe"}, {"caf\xC3\xA9"}, {change(0, 1, 0, 1, Kind::changed)}},
        {"compatibility forms differ", {"\xEF\xAC\x81"}, {"fi"}, {change(0, 1, 0, 1, Kind::changed)}},
        {"repeated words", {"a", "a", "b"}, {"a", "b", "a"}, {change(1, 1, 1, 2, Kind::added), change(2, 3, 3, 3, Kind::removed)}},
    };
    for (const Case& c : cases) EXPECT_EQ(WordDiff::changes(c.oldWords, c.newWords), c.changes) << c.what;
}

// Between two matched words the changes are the only differences: applying them to the old list
// gives the new one, and no two changes touch.
TEST(WordDiff, ChangesRebuildTheNewList) {
    const Words oldWords = WordDiff::words("a b c d e f g h a b c d e f g h one two three");
    const Words newWords = WordDiff::words("x a c d d e g h h b c y e f g one three four");
    const auto changes = WordDiff::changes(oldWords, newWords);
    Words rebuilt;
    std::size_t o = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& c = changes[i];
        ASSERT_EQ(c.oldRange.first - o, c.newRange.first - rebuilt.size());  // matched words in between
        if (i > 0) {
            EXPECT_GT(c.oldRange.first, changes[i - 1].oldRange.end);
            EXPECT_GT(c.newRange.first, changes[i - 1].newRange.end);
        }
        rebuilt.insert(rebuilt.end(), oldWords.begin() + static_cast<std::ptrdiff_t>(o), oldWords.begin() + static_cast<std::ptrdiff_t>(c.oldRange.first));
        rebuilt.insert(rebuilt.end(), newWords.begin() + static_cast<std::ptrdiff_t>(c.newRange.first), newWords.begin() + static_cast<std::ptrdiff_t>(c.newRange.end));
        o = c.oldRange.end;
        EXPECT_EQ(c.kind, c.oldRange.isEmpty() ? Kind::added : c.newRange.isEmpty() ? Kind::removed : Kind::changed);
    }
    rebuilt.insert(rebuilt.end(), oldWords.begin() + static_cast<std::ptrdiff_t>(o), oldWords.end());
    EXPECT_EQ(rebuilt, newWords);
}

TEST(WordDiff, SizeLimit) {
    // 2,000 × 2,000 pairs is on the limit and goes through the table: one changed word.
    Words oldWords = numbered(2000), newWords = numbered(2000);
    newWords[1000] = "other";
    EXPECT_EQ(WordDiff::changes(oldWords, newWords), (std::vector<Change>{change(1000, 1001, 1000, 1001, Kind::changed)}));

    // 2,001 × 2,000 lists that differ are one change over everything, even when most words match.
    EXPECT_EQ(WordDiff::changes(numbered(2001), numbered(2000)), (std::vector<Change>{change(0, 2001, 0, 2000, Kind::changed)}));

    // Equal lists above the limit, also when equal only canonically.
    Words same = numbered(2001, "e\xCC\x81");
    Words composed = numbered(2001, "\xC3\xA9");
    EXPECT_TRUE(WordDiff::changes(same, composed).empty());
}

TEST(WordDiff, KindNames) {
    for (Kind kind : {Kind::added, Kind::removed, Kind::changed}) EXPECT_EQ(Change::kindNamed(Change::name(kind)), kind);
    EXPECT_EQ(Change::name(Kind::removed), "removed");
    EXPECT_EQ(Change::kindNamed("Added"), std::nullopt);
    EXPECT_EQ(Change::kindNamed(""), std::nullopt);
}

// Each thread has its own break iterator: splitting on several threads at once gives every
// thread its own text's words.
TEST(WordDiff, WordsOnSeveralThreads) {
    const std::string texts[] = {"alpha beta\tgamma", "e\xCC\x81t\xC3\xA9 \xC3\xA0 Paris", "one\r\ntwo\xC2\xA0three four", "x"};
    std::vector<Words> expected;
    for (const std::string& t : texts) expected.push_back(WordDiff::words(t));
    std::vector<int> wrong(std::size(texts), 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        threads.emplace_back([&, i] {
            for (int n = 0; n < 300; ++n) wrong[i] += WordDiff::words(texts[i]) != expected[i];
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong, std::vector<int>(std::size(texts), 0));
    EXPECT_EQ(expected[1], (Words{"e\xCC\x81t\xC3\xA9", "\xC3\xA0", "Paris"}));
}
