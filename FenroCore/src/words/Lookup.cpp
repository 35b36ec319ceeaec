/*
 * Finds the text for a key, in the current translation or in the built-in English table, and loads
 * translations from JSON files. loadTranslations collects the files by locale, readTranslations
 * keeps the entries whose placeholders fit the English text, and useTranslations puts the
 * resulting bundle in force. The bundle in use is one shared pointer guarded by a mutex, and text
 * and format each fetch it through translations(). Loading alone changes nothing on screen until
 * its bundle is passed to useTranslations.
 */
#include "fenro/words/Lookup.h"

#include "WordsTable.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>

namespace fenro::Words {

namespace {

std::mutex& translationsLock() {
    static std::mutex m;
    return m;
}

// Starts as an empty bundle, not null, so lookups work before any translation is installed. Being
// a function-local static, it is also ready for calls made during static initialization. Access it
// only while holding translationsLock.
std::shared_ptr<const wendrix::ResourceBundle>& current() {
    static std::shared_ptr<const wendrix::ResourceBundle> bundle = std::make_shared<const wendrix::ResourceBundle>();
    return bundle;
}

// The values a format asks for: for each position, '@' (text) or 'l' (whole number); '?' where
// the format asks for the same position as both. Positions never asked for are absent ('\0').
std::string placeholderKinds(std::string_view format) {
    // For "%2$lld in %1$@" the result is "@l", the same as for "%@ has %lld", so a translation may
    // reorder values by numbering them.
    std::string kinds;
    std::size_t next = 0;
    auto note = [&](std::size_t index, char kind) {
        if (kinds.size() <= index) kinds.resize(index + 1, '\0');
        kinds[index] = (kinds[index] == '\0' || kinds[index] == kind) ? kind : '?';
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        std::size_t j = i + 1, number = 0;
        // Reads at most three digits, which also limits how far a number in a translation file can
        // make note grow the string.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 3)
            number = number * 10 + static_cast<std::size_t>(format[j++] - '0');
        bool numbered = false;
        if (j > i + 1) {
            // Digits without a following "$", and position 0, are not placeholders. Skipping 0
            // also keeps number - 1 below from wrapping around.
            if (j >= format.size() || format[j] != '$' || number == 0) continue;
            numbered = true;
            ++j;
        }
        char kind;
        if (format.substr(j, 1) == "@") kind = '@';
        else if (format.substr(j, 3) == "lld") kind = 'l';
        else continue;
        // Numbered positions count from 1 and are stored from 0. Unnumbered ones take the next
        // free count, which numbered ones do not advance.
        note(numbered ? number - 1 : next++, kind);
    }
    return kinds;
}

// Why `translated` cannot stand for `englishDefault`, or nothing when it can.
std::optional<std::string> mismatch(std::string_view englishDefault, std::string_view translated) {
    const std::string given = placeholderKinds(englishDefault);
    const std::string asked = placeholderKinds(translated);
    // Only what the translation asks for is checked, so it may leave a value out. It may not ask
    // for a missing value or for another kind, since the caller passes values that suit the
    // English text.
    for (std::size_t i = 0; i < asked.size(); ++i) {
        if (asked[i] == '\0') continue;
        if (i >= given.size() || given[i] == '\0') return "asks for value " + std::to_string(i + 1) + ", which the text does not have";
        if (asked[i] != given[i]) return "value " + std::to_string(i + 1) + " is of another kind";
    }
    return std::nullopt;
}

} // namespace

std::span<const Entry> table() { return detail::table; }

std::optional<std::string_view> english(std::string_view key) {
    // A binary search, so detail::table must stay sorted by key in plain byte order; an entry out
    // of place could be missed. lower_bound gives the first key not less than the wanted one,
    // hence the equality test after it.
    const auto it = std::lower_bound(detail::table.begin(), detail::table.end(), key,
                                     [](const Entry& e, std::string_view k) { return e.key < k; });
    if (it == detail::table.end() || it->key != key) return std::nullopt;
    return it->english;
}

std::string text(std::string_view key, std::string_view englishDefault, const std::vector<wendrix::FormatArg>& values) {
    return translations()->localized(key, englishDefault, values);
}

// Returns the pattern itself with its placeholders unfilled, unlike text, which also takes the
// values.
std::string format(std::string_view key, std::string_view englishDefault) {
    if (auto translated = translations()->translation(key, wendrix::ResourceBundle::currentLocale())) return *translated;
    return std::string(englishDefault);
}

std::shared_ptr<const wendrix::ResourceBundle> translations() {
    // The lock covers just the copying of the pointer. The caller's copy keeps its bundle alive
    // even if useTranslations replaces it meanwhile.
    std::lock_guard guard(translationsLock());
    return current();
}

std::shared_ptr<const wendrix::ResourceBundle> useTranslations(std::shared_ptr<const wendrix::ResourceBundle> next) {
    std::lock_guard guard(translationsLock());
    auto previous = std::move(current());
    // Null means no translations and is replaced by an empty bundle, so that text and format can
    // dereference the pointer without a check. The previous bundle is returned, which lets a
    // caller restore it later.
    current() = next ? std::move(next) : std::make_shared<const wendrix::ResourceBundle>();
    return previous;
}

// Takes an object of locales, each an object from key to text. A bad entry is left out and
// reported in problems while the rest of its locale is kept, so those keys fall back to English.
Translations readTranslations(const wendrix::json::Json& tables) {
    Translations result;
    auto kept = wendrix::json::Json::object();
    if (!tables.is_object()) {
        result.problems.push_back("translations: not an object of locales");
    } else {
        for (const auto& [locale, entries] : tables.items()) {
            if (!entries.is_object()) {
                result.problems.push_back(locale + ": not an object of texts");
                continue;
            }
            auto& out = kept[locale];
            // Makes the locale an object at once, even if every entry in it is then refused.
            out = wendrix::json::Json::object();
            for (const auto& [key, value] : entries.items()) {
                const auto englishDefault = english(key);
                if (!englishDefault) {
                    result.problems.push_back(locale + " " + key + ": no such text");
                } else if (!value.is_string()) {
                    result.problems.push_back(locale + " " + key + ": not a text");
                } else if (auto why = mismatch(*englishDefault, value.get_ref<const std::string&>())) {
                    result.problems.push_back(locale + " " + key + ": " + *why);
                } else {
                    out[key] = value;
                }
            }
        }
    }
    result.bundle = std::make_shared<const wendrix::ResourceBundle>(kept, nullptr);
    return result;
}

Translations loadTranslations(const std::filesystem::path& folder) {
    auto tables = wendrix::json::Json::object();
    std::vector<std::string> unreadable;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error code form does not throw. A folder that cannot be opened yields no files, and an
    // error midway ends the loop with the files found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the list of problems come out the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        auto parsed = in ? wendrix::json::parse(content.str()) : std::nullopt;
        // Covers a file that could not be opened, one that did not parse, and one whose top level
        // is not an object. Each is reported by file name and the others still load.
        if (!parsed || !parsed->is_object()) {
            unreadable.push_back(path.filename().string() + ": unreadable");
            continue;
        }
        // The file name without its extension is the locale, so "de.json" fills "de".
        tables[path.stem().string()] = std::move(*parsed);
    }
    Translations result = readTranslations(tables);
    result.problems.insert(result.problems.begin(), unreadable.begin(), unreadable.end());
    return result;
}

std::string_view fraction(Fraction f) {
    switch (f) {
    case Fraction::quarter: return "1/4";
    case Fraction::third: return "1/3";
    case Fraction::half: return "1/2";
    case Fraction::twoThirds: return "2/3";
    case Fraction::threeQuarters: return "3/4";
    }
    return "1/2";
}

} // namespace fenro::Words
