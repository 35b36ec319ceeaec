#pragma once

namespace fenro {

// The drag watcher as the application delegate switches it. The program's is `DragWatch`; the
// delegate's tests record the calls.
class DragPort {
public:
    virtual ~DragPort() = default;
    // Drag-to-edge snapping on or off; off ends a drag under way.
    virtual void setEnabled(bool on) = 0;
    // The guard that keeps a dragged window's pointer off open top edges; false when it was asked
    // on and cannot be had here.
    virtual bool setGuard(bool on) = 0;
};

} // namespace fenro
