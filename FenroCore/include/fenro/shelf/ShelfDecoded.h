#pragma once

#include <optional>
#include <string>
#include <utility>

namespace fenro {

// The outcome of strictly reading a shelf value from JSON: the value, or the reason it could not
// be read. Shelf values are all-or-nothing: one missing or mistyped member refuses the whole value.
template <class T>
struct ShelfDecoded {
    std::optional<T> value;
    std::string error;

    static ShelfDecoded ok(T v) { return {std::move(v), {}}; }
    static ShelfDecoded fail(std::string why) { return {std::nullopt, std::move(why)}; }

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

} // namespace fenro
