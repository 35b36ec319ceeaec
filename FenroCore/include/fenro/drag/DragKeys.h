#pragma once

#include "wendrix/basics/Json.h"

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

namespace fenro {

// A set of modifier keys held during a drag or a pointer gesture. Stored as its raw value:
// control 1, option 2, shift 4, command 8, fn 16.
struct DragKeys {
    std::int64_t raw = 0;

    static constexpr std::int64_t controlBit = 1;
    static constexpr std::int64_t optionBit = 2;
    static constexpr std::int64_t shiftBit = 4;
    static constexpr std::int64_t commandBit = 8;
    static constexpr std::int64_t fnBit = 16;

    static constexpr DragKeys none() { return {0}; }
    static constexpr DragKeys control() { return {controlBit}; }
    static constexpr DragKeys option() { return {optionBit}; }
    static constexpr DragKeys shift() { return {shiftBit}; }
    static constexpr DragKeys command() { return {commandBit}; }
    static constexpr DragKeys fn() { return {fnBit}; }

    friend constexpr bool operator==(DragKeys, DragKeys) = default;
    constexpr DragKeys operator|(DragKeys o) const { return {raw | o.raw}; }

    constexpr bool isEmpty() const { return raw == 0; }
    // Every key of `other` is in this set.
    constexpr bool contains(DragKeys other) const { return (raw & other.raw) == other.raw; }

    // One row per key, in display order: the key, its bit in the event modifier flags, its name.
    struct Row;
    static const std::array<Row, 5>& rows();

    // The keys whose modifier flag is set in an event's modifier flags; other bits are ignored.
    static DragKeys fromEventFlags(std::uint64_t flags);

    // The names of the keys held, in row order, joined by "+" as the desktop writes them:
    // "Ctrl+Alt+Super", "Ctrl+Fn" ("" for none).
    std::string text() const;

    // Coded as the raw value; any integer reads (unknown bits are kept).
    wendrix::json::Json toJson() const { return raw; }
    static std::optional<DragKeys> fromJson(const wendrix::json::Json& json) {
        if (auto i = wendrix::json::asInteger(json)) return DragKeys{*i};
        return std::nullopt;
    }
};

struct DragKeys::Row {
    DragKeys key;
    std::uint64_t eventFlag;
    std::string_view name;
};

} // namespace fenro
