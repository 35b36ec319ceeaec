#pragma once

#include "wendrix/geometry/Rect.h"
#include "wendrix/looks/AccentPair.h"

#include <string>

namespace fenro {

// Where notes and refusals go to be seen: a short notice over the window they concern. The
// program's is `Toast`; the shell's tests record the calls.
class ToastPort {
public:
    virtual ~ToastPort() = default;
    // Shows `text` with the named symbol over `frame` (global top-left space) in `accent`,
    // without the grow when `reduceMotion`.
    virtual void show(const std::string& text, const std::string& symbol, const wendrix::AccentPair& accent,
                      bool reduceMotion, const wendrix::Rect& frame) = 0;
};

} // namespace fenro
