/*
 * Titles a two-way choice: whatever isn't front is the pointer's window.
 */
#include "fenro/controller/automation/WindowChoice.h"

namespace fenro {

std::string WindowChoice::title() const {
    return value() == front ? "The front window" : "The window under the pointer";
}

} // namespace fenro
