#pragma once

#include <functional>
#include <utility>

namespace wendrix {

// A value that lives with the caller, handed to a control that reads it when it paints and
// writes it when the user changes it.
template <typename T>
struct Binding {
    std::function<T()> get;
    std::function<void(const T&)> set;

    T operator()() const { return get(); }

    // A binding over a variable the caller keeps alive.
    static Binding over(T& value) {
        return Binding{[&value] { return value; }, [&value](const T& v) { value = v; }};
    }
    // A binding that always reads `value` and ignores writes.
    static Binding constant(T value) {
        return Binding{[value] { return value; }, [](const T&) {}};
    }
};

} // namespace wendrix
