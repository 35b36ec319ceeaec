#pragma once

#include "fenro/app/DisplaySnapshot.h"
#include "fenro/shelf/ShelfSettings.h"

namespace fenro {

class ShelfEngine;

// STAND-IN for the shelf's column tab strips and its look (indicator strips, front-window border
// and dimming), which are not built yet: nothing is drawn.
class StandInShelfLook {
public:
    void layout(ShelfEngine*, const ShelfSettings&, const DisplaySnapshot&) {}
    void gliding(bool, ShelfEngine*, const DisplaySnapshot&) {}
    void hideAll() {}
};

} // namespace fenro
