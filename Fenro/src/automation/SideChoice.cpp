#include "fenro/controller/automation/SideChoice.h"

#include <array>

namespace fenro {

namespace {
constexpr std::array<SideChoice, 2> cases{{{SideChoice::Value::left}, {SideChoice::Value::right}}};
}

std::span<const SideChoice> SideChoice::allCases() { return cases; }

std::optional<SideChoice> SideChoice::fromRaw(std::string_view raw) {
    for (const SideChoice c : cases) {
        if (c.rawValue() == raw) return c;
    }
    return std::nullopt;
}

std::string_view SideChoice::rawValue() const { return value == Value::left ? "left" : "right"; }

std::string SideChoice::title() const { return value == Value::left ? "On the left" : "On the right"; }

} // namespace fenro
