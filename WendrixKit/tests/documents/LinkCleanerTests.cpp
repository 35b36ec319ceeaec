/*
 * Runs link cleaning at three levels: whether a single name counts as tracking, what a whole link
 * becomes once such items are gone, and how many of them it holds. The tables pair an input with
 * its expected result, and a failing row prints its input.
 */
#include "wendrix/documents/LinkCleaner.h"

#include <gtest/gtest.h>

using namespace wendrix;

TEST(LinkCleaner, TrackingNames) {
    // Case does not matter, and "utm_" is a prefix that may have nothing after it.
    for (const char* name : {"UTM_Source", "utm_anything", "utm_", "FBCLID", "srsltid", "_hsenc", "Mc_Eid"})
        EXPECT_TRUE(LinkCleaner::isTracking(name)) << name;
    // Other names must match whole, so "fbclid2" fails, and a name is compared as written: neither
    // "%5F" nor a trailing space is tidied up first.
    for (const char* name : {"utm", "ref", "fbclid2", "", "utm%5Fsource", "xutm_source", "gclid "})
        EXPECT_FALSE(LinkCleaner::isTracking(name)) << name;
    // Full lower-casing: the Kelvin sign lowers to "k", so "MKT_TO\u212A" is "mkt_tok".
    EXPECT_TRUE(LinkCleaner::isTracking("MKT_TO\u212A"));
    EXPECT_EQ(LinkCleaner::trackingNames.size(), 26u);
}

TEST(LinkCleaner, RemovesTrackingItemsAndKeepsTheRest) {
    // An item leaves with one separator, and "?" leaves with the last item. Empty items stay:
    // "&utm_id=1&&b" splits into "", "utm_id=1", "" and "b", which leaves "&&b".
    const std::pair<const char*, const char*> cases[] = {
        {"https://x.org/p?a=1&utm_source=x&b=2", "https://x.org/p?a=1&b=2"},
        {"https://x.org/p?utm_source=x&fbclid=y", "https://x.org/p"},
        {"https://x.org/p?utm_source=x#top", "https://x.org/p#top"},
        {"https://x.org/p?fbclid", "https://x.org/p"},
        {"https://x.org/p?gclid=1&a&gclid=2", "https://x.org/p?a"},
        {"https://x.org/p?a=%20b&UTM_TERM=z&c==d#f?utm_id=1", "https://x.org/p?a=%20b&c==d#f?utm_id=1"},
        {"https://x.org/p?&utm_id=1&&b", "https://x.org/p?&&b"},
        // Unchanged, byte for byte.
        {"https://x.org/p", "https://x.org/p"},
        {"https://x.org/p?a=1&b=2", "https://x.org/p?a=1&b=2"},
        {"https://x.org/p#frag?utm_source=x", "https://x.org/p#frag?utm_source=x"},
        {"https://x.org/p?utm%5Fsource=x", "https://x.org/p?utm%5Fsource=x"},
        {"HTTPS://X.org/./p/../q?a=1", "HTTPS://X.org/./p/../q?a=1"},
        {"", ""},
        {"https://x.org/a b?utm_source=x", "https://x.org/a b?utm_source=x"},
        {"https://x.org/?utm_source=%zz", "https://x.org/?utm_source=%zz"},
        {"relative/path?utm_medium=m&k=v", "relative/path?k=v"},
    };
    // A raw space or a broken escape such as "%zz" makes the link come back untouched, tracking
    // items included.
    for (const auto& [link, cleaned] : cases) EXPECT_EQ(LinkCleaner::clean(link), cleaned) << link;
}

TEST(LinkCleaner, CountsTrackingItems) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"https://x.org/?gclid=1&a=2&utm_term=3", 2},
        {"https://x.org/?utm%5Fsource=x", 0},
        {"https://x.org/", 0},
        {"https://x.org/#?fbclid=1", 0},
        {"https://x.org/?fbclid&fbclid=2#x", 2},
        {"not a link?utm_source=x", 0},
    };
    // Repeats count one by one, and an item behind "#" does not count.
    for (const auto& [link, count] : cases) EXPECT_EQ(LinkCleaner::trackerCount(link), count) << link;
}
