#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fenro {

// Which window an automation action moves: the front window or the one under the pointer.
struct WindowChoice {
    enum class Value { front, underPointer };
    Value value = Value::front;

    static std::span<const WindowChoice> allCases();
    static std::optional<WindowChoice> fromRaw(std::string_view raw);
    std::string_view rawValue() const;
    std::string title() const;
    friend bool operator==(const WindowChoice&, const WindowChoice&) = default;
};

} // namespace fenro
