#pragma once

#include "fenro/geometry/Fraction.h"

#include "wendrix/basics/Json.h"
#include "wendrix/identity/ResourceBundle.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The catalog of the application's own user-visible texts.
//
// Every text has a dotted key ("panel.columnsGrid") and an English default, written once in
// FenroCore/words/english.txt and compiled into a table sorted by key. Callers never name keys:
// they call the member named after the key ("panel.columnsGrid": `Words::panelColumnsGrid(3)`),
// or the member of a family chosen by an enumeration value (`Words::refusal`, `Words::again`).
// A member with values takes them in the order of their placeholders in the English default:
// "%@" takes a text, "%lld" a whole number; "%2$@" and "%1$lld" pick a value by position; any
// other "%" is a literal percent sign. Inserted values are never read as formats.
//
// Each call looks its key up in the translations for the current locale (ICU's default locale:
// the full identifier first, then its language) and falls back to the English default; nothing is
// cached. Members may be called from any thread.
namespace fenro::Words {

struct Entry {
    std::string_view key;
    std::string_view english;
};

// Every text of the catalog, sorted by key.
std::span<const Entry> table();
// The English default of `key`, or nothing for a key the catalog does not have.
std::optional<std::string_view> english(std::string_view key);

// The translation of `key` in the current locale, filled with `values`; else `englishDefault`
// filled with them. Members use this with their own key and the table's default.
std::string text(std::string_view key, std::string_view englishDefault,
                 const std::vector<wendrix::FormatArg>& values = {});

// The translated format of `key` in the current locale, else `englishDefault`, with its
// placeholders left in place for the caller to fill.
std::string format(std::string_view key, std::string_view englishDefault);

// The translations in use (none until the application installs some).
std::shared_ptr<const wendrix::ResourceBundle> translations();
// Puts `next` in place of the translations in use (none for nothing) and returns the previous.
std::shared_ptr<const wendrix::ResourceBundle> useTranslations(std::shared_ptr<const wendrix::ResourceBundle> next);

// Translations read and checked against the catalog. An entry is left out, with a line in
// `problems`, when its key is not in the catalog, when it is not a text, or when it asks for a
// value the English default does not give (a position past the last value, or a number where
// the default has a text and the reverse). Translations may leave values out or reorder them.
struct Translations {
    std::shared_ptr<const wendrix::ResourceBundle> bundle;
    std::vector<std::string> problems;
};
// `tables`: {"de": {"panel.grids": "Raster", ...}, "pt_BR": {...}}.
Translations readTranslations(const wendrix::json::Json& tables);
// One file per locale in `folder`, named after the locale ("de.json", "pt_BR.json"), each an
// object of key → text. Unreadable files are skipped with a line in `problems`; a missing folder
// gives no translations and no problem.
Translations loadTranslations(const std::filesystem::path& folder);

// The fixed label of a size fraction, the same in every language: "1/4", "1/3", "1/2", "2/3",
// "3/4". Not looked up.
std::string_view fraction(Fraction fraction);

} // namespace fenro::Words
