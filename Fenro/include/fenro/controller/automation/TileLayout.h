#pragma once

#include "fenro/commands/Command.h"
#include "wendrix/basics/RawEnum.h"

#include <string>

namespace fenro {

WENDRIX_RAW_CASES(TileLayoutCases, grid, appGrid, columns, rows, cascade, appCascade, mirror);

// The many-window arrangement an automation action tiles with.
class TileLayout : public wendrix::RawEnum<TileLayout, TileLayoutCases> {
public:
    using RawEnum::RawEnum;

    // How a choice shows itself, e.g. "Tile all windows".
    std::string title() const;
    // The window command it runs.
    Command command() const;
};

} // namespace fenro
