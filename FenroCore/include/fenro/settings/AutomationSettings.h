#pragma once

#include "wendrix/basics/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// Whether fenro:// requests are accepted at all, and which senders may send them unasked.
struct AutomationSettings {
    bool urlsOn = true;
    // Bundle identifiers in the order they were allowed.
    std::vector<std::string> allowed;

    friend bool operator==(const AutomationSettings&, const AutomationSettings&) = default;

    // Appends the identifier unless it is allowed already.
    void allow(std::string_view appId);
    // Removes every occurrence of the identifier.
    void disallow(std::string_view appId);

    // {"urlsOn", "allowed"}, both always written.
    wendrix::json::Json toJson() const;
    // Fails only when the value is no object; a missing or mistyped "urlsOn" is true, a missing
    // "allowed" or one that is not an array of texts is empty.
    static std::optional<AutomationSettings> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
