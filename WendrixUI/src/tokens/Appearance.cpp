/*
 * Picks dark or light from the desktop's signals in a fixed order: the portal's color scheme, the
 * theme name, the window lightness, and light when none of them decides.
 */
#include "wendrix/tokens/Appearance.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace wendrix {

namespace {

bool endsWithDarkSuffix(std::string_view name) {
    constexpr std::string_view suffix = "-dark";
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char s, char c) { return s == std::tolower(static_cast<unsigned char>(c)); });
}

} // namespace

Appearance AppearanceSignals::decide() const {
    if (portalColorScheme == 1u) return Appearance::dark;
    if (portalColorScheme == 2u) return Appearance::light;
    // Once there is a theme name the lightness is not consulted: Foo-Dark gives dark and plain Foo
    // gives light.
    if (themeName) return endsWithDarkSuffix(*themeName) ? Appearance::dark : Appearance::light;
    if (windowLightness) return *windowLightness < 128 ? Appearance::dark : Appearance::light;
    return Appearance::light;
}

} // namespace wendrix
