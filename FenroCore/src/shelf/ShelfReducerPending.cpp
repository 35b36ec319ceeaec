// Events whose handling has not been written yet: until it is, they leave the state as it is and
// ask for nothing, like any event that does not apply. Each moves to its own file when built.

#include "fenro/shelf/ShelfReducer.h"

namespace fenro {

using Run = ShelfReducer::Run;

void Run::handle(const ShelfEvent::Command&) {}
void Run::handle(const ShelfEvent::Dropped&) {}
void Run::handle(const ShelfEvent::Reorder&) {}
void Run::handle(const ShelfEvent::Scrolled&) {}
void Run::handle(const ShelfEvent::Settle&) {}

} // namespace fenro
