/*
 * Stores display splits by size and converts all options to and from JSON. Splits are kept in a
 * map whose key is the display's size as text, and an even split is represented by having no
 * entry. Reading starts from default options and replaces what the JSON supplies, so a partial
 * object still gives a usable result. The key names in toJson() and fromJson() have to match, or a
 * setting would be written and not read back.
 */
#include "fenro/layouts/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fenro {

namespace {

using wendrix::json::Json;

using wendrix::fromRaw;
using wendrix::rawValue;

// Writes the size key into `buf`; false when a side is not finite or too large.
bool formatSizeKey(double width, double height, char (&buf)[48], std::size_t& len) {
    // Just under the largest signed 64-bit value, about 9.22e18, so the casts below can't
    // overflow.
    constexpr double limit = 9.2e18;
    if (!std::isfinite(width) || !std::isfinite(height) || std::abs(width) >= limit || std::abs(height) >= limit)
        return false;
    char* p = buf;
    char* end = buf + sizeof buf;
    // Fractions are dropped, so 1512.5 by 982 gives "1512x982" and shares its entry with 1512 by
    // 982. Each number takes at most 20 characters, so with the x the key needs 41 at most and
    // fits the 48 of the buffer.
    p = std::to_chars(p, end, static_cast<std::int64_t>(std::trunc(width))).ptr;
    *p++ = 'x';
    p = std::to_chars(p, end, static_cast<std::int64_t>(std::trunc(height))).ptr;
    len = static_cast<std::size_t>(p - buf);
    return true;
}

// All or nothing: one entry that is not a string or not a known fraction refuses the whole list.
std::optional<std::vector<Fraction>> decodeSizes(const Json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<Fraction> out;
    for (const Json& e : v) {
        if (!e.is_string()) return std::nullopt;
        auto f = fromRaw<Fraction>(e.get_ref<const std::string&>());
        if (!f) return std::nullopt;
        // Repeats are dropped and the first position is kept, so the length counts distinct sizes,
        // which fromJson() relies on.
        if (std::find(out.begin(), out.end(), *f) == out.end()) out.push_back(*f);
    }
    return out;
}

// An entry that is not an object refuses the whole map, while a missing share inside an entry
// stays at 50.
std::optional<std::map<std::string, Options::Split, std::less<>>> decodeSplits(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    std::map<std::string, Options::Split, std::less<>> out;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_object()) return std::nullopt;
        wendrix::json::LenientReader r(it.value());
        std::int64_t across = 50, down = 50;
        r.read("across", across);
        r.read("down", down);
        const Options::Split s(across, down);
        // Even splits are left out to match setSplit(), which erases them; split() returns a
        // default Split for a size with no entry.
        if (!s.isEven()) out.emplace(it.key(), s);
    }
    return out;
}

} // namespace

// Gives no key for infinite, NaN or huge sides, and callers then treat the size as having no split
// of its own.
std::optional<std::string> Options::sizeKey(double width, double height) {
    char buf[48];
    std::size_t len = 0;
    if (!formatSizeKey(width, height, buf, len)) return std::nullopt;
    return std::string(buf, len);
}

Options::Split Options::split(double width, double height) const {
    // With nothing stored there is no need to format a key.
    if (splits.empty()) return {};
    char buf[48];
    std::size_t len = 0;
    if (!formatSizeKey(width, height, buf, len)) return {};
    // The lookup uses the characters in the buffer directly, without building a string for each
    // call.
    auto it = splits.find(std::string_view(buf, len));
    return it == splits.end() ? Split{} : it->second;
}

void Options::setSplit(std::int64_t across, std::int64_t down, double width, double height) {
    auto key = sizeKey(width, height);
    // A size without a key can't be stored, so the call changes nothing.
    if (!key) return;
    const Split s(across, down);
    // Setting 50 and 50 removes the entry instead of storing it. This keeps the map free of even
    // splits, so options that went back to even compare equal to ones that were never changed.
    if (across == 50 && down == 50) {
        splits.erase(*key);
    } else {
        splits.insert_or_assign(*key, s);
    }
}

