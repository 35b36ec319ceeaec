#pragma once

#include "wendrix/lists/ListKey.h"

class QKeyEvent;

namespace wendrix {

// A Qt key press as the kit's list pieces read it. Backspace is the delete key and Delete the
// forward delete key; the keypad's Enter stays apart from Return.
ListKey listKeyOf(const QKeyEvent& event);

} // namespace wendrix
