/*
 * Titles a two-way choice: whatever isn't left reads as right.
 */
#include "fenro/controller/automation/SideChoice.h"

namespace fenro {

std::string SideChoice::title() const { return value() == left ? "On the left" : "On the right"; }

} // namespace fenro
