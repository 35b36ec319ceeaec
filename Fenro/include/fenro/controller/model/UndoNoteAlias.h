#pragma once

#include "wendrix/basics/UndoNote.h"

namespace fenro {

// The kit's undo note, under the name the controller's operations use.
using UndoNote = wendrix::UndoNote;

} // namespace fenro
