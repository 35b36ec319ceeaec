/*
 * Checks JSON encoding, strict integer reading and a lenient reader that fills variables already
 * holding defaults, then, apart from JSON, the replaceable log sink. The lenient reader changes a
 * variable when its key holds a usable value, pulls numbers into the given range, and otherwise
 * leaves the default standing.
 */
#include "wendrix/basics/Json.h"

#include <gtest/gtest.h>

using namespace wendrix::json;

TEST(Json, EncodingSortsKeysOnOneLine) {
    Json j = {{"b", 1}, {"a", {{"z", true}, {"c", "x"}}}};
    EXPECT_EQ(encode(j), R"({"a":{"c":"x","z":true},"b":1})");
    EXPECT_EQ(encode(*parse(encode(j))), encode(j));
    EXPECT_FALSE(parse("{"));
}

TEST(Json, StrictIntegersRefuseFractions) {
    EXPECT_EQ(asInteger(Json(640)), 640);
    EXPECT_EQ(asInteger(Json(640.0)), 640);
    EXPECT_FALSE(asInteger(Json(640.5)));
    EXPECT_FALSE(asInteger(Json("640")));
    // This is 2^64 - 1, above the signed 64-bit range; a plain cast would turn it into -1.
    EXPECT_FALSE(asInteger(Json(18446744073709551615ull)));
}

TEST(Json, LenientReaderKeepsDefaultsAndClamps) {
    const Json obj = *parse(R"({"gap": 99, "inset": -4.5, "name": 3, "on": true, "count": 640.5, "big": 1e30, "e": "two"})");
    LenientReader r(obj);
    double gap = 0, inset = 0;
    int count = 7, big = 0, missing = 11;
    std::string name = "default";
    bool on = false;
    r.read("gap", gap, 0, 40);
    r.read("inset", inset, 0, 40);
    r.read("name", name);
    r.read("on", on);
    // 640.5 lies inside 0 to 1000, so it is the fraction that gets it refused, and count stays 7.
    r.read("count", count, 0, 1000);
    // 1e30 is far beyond an int, yet it is clamped to 100 and not refused.
    r.read("big", big, 0, 100);
    r.read("missing", missing);
    EXPECT_EQ(gap, 40);
    EXPECT_EQ(inset, 0);
    EXPECT_EQ(name, "default");
    EXPECT_TRUE(on);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(big, 100);
    EXPECT_EQ(missing, 11);

    enum class E { one, two };
    E e = E::one;
    r.readEnum("e", e, [](std::string_view s) -> std::optional<E> {
        if (s == "two") return E::two;
        return std::nullopt;
    });
    EXPECT_EQ(e, E::two);

    int untouched = 5;
    // An array has no keys, so the read behaves as for a missing one.
    LenientReader(Json::array()).read("gap", untouched);
    EXPECT_EQ(untouched, 5);
}

#include "wendrix/basics/Log.h"

TEST(Log, SinkCapturesLinesWithSubsystemAndCategory) {
    std::string got;
    auto old = wendrix::Log::setSink([&](std::string_view s, std::string_view c, std::string_view l) {
        got = std::string(s) + "|" + std::string(c) + "|" + std::string(l);
    });
    wendrix::Log::write("app.fenro", "store", "moved");
    // The sink writes to got by reference, so it must be replaced before got goes out of scope.
    wendrix::Log::setSink(old);
    EXPECT_EQ(got, "app.fenro|store|moved");
}
