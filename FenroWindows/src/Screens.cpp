/*
 * Reads the screen source on each call and turns its screens into Display values or identifier
 * strings, in the source's order.
 */
#include "fenro/windows/Screens.h"

#include <cmath>

namespace fenro {

std::optional<wendrix::Point> Screens::pointer(platform::ScreenSource& source) {
    if (source.screens().empty()) return std::nullopt;
    return source.pointer();
}

std::vector<Display> Screens::displays(platform::ScreenSource& source) {
    std::vector<Display> out;
    for (const auto& s : source.screens()) out.push_back(Display{s.frame, s.visibleFrame, s.topInset > 0});
    return out;
}

std::vector<std::string> Screens::displayIdentifiers(platform::ScreenSource& source) {
    std::vector<std::string> out;
    for (const auto& s : source.screens()) out.push_back(displayIdentifier(s));
    return out;
}

std::string Screens::displayIdentifier(const platform::Screen& screen) {
    if (screen.identifier && !screen.identifier->empty()) return *screen.identifier;
    // Casting infinity or NaN to an integer is undefined, so they count as 0. Fractions are cut
    // off: a 1512.9 by 982.0 frame gives "1512x982".
    auto whole = [](double v) -> long long { return std::isfinite(v) ? static_cast<long long>(std::trunc(v)) : 0; };
    return std::to_string(whole(screen.frame.width)) + "x" + std::to_string(whole(screen.frame.height));
}

} // namespace fenro
