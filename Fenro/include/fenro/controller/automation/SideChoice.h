#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fenro {

// The side an automation action puts the side application on.
struct SideChoice {
    enum class Value { left, right };
    Value value = Value::left;

    static std::span<const SideChoice> allCases();
    static std::optional<SideChoice> fromRaw(std::string_view raw);
    std::string_view rawValue() const;
    std::string title() const;
    friend bool operator==(const SideChoice&, const SideChoice&) = default;
};

} // namespace fenro
