#pragma once

namespace fenro {

// The stack list as the application delegate switches it. The program's is `StackList`; the
// delegate's tests record the calls.
class StackListPort {
public:
    virtual ~StackListPort() = default;
    virtual void setEnabled(bool on) = 0;
};

} // namespace fenro
