/*
 * Maps elapsed time to progress, 0 at the start and 1 from the duration on; a spring wins over a
 * timing function, and with neither the progress is linear.
 */
#include "wendrix/motion/LayerAnimation.h"

namespace wendrix {

double LayerAnimation::progress(double elapsed) const {
    if (elapsed <= 0) return 0;
    if (elapsed >= duration) return 1;
    if (spring) return spring->valueAt(elapsed);
    return timingFunction ? timingFunction->valueAt(elapsed / duration) : elapsed / duration;
}

} // namespace wendrix
