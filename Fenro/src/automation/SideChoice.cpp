#include "fenro/controller/automation/SideChoice.h"

#include "wendrix/basics/RawCases.h"

namespace fenro {

namespace {
constexpr wendrix::RawCases<SideChoice, 2> sideCases{{"left", "right"}};
}

std::span<const SideChoice> SideChoice::allCases() { return sideCases.all(); }

std::optional<SideChoice> SideChoice::fromRaw(std::string_view raw) { return sideCases.fromRaw(raw); }

std::string_view SideChoice::rawValue() const { return sideCases.rawValue(*this); }

std::string SideChoice::title() const { return value == Value::left ? "On the left" : "On the right"; }

} // namespace fenro
