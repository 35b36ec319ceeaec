/*
 * Turns sizes, percentages, size changes and lists into text for the user through ICU. Numbers and
 * joining words follow one process-wide locale, kept as a string behind a mutex and read again on
 * each call, so a change takes effect with the next text. Wording such as "smaller" comes from the
 * resource bundle instead. Where ICU reports an error, a plain text without localisation is
 * returned.
 */
#include "wendrix/texts/Formatting.h"

#include "wendrix/identity/ResourceBundle.h"

#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace wendrix {

namespace {

std::mutex& localeLock() {
    static std::mutex m;
    return m;
}
// Hands out the shared string itself, so touch it only while holding the lock.
std::string& localeId() {
    static std::string id = "en_US";
    return id;
}

icu::Locale currentFormattingLocale() { return icu::Locale(Formatting::locale().c_str()); }

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// isn't replaced again. The searched text must not be empty, or the loop would never end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string text(std::string_view key, std::string_view english, const std::vector<FormatArg>& args = {}) {
    return KitResources::bundle()->localized(key, english, args);
}

// Rounds half away from zero at `digits` fraction digits.
double roundAt(double v, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}

} // namespace

std::string Formatting::locale() {
    std::lock_guard guard(localeLock());
    return localeId();
}

void Formatting::setLocale(std::string identifier) {
    std::lock_guard guard(localeLock());
    localeId() = std::move(identifier);
}

std::string Formatting::bytes(std::int64_t count) {
    if (count == 0) return text("unit.zeroKB", "0 KB");
    // Decimal units as file sizes are shown; exabytes have no unit of their own and stay petabytes.
    static const icu::MeasureUnit units[] = {icu::MeasureUnit::getByte(), icu::MeasureUnit::getKilobyte(),
                                             icu::MeasureUnit::getMegabyte(), icu::MeasureUnit::getGigabyte(),
                                             icu::MeasureUnit::getTerabyte(), icu::MeasureUnit::getPetabyte()};
    constexpr int last = 5;
    // No fraction for bytes and kilobytes, one digit for megabytes, two from gigabytes up.
    auto digitsFor = [](int unit) { return unit <= 1 ? 0 : unit == 2 ? 1 : 2; };
    // The sign is taken off as a double, because the smallest 64-bit integer has no positive
    // counterpart.
    double magnitude = std::fabs(static_cast<double>(count));
    int unit = 0;
    while (magnitude >= 1000 && unit < last) {
        magnitude /= 1000;
        ++unit;
    }
    // Rounding can lift a value to 1000 after the loop has stopped: 999,960,000 ends as 999.96 MB,
    // which would print as 1000 MB, so it moves up a unit and prints as 1 GB.
    if (roundAt(magnitude, digitsFor(unit)) >= 1000 && unit < last) {
        magnitude /= 1000;
        ++unit;
    }
    const double value = count < 0 ? -magnitude : magnitude;
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted = icu::number::NumberFormatter::withLocale(currentFormattingLocale())
                               .unit(units[unit])
                               .unitWidth(unit == 0 ? UNUM_UNIT_WIDTH_FULL_NAME : UNUM_UNIT_WIDTH_SHORT)
                               .precision(icu::number::Precision::maxFraction(digitsFor(unit)))
                               .roundingMode(UNUM_ROUND_HALFUP)
                               .formatDouble(value, status)
                               .toString(status);
    if (U_FAILURE(status)) return std::to_string(count) + " bytes";
    // ICU's short form is "kB"; this brings it in line with the "0 KB" used for zero.
    return replaceAll(utf8(formatted), " kB", " KB");
}

// The number already is a percentage and isn't scaled: 40 gives "40%" in en_US.
std::string Formatting::percent(std::int64_t number) {
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted = icu::number::NumberFormatter::withLocale(currentFormattingLocale())
                               .unit(icu::NoUnit::percent())
                               .precision(icu::number::Precision::integer())
                               .formatInt(number, status)
                               .toString(status);
    if (U_FAILURE(status)) return std::to_string(number) + "%";
    return utf8(formatted);
}

std::optional<std::string> Formatting::sizeChange(std::int64_t before, std::int64_t after) {
    // Without a positive starting size there is nothing to divide by.
    if (before < 1) return std::nullopt;
    // Floating point from the first step keeps the subtraction from overflowing. 200 to 150 gives
    // -25, worded "25% smaller"; 1000 to 1004 gives 0.4, which rounds to 0 and counts as the same
    // size.
    const long double change = (static_cast<long double>(after) - before) / before * 100;
    const long double rounded = std::round(change);
    if (rounded == 0) return text("size.same", "About the same size");
    // Capped because converting a value beyond the 64-bit range is undefined; growth from 1 byte
    // to several exabytes would exceed it.
    const auto magnitude = static_cast<std::int64_t>(std::fabs(rounded) > 9e18L ? 9e18L : std::fabs(rounded));
    if (rounded < 0) return text("size.smaller", "%@ smaller", {percent(magnitude)});
    return text("size.larger", "%@ larger", {percent(magnitude)});
}

std::string Formatting::list(const std::vector<std::string>& items) { return list(items, locale()); }

// In en_US three items read "a, b, and c"; if ICU fails they are joined with plain commas and no
// "and".
std::string Formatting::list(const std::vector<std::string>& items, const std::string& identifier) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(
        icu::Locale(identifier.c_str()), ULISTFMT_TYPE_AND, ULISTFMT_WIDTH_WIDE, status));
    std::vector<icu::UnicodeString> strings;
    strings.reserve(items.size());
    for (const auto& item : items) strings.push_back(icu::UnicodeString::fromUTF8(item));
    icu::UnicodeString out;
    if (formatter && U_SUCCESS(status))
        formatter->format(strings.data(), static_cast<int32_t>(strings.size()), out, status);
    if (!formatter || U_FAILURE(status)) {
        std::string joined;
        for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? ", " : "") + items[i];
        return joined;
    }
    return utf8(out);
}

} // namespace wendrix
