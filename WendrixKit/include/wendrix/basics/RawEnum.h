#pragma once

#include "wendrix/basics/Json.h"
#include "wendrix/basics/RawCases.h"
#include "wendrix/basics/RawValue.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

// Case types stored by raw value, with their cases stated once.
//
// `WENDRIX_RAW_CASES(DishCases, soup, salad, float_)` declares the struct `DishCases` holding
// the enumeration `Value` of those cases (0, 1, 2, ... in the order written, no initializers) and
// the list as written. A case's raw name is its name; a case named after a keyword carries a
// trailing underscore its raw name leaves out (`float_` is "float"). The class over them derives
// from `RawEnum`:
//
//     class Dish : public wendrix::RawEnum<Dish, DishCases> {
//     public:
//         using RawEnum::RawEnum;
//         ...
//     };
//
// A `Dish` converts to and from its `Value`, so it is switched over and compared by case
// (`Dish::soup`), and orders by case position. It answers `rawValue`, `fromRaw` (an exact match:
// letter case matters), `allCases` (in case order), `toJson` and `fromJson` (a raw name; anything
// else fails), and is written to a stream by raw name and hashed by position.
#define WENDRIX_RAW_CASES(Name, ...)                                                                                   \
    struct Name {                                                                                                      \
        enum Value : std::uint8_t { __VA_ARGS__ };                                                                     \
        static constexpr std::string_view caseList = #__VA_ARGS__;                                                     \
    }

namespace wendrix {

template <class Self, class C>
class RawEnum : public C {
public:
    using Cases = C;
    using Value = typename C::Value;
    static constexpr std::size_t count = detail::caseCount(C::caseList);

    constexpr RawEnum() = default;
    constexpr RawEnum(Value v) : value_(v) {}
    constexpr operator Value() const { return value_; }
    constexpr Value value() const { return value_; }
    // Case position, 0 ... count - 1.
    constexpr int position() const { return static_cast<int>(value_); }

    std::string_view rawValue() const { return table().rawValue(Self(value_)); }
    static std::optional<Self> fromRaw(std::string_view text) { return table().fromRaw(text); }
    static std::span<const Self> allCases() { return table().all(); }

    json::Json toJson() const { return json::Json(std::string(rawValue())); }
    static std::optional<Self> fromJson(const json::Json& value) {
        if (!value.is_string()) return std::nullopt;
        return fromRaw(value.get_ref<const std::string&>());
    }

    friend std::ostream& operator<<(std::ostream& os, const Self& c) { return os << c.rawValue(); }

private:
    static const RawCases<Self, count>& table() {
        static constexpr RawCases<Self, count> cases{detail::caseNames<count>(C::caseList)};
        return cases;
    }

    Value value_ = Value{};
};

// A class over `RawEnum`.
template <class T>
concept RawEnumType = std::derived_from<T, RawEnum<T, typename T::Cases>>;

} // namespace wendrix

template <wendrix::RawEnumType T>
struct std::hash<T> {
    std::size_t operator()(const T& c) const noexcept { return std::hash<int>{}(c.position()); }
};
