/*
 * Looks up translated texts and fills in their arguments, with the English default when no
 * translation fits. KitResources holds one shared bundle, built from embedded resources on first
 * use and replaceable at run time. A lock guards the pointer, and the shared ownership lets a
 * caller go on using a bundle that has since been replaced.
 */
#include "wendrix/identity/ResourceBundle.h"

#include <unicode/locid.h>

#include <mutex>

namespace wendrix {

namespace detail {
std::optional<std::string_view> embeddedResource(std::string_view name);
}

// Entries of the wrong type are skipped one by one, so a bad value costs only its own translation.
ResourceBundle::ResourceBundle(const json::Json& tables, FileLookup files) : files_(std::move(files)) {
    if (!tables.is_object()) return;
    for (const auto& [language, table] : tables.items()) {
        if (!table.is_object()) continue;
        auto& out = tables_[language];
        for (const auto& [key, value] : table.items())
            if (value.is_string()) out.emplace(key, value.get<std::string>());
    }
}

std::optional<std::string_view> ResourceBundle::file(std::string_view name) const {
    return files_ ? files_(name) : std::nullopt;
}

std::optional<std::string> ResourceBundle::translation(std::string_view key, std::string_view locale) const {
    auto find = [&](std::string_view language) -> std::optional<std::string> {
        const auto table = tables_.find(language);
        if (table == tables_.end()) return std::nullopt;
        const auto entry = table->second.find(key);
        if (entry == table->second.end()) return std::nullopt;
        return entry->second;
    };
    if (auto t = find(locale)) return t;
    // "de_AT" is tried whole first and then as "de". The cut is made once, at the first separator,
    // so "zh_Hant_TW" goes straight to "zh".
    const auto cut = locale.find_first_of("_-@");
    if (cut != std::string_view::npos) return find(locale.substr(0, cut));
    return std::nullopt;
}

std::string ResourceBundle::localized(std::string_view key, std::string_view englishDefault,
                                      const std::vector<FormatArg>& args) const {
    if (!tables_.empty())
        if (auto t = translation(key, currentLocale())) return format(*t, args);
    return format(englishDefault, args);
}

std::string ResourceBundle::currentLocale() { return icu::Locale::getDefault().getName(); }

// Handles %@, %d, %lld and %%, optionally with a position: "%2$@ of %1$lld" with the arguments 3
// and "x" gives "x of 3". The type of the argument, not the specifier, decides how it is written.
std::string ResourceBundle::format(std::string_view fmt, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    std::size_t next = 0;
    auto insert = [&](std::size_t index) {
        // A specifier without an argument writes nothing but is still consumed.
        if (index >= args.size()) return;
        if (const auto* s = std::get_if<std::string>(&args[index])) out += *s;
        else out += std::to_string(std::get<std::int64_t>(args[index]));
    };
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            out.push_back(fmt[i]);
            continue;
        }
        std::size_t j = i + 1;
        if (j < fmt.size() && fmt[j] == '%') {
            out.push_back('%');
            i = j;
            continue;
        }
        // An optional position: digits followed by '$'.
        std::optional<std::size_t> position;
        // Reads at most three digits, which keeps the number small. k runs ahead of j, so digits
        // without a "$" after them leave j where it was.
        std::size_t k = j;
        std::size_t number = 0;
        while (k < fmt.size() && fmt[k] >= '0' && fmt[k] <= '9' && k - j < 3) number = number * 10 + static_cast<std::size_t>(fmt[k++] - '0');
        if (k > j && k < fmt.size() && fmt[k] == '$' && number > 0) {
            position = number - 1;
            j = k + 1;
        }
        std::size_t length = 0;
        if (fmt.substr(j, 1) == "@") length = 1;
        else if (fmt.substr(j, 3) == "lld") length = 3;
        else if (fmt.substr(j, 1) == "d") length = 1;
        if (length == 0) { // not a specifier we know: keep it as written
            // Only the "%" is written here; the loop then copies the characters after it as plain
            // text.
            out.push_back('%');
            continue;
        }
        // Positioned specifiers do not advance next, so the plain ones count from the first
        // argument on their own.
        insert(position ? *position : next++);
        // Stops on the specifier's last character, because the loop's ++i steps past it.
        i = j + length - 1;
    }
    return out;
}

namespace {
std::mutex& kitLock() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const ResourceBundle> makeKitBundle() {
    const auto tables = json::parse(detail::embeddedResource("Localizable.json").value_or("{}"));
    return std::make_shared<const ResourceBundle>(tables.value_or(json::Json::object()),
                                                  [](std::string_view name) { return detail::embeddedResource(name); });
}
// Returns a reference to the shared pointer itself, so callers must hold kitLock() while they read
// or replace it.
std::shared_ptr<const ResourceBundle>& kitBundle() {
    static std::shared_ptr<const ResourceBundle> bundle = makeKitBundle();
    return bundle;
}
} // namespace

std::shared_ptr<const ResourceBundle> KitResources::bundle() {
    std::lock_guard guard(kitLock());
    return kitBundle();
}

// Hands back the previous bundle so that a caller can restore it later. A null next brings back a
// freshly built kit bundle, so the pointer is not left empty.
std::shared_ptr<const ResourceBundle> KitResources::replaceBundle(std::shared_ptr<const ResourceBundle> next) {
    std::lock_guard guard(kitLock());
    auto old = std::move(kitBundle());
    kitBundle() = next ? std::move(next) : makeKitBundle();
    return old;
}

} // namespace wendrix
