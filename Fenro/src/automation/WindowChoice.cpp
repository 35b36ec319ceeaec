#include "fenro/controller/automation/WindowChoice.h"

#include <array>

namespace fenro {

namespace {
constexpr std::array<WindowChoice, 2> windowCases{{{WindowChoice::Value::front}, {WindowChoice::Value::underPointer}}};
}

std::span<const WindowChoice> WindowChoice::allCases() { return windowCases; }

std::optional<WindowChoice> WindowChoice::fromRaw(std::string_view raw) {
    for (const WindowChoice c : windowCases) {
        if (c.rawValue() == raw) return c;
    }
    return std::nullopt;
}

std::string_view WindowChoice::rawValue() const { return value == Value::front ? "front" : "underPointer"; }

std::string WindowChoice::title() const {
    return value == Value::front ? "The front window" : "The window under the pointer";
}

} // namespace fenro
