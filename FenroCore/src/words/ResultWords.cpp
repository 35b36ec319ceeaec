/*
 * Words the outcome of reading settings files, URL requests and workspace runs. Its functions
 * mostly adapt typed results, such as enums, a map of counts or a variant, to simpler wording
 * functions, and pass the app name or a looked-up name along where a sentence needs it.
 */
#include "fenro/words/ResultWords.h"

#include "fenro/words/CommandWords.h"
#include "fenro/words/GeneralWords.h"
#include "fenro/words/RequestWords.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/SkipWords.h"
#include "fenro/words/YoursWords.h"

#include <vector>

namespace fenro::Words {

// damaged leaves the switch and shares the last return with any unlisted kind, so an unknown
// problem reads as damage. The app name matters only for newer and notFenro.
std::string fileProblem(const SettingsFile::Problem& problem, std::string_view app) {
    switch (problem.kind) {
    case SettingsFile::Problem::Kind::newer: return fileNewer(app);
    case SettingsFile::Problem::Kind::notFenro: return fileNotFenro(app);
    case SettingsFile::Problem::Kind::damaged: break;
    }
    return fileDamaged();
}

std::string fileDamagedNamed(std::string_view file) { return say<"file.damagedNamed">(file); }

// No damage value selects the unopened text; recordUnreadable doubles as the fallback for unlisted
// values.
std::string fileDamageReason(std::optional<SettingsFile::Problem::Damage> damage) {
    using Damage = SettingsFile::Problem::Damage;
    if (!damage) return say<"file.damage.unopened">();
    switch (*damage) {
    case Damage::tooLarge: return say<"file.damage.tooLarge">();
    case Damage::notJson: return say<"file.damage.notJson">();
    case Damage::notAnObject: return say<"file.damage.notAnObject">();
    case Damage::recordNotAnObject: return say<"file.damage.recordNotAnObject">();
    case Damage::recordUnreadable: break;
    }
    return say<"file.damage.recordUnreadable">();
}

// Spreads the map over an array indexed by the section's enum value, then calls the SectionCounts
// overload. Sections absent from the map stay 0: a map holding only the section of value 1 with
// count 4 sets ordered[1] to 4.
std::string fileChanges(const std::map<SettingsFile::Section, int>& counts) {
    SectionCounts ordered{};
    for (const auto& [section, count] : counts) {
        const auto index = static_cast<std::size_t>(section);
        // An index beyond the array is dropped, not written; a negative enum value becomes a huge
        // size_t and is dropped too.
        if (index < ordered.size()) ordered[index] = count;
    }
    return fileChanges(ordered);
}

// name is used only for layouts and workspaces, where the request's id stands in if it is missing.
// The visitor needs an overload for each request type, or the visit does not compile.
std::string urlAsks(const FenroURL::Request& request, std::optional<std::string_view> name) {
    struct Asks {
        std::optional<std::string_view> name;
        std::string operator()(const FenroURL::Run& r) const { return cmd2(r.command); }
        std::string operator()(const FenroURL::Ignore& r) const { return urlAskIgnore(named(r.app)); }
        std::string operator()(const FenroURL::Listen& r) const { return urlAskListen(named(r.app)); }
        std::string operator()(const FenroURL::ApplyLayout& r) const { return std::string(name.value_or(r.id)); }
        std::string operator()(const FenroURL::RunWorkspace& r) const { return std::string(name.value_or(r.id)); }
        std::string operator()(const FenroURL::RunShelf& r) const { return shelfCmd(r.command); }
        static std::optional<std::string_view> named(const std::optional<std::string>& app) {
            if (!app) return std::nullopt;
            return std::string_view(*app);
        }
    };
    return std::visit(Asks{name}, request);
}

// Words each skip in the given order, then hands over to the overload that takes finished
// sentences. The vector owns those strings and lives until that call returns.
std::string wsRan(std::string_view name, std::int64_t placed, std::span<const Workspaces::Skip> skips) {
    std::vector<std::string> sentences;
    sentences.reserve(skips.size());
    for (const auto& skip : skips) sentences.push_back(wsSkip(skip));
    return wsRan(name, placed, std::span<const std::string>(sentences));
}

} // namespace fenro::Words
