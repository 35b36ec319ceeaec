/*
 * Removes tracking parameters from the query of a link, or counts them. Both operations locate the
 * query first and then walk its items with the same helper, which judges each item by its name. A
 * link that does not parse or has no query comes back unchanged, or counts as zero. Items that
 * stay keep their order and spelling.
 */
#include "wendrix/documents/LinkCleaner.h"

#include "wendrix/basics/Url.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <optional>
#include <unordered_set>

namespace wendrix {

namespace {

struct Query {
    std::size_t begin = 0; // just after the "?"
    std::size_t end = 0;   // at the "#" or the end of the link
};

std::optional<Query> queryOf(std::string_view link) {
    if (!Url::parse(link)) return std::nullopt;
    // Looking for both marks finds the earlier one, so the "?" in "a#b?c" belongs to the fragment
    // and starts no query.
    const auto mark = link.find_first_of("?#");
    if (mark == std::string_view::npos || link[mark] != '?') return std::nullopt;
    const auto hash = link.find('#', mark + 1);
    return Query{mark + 1, hash == std::string_view::npos ? link.size() : hash};
}

// Calls `visit(item, tracking)` for each "&"-separated item of the query text.
template <class Visit>
void eachItem(std::string_view query, Visit visit) {
    std::size_t start = 0;
    for (;;) {
        const auto amp = query.find('&', start);
        const std::string_view item = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        // Without a "=" find gives npos, which makes the whole item the name.
        visit(item, LinkCleaner::isTracking(item.substr(0, item.find('='))));
        if (amp == std::string_view::npos) return;
        start = amp + 1;
    }
}

} // namespace

bool LinkCleaner::isTracking(std::string_view name) {
    // The set holds views, so the characters behind trackingNames must outlive it. Its entries can
    // match only in lower case, because the name is lowered before the lookup.
    static const std::unordered_set<std::string_view> names(trackingNames.begin(), trackingNames.end());
    std::string lower;
    bool ascii = true;
    for (char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // A parsed link holds ASCII only, so the ICU branch serves names passed in directly.
    if (ascii) {
        lower.reserve(name.size());
        for (char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    } else {
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
        u.toLower(icu::Locale::getRoot()).toUTF8String(lower);
    }
    return lower.starts_with("utm_") || names.contains(lower);
}

std::string LinkCleaner::clean(std::string_view link) {
    const auto query = queryOf(link);
    if (!query) return std::string(link);
    std::string kept;
    bool removed = false;
    bool first = true;
    eachItem(link.substr(query->begin, query->end - query->begin), [&](std::string_view item, bool tracking) {
        if (tracking) {
            removed = true;
            return;
        }
        // An empty item is kept too, so an empty `kept` would not show whether a separator is due:
        // the query "&a=1" has to stay "&a=1".
        if (!first) kept += '&';
        kept += item;
        first = false;
    });
    if (!removed) return std::string(link);
    // When no item is left the "?" goes as well: "x?utm_a=1#f" becomes "x#f", while
    // "x?utm_a=1&b=2" becomes "x?b=2".
    std::string out(link.substr(0, first ? query->begin - 1 : query->begin));
    out += kept;
    out += link.substr(query->end);
    return out;
}

std::int64_t LinkCleaner::trackerCount(std::string_view link) {
    const auto query = queryOf(link);
    if (!query) return 0;
    std::int64_t count = 0;
    eachItem(link.substr(query->begin, query->end - query->begin), [&](std::string_view, bool tracking) {
        if (tracking) ++count;
    });
    return count;
}

} // namespace wendrix