Json Options::toJson() const {
    Json sizes = Json::array();
    // The order of the array is the order of cycleSizes, and decodeSizes keeps it when reading.
    for (Fraction f : cycleSizes) sizes.push_back(std::string(rawValue(f)));
    Json splitsJson = Json::object();
    for (const auto& [key, s] : splits) splitsJson[key] = {{"across", s.across}, {"down", s.down}};

    Json j = {
        {"almostFullWidth", almostFullWidth},
        {"almostFullHeight", almostFullHeight},
        {"step", step},
        {"smallestPercent", smallestPercent},
        {"warnSmallest", warnSmallest},
        {"explainRefusals", explainRefusals},
        {"moveCentres", moveCentres},
        {"largePercent", largePercent},
        {"setWidth", setWidth},
        {"setHeight", setHeight},
        {"gap", gap},
        {"edgeTop", edgeTop},
        {"edgeLeft", edgeLeft},
        {"edgeBottom", edgeBottom},
        {"edgeRight", edgeRight},
        {"edgeGapsMainOnly", edgeGapsMainOnly},
        {"gapsForFull", gapsForFull},
        {"gapsForFullHeight", gapsForFullHeight},
        {"stageRoom", stageRoom},
        {"stageWidth", stageWidth},
        {"pressAgain", std::string(rawValue(pressAgain))},
        {"cycleSizes", std::move(sizes)},
        {"againRestoresFull", againRestoresFull},
        {"centerHalfCycles", centerHalfCycles},
        {"halvesKeepOtherAxis", halvesKeepOtherAxis},
        {"moveAgainHalves", moveAgainHalves},
        {"displayOrder", std::string(rawValue(displayOrder))},
        {"pointerPicksDisplay", pointerPicksDisplay},
        {"pointerFollows", pointerFollows},
        {"keepLayoutOnDisplay", keepLayoutOnDisplay},
        {"combineDisplays", combineDisplays},
        {"tilePerLine", tilePerLine},
        {"cascadeStep", cascadeStep},
        {"offsetOverlaps", offsetOverlaps},
        {"stackSameSize", stackSameSize},
        {"stackList", stackList},
        {"resizeNeighbours", resizeNeighbours},
        {"animate", animate},
        {"splits", std::move(splitsJson)},
    };
    // These two optional values are written only when set, so a missing key means there is none.
    if (notchTop) j["notchTop"] = *notchTop;
    if (sideApp) j["sideApp"] = sideApp->toJson();
    return j;
}

// Only a value that is not an object is refused as a whole. Otherwise each key is read by itself
// into options that already hold their defaults.
std::optional<Options> Options::fromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    wendrix::json::LenientReader r(j);
    Options o;
    // Hands the ends of the option's range to the reader along with the key, so each number is
    // read against its own limits.
    auto integer = [&](std::string_view key, std::int64_t& out, Range range) { r.read(key, out, range.lo, range.hi); };
    integer("almostFullWidth", o.almostFullWidth, almostFullRange);
    integer("almostFullHeight", o.almostFullHeight, almostFullRange);
    integer("step", o.step, stepRange);
    integer("smallestPercent", o.smallestPercent, smallestRange);
    r.read("warnSmallest", o.warnSmallest);
    r.read("explainRefusals", o.explainRefusals);
    r.read("moveCentres", o.moveCentres);
    integer("largePercent", o.largePercent, largeRange);
    integer("setWidth", o.setWidth, setSizeRange);
    integer("setHeight", o.setHeight, setSizeRange);
    integer("gap", o.gap, gapRange);
    integer("edgeTop", o.edgeTop, edgeRange);
    integer("edgeLeft", o.edgeLeft, edgeRange);
    integer("edgeBottom", o.edgeBottom, edgeRange);
    integer("edgeRight", o.edgeRight, edgeRange);
    {
        // Unreadable leaves the marker below the range: no notch inset.
        std::int64_t notch = -1;
        r.read("notchTop", notch, edgeRange.lo, edgeRange.hi);
        // Zero is a real notch inset and differs from having none, so the test includes it.
        if (notch >= 0) o.notchTop = notch;
    }
    r.read("edgeGapsMainOnly", o.edgeGapsMainOnly);
    r.read("gapsForFull", o.gapsForFull);
    r.read("gapsForFullHeight", o.gapsForFullHeight);
    r.read("stageRoom", o.stageRoom);
    integer("stageWidth", o.stageWidth, stageWidthRange);
    // fromRaw has to know the names that rawValue writes in toJson().
    r.readEnum("pressAgain", o.pressAgain, fromRaw<PressAgain>);
    {
        std::vector<Fraction> sizes;
        r.readWith("cycleSizes", sizes, decodeSizes);
        // Cycling needs at least two sizes. The list is read into an empty local one, so a missing
        // key ends up here with no entries and gets the default sizes, as does a list that names
        // one size twice.
        o.cycleSizes = sizes.size() >= 2 ? std::move(sizes) : defaultCycleSizes();
    }
    r.read("againRestoresFull", o.againRestoresFull);
    r.read("centerHalfCycles", o.centerHalfCycles);
    r.read("halvesKeepOtherAxis", o.halvesKeepOtherAxis);
    r.read("moveAgainHalves", o.moveAgainHalves);
    r.readEnum("displayOrder", o.displayOrder, fromRaw<DisplayOrder>);
    r.read("pointerPicksDisplay", o.pointerPicksDisplay);
    r.read("pointerFollows", o.pointerFollows);
    r.read("keepLayoutOnDisplay", o.keepLayoutOnDisplay);
    r.read("combineDisplays", o.combineDisplays);
    integer("tilePerLine", o.tilePerLine, tilePerLineRange);
    integer("cascadeStep", o.cascadeStep, cascadeStepRange);
    r.read("offsetOverlaps", o.offsetOverlaps);
    r.read("stackSameSize", o.stackSameSize);
    r.read("stackList", o.stackList);
    r.read("resizeNeighbours", o.resizeNeighbours);
    r.read("animate", o.animate);
    r.readWith("sideApp", o.sideApp, SideApp::fromJson);
    // The keys are taken as they stand in the JSON, so an entry is found again only if its key has
    // the form that formatSizeKey writes.
    r.readWith("splits", o.splits, decodeSplits);
    return o;
}

} // namespace fenro
