#include "fenro/controller/automation/WindowChoice.h"

#include "wendrix/basics/RawCases.h"

namespace fenro {

namespace {
constexpr wendrix::RawCases<WindowChoice, 2> windowCases{{"front", "underPointer"}};
}

std::span<const WindowChoice> WindowChoice::allCases() { return windowCases.all(); }

std::optional<WindowChoice> WindowChoice::fromRaw(std::string_view raw) { return windowCases.fromRaw(raw); }

std::string_view WindowChoice::rawValue() const { return windowCases.rawValue(*this); }

std::string WindowChoice::title() const {
    return value == Value::front ? "The front window" : "The window under the pointer";
}

} // namespace fenro
