#pragma once

namespace fenro {

// The click tap as the application delegate switches it. The program's is `ClickTap`; the
// delegate's tests record the calls.
class ClickPort {
public:
    virtual ~ClickPort() = default;
    // True when the tap is in the wanted state afterwards; false only when it was asked on and
    // could not be made. Asked on again, it takes the current bindings.
    virtual bool setEnabled(bool on) = 0;
};

} // namespace fenro
