#pragma once

#include "wendrix/basics/Json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wendrix {

// One value inserted into a text format: a text for "%@", a whole number for "%lld".
using FormatArg = std::variant<std::string, std::int64_t>;

// A bundle of resources: named files and localized text tables.
//
// Text tables map a language ("de", or a full locale such as "pt_BR") to key/format pairs. A look-up
// tries the full locale first, then its language, and falls back to the English default. Formats
// use "%@" for a text and "%lld" for a whole number, in order or numbered ("%2$@"); "%%" is a
// percent sign.
class ResourceBundle {
public:
    using FileLookup = std::function<std::optional<std::string_view>(std::string_view name)>;

    ResourceBundle() = default;
    // `tables`: {"de": {"key": "format", ...}, ...}; entries that are not texts are ignored.
    ResourceBundle(const json::Json& tables, FileLookup files);

    // The resource file `name` (with its extension), or nothing.
    std::optional<std::string_view> file(std::string_view name) const;

    // The translated format for `key` in `locale` (an identifier such as "de_CH"), or nothing.
    std::optional<std::string> translation(std::string_view key, std::string_view locale) const;

    // The text for `key` in the current locale (ICU's default), filled with `args`; the English
    // default, filled with the same arguments, when there is no translation.
    std::string localized(std::string_view key, std::string_view englishDefault,
                          const std::vector<FormatArg>& args = {}) const;

    // Fills a format with arguments. A missing argument inserts nothing; an argument of the other
    // kind is inserted as it is.
    static std::string format(std::string_view format, const std::vector<FormatArg>& args);

    // The current locale's identifier, as ICU's default locale gives it.
    static std::string currentLocale();

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
    FileLookup files_;
};

// The kit's own resource bundle: its text tables and files (among them the shipped copy of the
// family application list), compiled into the library and made once.
struct KitResources {
    static std::shared_ptr<const ResourceBundle> bundle();
    // Puts another bundle in place of the kit's (tests, or an application bringing its own
    // translations); nothing puts the kit's own back. Returns the previous one.
    static std::shared_ptr<const ResourceBundle> replaceBundle(std::shared_ptr<const ResourceBundle> next);
};

} // namespace wendrix
