#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Word-by-word comparison of two texts for the document tools: where two word lists differ, as
// ranges of word positions with a kind. Pure functions, callable from any thread.
namespace wendrix::WordDiff {

// One stretch where the lists differ, by word positions in the old and in the new list.
struct Change {
    // Positions first ..< end in a word list.
    struct Range {
        std::size_t first = 0;
        std::size_t end = 0;

        bool isEmpty() const { return end <= first; }
        friend bool operator==(const Range&, const Range&) = default;
    };

    // `added`: the old range is empty; `removed`: the new range is empty; `changed`: both hold
    // words.
    enum class Kind { added, removed, changed };

    Range oldRange;
    Range newRange;
    Kind kind = Kind::changed;

    friend bool operator==(const Change&, const Change&) = default;

    // "added", "removed", "changed"; a kind from its name, or nothing for any other text.
    static std::string_view name(Kind kind);
    static std::optional<Kind> kindNamed(std::string_view name);
};

// The words of `text`, in order: the text is cut at every user-perceived character whose first
// code point is white space (spaces, tabs, line and paragraph breaks, no-break spaces; a carriage
// return with its line feed is one character). Runs of white space make one cut and no word is
// empty; punctuation stays on its word.
std::vector<std::string> words(std::string_view text);

// The changes that turn `oldWords` into `newWords`, in ascending order of position: a longest
// common subsequence match in which words are the same when they are canonically equivalent
// (case and accents matter). Every stretch between two matched words is one change. When the
// lists hold more than `pairLimit` word pairs, equal lists give no change and others give one
// change over everything.
std::vector<Change> changes(const std::vector<std::string>& oldWords, const std::vector<std::string>& newWords);

inline constexpr std::size_t pairLimit = 4'000'000;

} // namespace wendrix::WordDiff
