#pragma once

#include "wendrix/basics/Json.h"
#include "wendrix/basics/RawValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// How far the system leaves an application alone, in the order the settings offer them.
WENDRIX_RAW_ENUM(IgnoreScope,
    keys,        // keyboard commands only
    drag,        // keyboard commands and dragging
    everything,  // every command, drag, layout, workspace, the shelf and new windows
);

// One application the system leaves alone. Its identity in lists is `appId`; equality
// compares all three fields.
struct IgnoredApp {
    std::string appId;
    std::string name;
    IgnoreScope scope = IgnoreScope::everything;

    friend bool operator==(const IgnoredApp&, const IgnoredApp&) = default;

    wendrix::json::Json toJson() const;
    // "bundleId" and "name" must be texts; a missing, non-text or unknown "scope" reads as
    // `everything`. Other members are ignored.
    static std::optional<IgnoredApp> fromJson(const wendrix::json::Json& json);

    // A list read entry by entry: entries that cannot be read are dropped and the rest kept in
    // order; nothing when the value is no array.
    static std::optional<std::vector<IgnoredApp>> listFromJson(const wendrix::json::Json& json);
    static wendrix::json::Json listToJson(const std::vector<IgnoredApp>& list);
};

} // namespace fenro

template <>
struct std::hash<fenro::IgnoredApp> {
    std::size_t operator()(const fenro::IgnoredApp& app) const noexcept;
};
