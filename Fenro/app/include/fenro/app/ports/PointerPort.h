#pragma once

#include "fenro/pointer/PointerSettings.h"

namespace fenro {

// The pointer watcher as the application delegate drives it. The program's is `PointerWatch`;
// the delegate's tests record the calls.
class PointerPort {
public:
    virtual ~PointerPort() = default;
    // The pointer settings and whether shortcuts are paused, on every change of either.
    virtual void update(const PointerSettings& settings, bool paused) = 0;
    // Abandons a gesture under way: a moved or resized window goes back, the ring goes away.
    virtual void cancel() = 0;
};

} // namespace fenro
