#pragma once

#include "fenro/settings/FenroSettings.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The settings file: the whole settings record as one indented JSON document, to carry settings
// out of the program and back in. Export gives bytes and import takes bytes; the only file work
// here is the file dropped into the support folder, read once at launch.
//
//   {"app": "<version of the writer>", "settings": {...the record...}, "version": 1}
namespace fenro::SettingsFile {

inline constexpr std::int64_t version = 1;
inline constexpr std::string_view fileName = "FenroSettings.json";
// Larger files are refused as damaged without being parsed.
inline constexpr std::size_t maxBytes = 4 * 1024 * 1024;

// Why a settings or workspace file is refused.
struct Problem {
    enum class Kind { newer, damaged, notFenro };
    // What is wrong with a damaged file: larger than `maxBytes`, not JSON (or nested deeper than
    // any file we write), not a JSON object at the top, its record not an object, or its record
    // unreadable as one.
    enum class Damage { tooLarge, notJson, notAnObject, recordNotAnObject, recordUnreadable };
    Kind kind = Kind::damaged;
    // The file's format version, for `newer`.
    std::int64_t version = 0;
    // For `damaged`.
    Damage damage = Damage::notJson;

    static Problem newer(std::int64_t v) { return {Kind::newer, v}; }
    static Problem damaged(Damage why = Damage::notJson) { return {Kind::damaged, 0, why}; }
    static Problem notFenro() { return {Kind::notFenro, 0}; }

    friend bool operator==(const Problem&, const Problem&) = default;

    // The case name, with the version in parentheses for `newer`: "newer(2)", "damaged".
    std::string description() const;
};

using Result = std::variant<FenroSettings, Problem>;

// Indented, keys sorted, version 1; `app` is informative only. Encoding cannot fail: text that is
// not UTF-8 is replaced.
std::string encode(const FenroSettings& settings, std::string_view app);

// The first failing step decides: not JSON, not an object or too large: damaged; no "settings":
// notFenro; a whole-number "version" above 1: newer; "settings" not an object: damaged. The
// record is read leniently, so an empty "settings" object gives the defaults.
Result read(std::string_view bytes);
inline Result decode(std::string_view bytes) { return read(bytes); }

// The groups in which an imported record is compared with the current one before it replaces it
// whole, in the order the importer lists them.
enum class Section { shortcuts, layouts, dragging, pointer, yours, workspaces, triggers, ignored, shelf, other };

inline constexpr std::array<Section, 10> allSections{Section::shortcuts, Section::layouts, Section::dragging,
                                                     Section::pointer,   Section::yours,   Section::workspaces,
                                                     Section::triggers,  Section::ignored, Section::shelf,
                                                     Section::other};
std::string_view rawValue(Section section);
std::optional<Section> sectionFromRaw(std::string_view text);

// Changes per section, every section present; all zero means importing would change nothing.
std::map<Section, int> changes(const FenroSettings& current, const FenroSettings& imported);
bool noChanges(const std::map<Section, int>& changes);

// The bytes of a settings or workspace file the user picked: a regular file read whole, at most one
// byte past `maxBytes` (so that a larger one reads as damaged); none when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

// The file dropped into `folder` under `fileName`, read once: none when there is no readable file.
// Otherwise the file moves aside to "FenroSettings imported <stamp>.json" or "FenroSettings not
// used <stamp>.json" (" 2", " 3"... before ".json" when taken; an existing file is never
// replaced), and the result of reading it comes back. An imported file that cannot be moved is
// deleted so it is not read twice; one that was not used stays where it is.
std::optional<Result> importAtLaunch(const std::filesystem::path& folder, std::chrono::system_clock::time_point now);

// "yyyy-MM-dd HHmm" in the local time zone, Gregorian calendar and ASCII digits.
std::string stamp(std::chrono::system_clock::time_point time);

// The start-up log line for a result of `importAtLaunch`: "settings loaded from FenroSettings.json"
// or "FenroSettings.json not used: newer(2)".
std::string launchLine(const Result& result);

} // namespace fenro::SettingsFile
