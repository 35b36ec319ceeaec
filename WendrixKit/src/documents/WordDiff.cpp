#include "wendrix/documents/WordDiff.h"

#include "TextScan.h"

#include <cstdint>
#include <limits>
#include <unordered_map>

namespace wendrix::WordDiff {
namespace {

constexpr std::uint32_t noMatch = std::numeric_limits<std::uint32_t>::max();

// Words as numbers: words of the shorter list get a number each, canonically equivalent words
// the same one; a word of the longer list gets the number of its equivalent in the shorter list,
// or `noMatch`. Each word is normalised once.
struct Numbered {
    std::vector<std::uint32_t> old, fresh;
};

// Hashing and comparing by views, so words already in normal form are looked up without a copy.
struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

Numbered number(const std::vector<std::string>& oldWords, const std::vector<std::string>& newWords) {
    const bool oldIsShorter = oldWords.size() <= newWords.size();
    const std::vector<std::string>& shorter = oldIsShorter ? oldWords : newWords;
    const std::vector<std::string>& longer = oldIsShorter ? newWords : oldWords;
    std::unordered_map<std::string, std::uint32_t, ViewHash, std::equal_to<>> numbers;
    std::vector<std::uint32_t> shortIds, longIds;
    shortIds.reserve(shorter.size());
    longIds.reserve(longer.size());
    for (const std::string& word : shorter) {
        const auto [it, added] = numbers.try_emplace(textscan::nfc(word), static_cast<std::uint32_t>(numbers.size()));
        shortIds.push_back(it->second);
    }
    for (const std::string& word : longer) {
        const auto it = textscan::isNfc(word) ? numbers.find(std::string_view(word)) : numbers.find(std::string_view(textscan::nfc(word)));
        longIds.push_back(it == numbers.end() ? noMatch : it->second);
    }
    if (oldIsShorter) return {std::move(shortIds), std::move(longIds)};
    return {std::move(longIds), std::move(shortIds)};
}

bool sameWords(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && textscan::nfc(a[i]) != textscan::nfc(b[i])) return false;
    }
    return true;
}

Change change(std::size_t oldFirst, std::size_t oldEnd, std::size_t newFirst, std::size_t newEnd) {
    const Change::Range o{oldFirst, oldEnd}, n{newFirst, newEnd};
    const Change::Kind kind = o.isEmpty() ? Change::Kind::added : n.isEmpty() ? Change::Kind::removed : Change::Kind::changed;
    return {o, n, kind};
}

} // namespace

std::string_view Change::name(Kind kind) {
    switch (kind) {
    case Kind::added: return "added";
    case Kind::removed: return "removed";
    case Kind::changed: return "changed";
    }
    return "changed";
}

std::optional<Change::Kind> Change::kindNamed(std::string_view name) {
    for (Kind kind : {Kind::added, Kind::removed, Kind::changed}) {
        if (Change::name(kind) == name) return kind;
    }
    return std::nullopt;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    bool inWord = false;
    textscan::forEachCharacter(text, [&](std::string_view character) {
        const auto at = static_cast<std::size_t>(character.data() - text.data());
        std::size_t end = 0;
        if (textscan::isWhiteSpace(textscan::next(character, end))) {
            if (inWord) result.emplace_back(text.substr(start, at - start));
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            start = at;
        }
    });
    if (inWord) result.emplace_back(text.substr(start));
    return result;
}

std::vector<Change> changes(const std::vector<std::string>& oldWords, const std::vector<std::string>& newWords) {
    const std::size_t a = oldWords.size(), b = newWords.size();
    // Above the limit the answer costs one comparison of the lists.
    if (a > 0 && b > pairLimit / a) {
        if (sameWords(oldWords, newWords)) return {};
        return {change(0, a, 0, b)};
    }
    if (a == 0 || b == 0) {
        if (a == 0 && b == 0) return {};
        return {change(0, a, 0, b)};
    }

    const Numbered ids = number(oldWords, newWords);
    auto same = [&](std::size_t o, std::size_t n) { return ids.old[o] == ids.fresh[n]; };

    // lcs[i * width + j]: the length of the longest common subsequence of old words from i on
    // and new words from j on. Below the limit min(a, b) <= 2000, so lengths fit 16 bits.
    const std::size_t width = b + 1;
    std::vector<std::uint16_t> lcs((a + 1) * width, 0);
    for (std::size_t i = a; i-- > 0;) {
        std::uint16_t* row = &lcs[i * width];
        const std::uint16_t* below = row + width;
        for (std::size_t j = b; j-- > 0;) {
            row[j] = same(i, j) ? static_cast<std::uint16_t>(below[j + 1] + 1) : std::max(below[j], row[j + 1]);
        }
    }
    auto at = [&](std::size_t i, std::size_t j) { return lcs[i * width + j]; };

    std::vector<Change> result;
    std::size_t oldStart = 0, newStart = 0, o = 0, n = 0;
    for (;;) {
        const bool oldLeft = o < a, newLeft = n < b;
        if (oldLeft && newLeft && same(o, n)) {
            if (o > oldStart || n > newStart) result.push_back(change(oldStart, o, newStart, n));
            oldStart = ++o;
            newStart = ++n;
        } else if (oldLeft && newLeft) {
            // Drop the old word when that keeps the longer common part; on a tie pass the new one.
            if (at(o, n + 1) < at(o + 1, n)) ++o;
            else ++n;
        } else if (newLeft) {
            ++n;
        } else if (oldLeft) {
            ++o;
        } else {
            if (o > oldStart || n > newStart) result.push_back(change(oldStart, o, newStart, n));
            break;
        }
    }
    return result;
}

} // namespace wendrix::WordDiff
