/*
 * Works out the tallest allowed scroll area and whether content has to scroll in it.
 */
#include "wendrix/views/settings/TabScrollLayout.h"

#include <algorithm>

namespace wendrix {

double TabScrollLayout::limit(const std::vector<double>& visibleHeights) {
    // Without screens the upper bound alone applies; otherwise the smallest screen decides.
    if (visibleHeights.empty()) return maxLimit;
    return std::min(maxLimit, *std::min_element(visibleHeights.begin(), visibleHeights.end()) - screenMargin);
}

TabScrollLayout TabScrollLayout::decide(double content, double limit) {
    TabScrollLayout layout;
    layout.scrolls = content > limit;
    layout.padding = layout.scrolls ? scrollPadding : 0;
    layout.fade = layout.scrolls ? fadeHeight : 0;
    layout.measured = content + layout.padding;
    // With a limit of 600, content of 500 gets height 500, and content of 700 scrolls at 600.
    layout.height = std::max(1.0, std::min(limit, layout.measured));
    return layout;
}

} // namespace wendrix
