#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace wendrix {

// A change token for a tick table's rows: any value with equality, kept without its type. Two
// tokens are equal when they hold values of the same type that compare equal; text literals are
// kept as strings, so they compare by their characters.
class TickTableRowsKey {
public:
    template <class T>
        requires(!std::same_as<std::decay_t<T>, TickTableRowsKey> && !std::is_pointer_v<std::decay_t<T>>)
    explicit TickTableRowsKey(T value) : held_(std::make_shared<Held<std::decay_t<T>>>(std::move(value))) {}
    explicit TickTableRowsKey(const char* text) : TickTableRowsKey(std::string(text)) {}

    friend bool operator==(const TickTableRowsKey& a, const TickTableRowsKey& b) {
        return a.held_ == b.held_ || a.held_->equals(*b.held_);
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual bool equals(const Base& other) const = 0;
    };
    template <class T>
    struct Held final : Base {
        explicit Held(T v) : value(std::move(v)) {}
        bool equals(const Base& other) const override {
            const auto* same = dynamic_cast<const Held*>(&other);
            return same && bool(same->value == value);
        }
        T value;
    };

    std::shared_ptr<const Base> held_;
};

} // namespace wendrix
