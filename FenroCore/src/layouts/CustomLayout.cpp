#include "fenro/layouts/CustomLayout.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace fenro {

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Decodes the code point at `i` and its length; a byte that starts no UTF-8 sequence is one
// replacement character, never white space.
std::pair<char32_t, std::size_t> codePointAt(std::string_view s, std::size_t i) {
    constexpr char32_t replacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return {lead, 1};
    std::size_t n = sequenceLength(lead);
    if (n == 1 || i + n > s.size()) return {replacement, 1};
    char32_t cp = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return {replacement, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, n};
}

// Whitespace and newlines, as the Unicode White_Space property lists them.
bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Byte length of the first `limit` user-perceived characters (grapheme clusters) of `text`, so
// that a letter with its combining marks, a flag or a family emoji counts once.
std::size_t prefixOfCharacters(std::string_view text, std::size_t limit) {
    // Plain ASCII without carriage returns has one character per byte ("\r\n" is one character).
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r'; }))
        return std::min(text.size(), limit);

    thread_local std::unique_ptr<icu::BreakIterator> characters = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) it.reset();
        return it;
    }();
    if (!characters) return text.size();  // no break data: keep the name whole rather than cut it wrongly

    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status)) return text.size();
    characters->setText(ut, status);
    std::size_t end = text.size();
    if (U_SUCCESS(status)) {
        end = 0;
        characters->first();
        for (std::size_t n = 0; n < limit; ++n) {
            const int32_t at = characters->next();
            if (at == icu::BreakIterator::DONE) break;
            end = static_cast<std::size_t>(std::clamp<int64_t>(at, 0, static_cast<int64_t>(text.size())));
        }
    }
    utext_close(ut);
    return end;
}

// `text` without white space and line breaks at either end.
std::string_view trimmed(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> points;  // (offset, length) of each code point
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, n] = codePointAt(text, i);
        points.push_back({i, n});
        i += n;
    }
    std::size_t first = 0, last = points.size();
    while (first < last && isSpace(codePointAt(text, points[first].first).first)) ++first;
    while (last > first && isSpace(codePointAt(text, points[last - 1].first).first)) --last;
    if (first == last) return {};
    const std::size_t begin = points[first].first;
    const std::size_t end = points[last - 1].first + points[last - 1].second;
    return text.substr(begin, end - begin);
}

} // namespace

bool CustomLayout::isValidId(std::string_view id) {
    if (id.size() != 8) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string CustomLayout::newId(const std::unordered_set<std::string>& inUse, const std::function<std::uint32_t()>& random) {
    auto format = [](std::uint32_t v) {
        char buf[9];
        std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(v));
        return std::string(buf, 8);
    };
    std::uint32_t v = random();
    // A source that keeps repeating used numbers would never end; after many misses, count up
    // from the last draw instead (the set is far smaller than the number space).
    for (int attempt = 0; inUse.count(format(v)) > 0; ++attempt) v = attempt < 64 ? random() : v + 1;
    return format(v);
}

std::optional<std::string> CustomLayout::cleanName(std::string_view text) {
    const std::string_view whole = trimmed(text);
    if (whole.empty()) return std::nullopt;
    // The cut may land inside white space ("a" and 90 spaces and "b" cut after 40 characters):
    // trimming again keeps a cleaned name clean when it is cleaned once more, as it is whenever
    // it is read back from a file.
    return std::string(trimmed(whole.substr(0, prefixOfCharacters(whole, maxNameLength))));
}

wendrix::json::Json CustomLayout::toJson() const {
    wendrix::json::Json j = wendrix::json::Json::object();
    j["id"] = id;
    j["name"] = name;
    j["shape"] = shape.text();
    if (shortcut) j["shortcut"] = shortcut->toJson();
    return j;
}

CustomLayout::Decoded CustomLayout::fromJson(const wendrix::json::Json& j) {
    if (!j.is_object()) return {std::nullopt, "a custom layout must be an object"};
    const auto id = wendrix::json::string(j, "id");
    const auto name = wendrix::json::string(j, "name");
    const auto shapeText = wendrix::json::string(j, "shape");
    if (!id) return {std::nullopt, "missing text \"id\""};
    if (!name) return {std::nullopt, "missing text \"name\""};
    if (!shapeText) return {std::nullopt, "missing text \"shape\""};

    const auto clean = cleanName(*name);
    const auto shape = LayoutShape::parse(*shapeText);
    if (!isValidId(*id) || !clean || !shape) return {std::nullopt, std::string(notALayout)};

    CustomLayout layout{*id, *clean, *shape, std::nullopt};
    if (const auto* s = wendrix::json::member(j, "shortcut")) layout.shortcut = wendrix::Shortcut::fromJson(*s);
    return {std::move(layout), {}};
}

} // namespace fenro
