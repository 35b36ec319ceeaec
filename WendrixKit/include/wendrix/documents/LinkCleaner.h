#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wendrix {

// Removes tracking query items ("utm_" campaign tags and known click identifiers) from links.
//
// A link is cleaned only when `Url::parse` accepts it. Its query is the text between the first
// "?" and the first "#" after it; items are split at "&" and named by the text before their
// first "=", as written (percent escapes are not decoded, so "utm%5Fsource" is no tracker).
// Only the query text changes: everything else stays byte for byte.
struct LinkCleaner {
    static constexpr std::array<std::string_view, 26> trackingNames{
        "utm_source", "utm_medium", "utm_campaign", "utm_term", "utm_content", "utm_id",      "fbclid",
        "gclid",      "dclid",      "gbraid",       "wbraid",   "msclkid",     "yclid",       "twclid",
        "ttclid",     "igshid",     "li_fat_id",    "mc_cid",   "mc_eid",      "_hsenc",      "_hsmi",
        "mkt_tok",    "oly_anon_id", "oly_enc_id",  "vero_id",  "srsltid"};

    // Whether a query item name, fully lower-cased, starts with "utm_" or is a tracking name.
    static bool isTracking(std::string_view name);
    // The link with its tracking items removed (the kept ones joined by "&", no "?" when none is
    // left); the link unchanged when it cannot be split, has no query or no tracking item.
    static std::string clean(std::string_view link);
    // How many of the link's query items are tracking items.
    static std::int64_t trackerCount(std::string_view link);
};

} // namespace wendrix
