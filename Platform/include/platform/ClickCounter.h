#pragma once

#include "wendrix/geometry/Point.h"

#include <cmath>
#include <optional>

namespace platform {

// Counts the presses of one button that follow each other within the double-click time and
// distance: 1 for a first press, 2 for the second of a double-click, and so on.
class ClickCounter {
public:
    double interval = 0.4;  // seconds
    double distance = 5;    // points on either axis

    int press(wendrix::Point at, double time) {
        if (last_ && time - last_->time <= interval && time >= last_->time &&
            std::abs(at.x - last_->at.x) <= distance && std::abs(at.y - last_->at.y) <= distance)
            ++count_;
        else
            count_ = 1;
        last_ = Last{at, time};
        return count_;
    }
    void reset() { last_.reset(), count_ = 0; }

private:
    struct Last {
        wendrix::Point at;
        double time = 0;
    };
    std::optional<Last> last_;
    int count_ = 0;
};

} // namespace platform
