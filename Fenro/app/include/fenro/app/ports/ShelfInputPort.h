#pragma once

namespace fenro {

// The shelf's swipe input as the application delegate switches it. The program's is
// `ShelfInput`; the delegate's tests record the calls.
class ShelfInputPort {
public:
    virtual ~ShelfInputPort() = default;
    // On while a shelf runs and shortcuts are not paused; off releases a held swipe first.
    virtual void setEnabled(bool on) = 0;
};

} // namespace fenro
