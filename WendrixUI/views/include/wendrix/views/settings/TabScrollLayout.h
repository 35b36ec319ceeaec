#pragma once

#include <vector>

namespace wendrix {

// How the settings page's tab area holds its content: as high as the content up to a limit set
// by the screens, scrolling (with room below the content and a fade over the last points) only
// when the content itself is taller than the limit.
struct TabScrollLayout {
    static constexpr double maxLimit = 600;
    static constexpr double screenMargin = 160;
    static constexpr double scrollPadding = 32;
    static constexpr double fadeHeight = 24;

    bool scrolls = false;
    // The area's height: the smaller of the limit and the measured height, at least 1.
    double height = 1;
    // Room under the content while it scrolls.
    double padding = 0;
    // The faded strip at the bottom while it scrolls.
    double fade = 0;
    // The padded content's height as measured with this layout in force.
    double measured = 0;

    // The smallest visible height among the screens less 160, at most 600; 600 without screens.
    static double limit(const std::vector<double>& visibleHeights);
    // The layout for content `content` high (without any padding) under `limit`. The decision
    // rests on the content alone, so content that fits stops scrolling even after the padding of
    // an earlier scroll was measured with it.
    static TabScrollLayout decide(double content, double limit);
    // The same from a measured height that includes `paddingInForce`.
    static TabScrollLayout fromMeasured(double measured, double paddingInForce, double limit) {
        return decide(measured - paddingInForce, limit);
    }
};

} // namespace wendrix
