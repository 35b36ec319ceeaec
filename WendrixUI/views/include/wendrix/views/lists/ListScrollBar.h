#pragma once

class QScrollBar;

namespace wendrix {

// How the kit's lists draw their vertical scroll bar: a thin grey thumb over no track and no arrow
// buttons, readable on the dark and the light look alike.
struct ListScrollBar {
    static void apply(QScrollBar& bar);
    static constexpr int width = 10;
};

} // namespace wendrix
