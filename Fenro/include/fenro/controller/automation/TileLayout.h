#pragma once

#include "fenro/commands/Command.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fenro {

// The many-window arrangement an automation action tiles with.
struct TileLayout {
    enum class Value { grid, appGrid, columns, rows, cascade, appCascade, mirror };
    Value value = Value::grid;

    static std::span<const TileLayout> allCases();
    static std::optional<TileLayout> fromRaw(std::string_view raw);
    std::string_view rawValue() const;
    // How a choice shows itself, e.g. "Tile all windows".
    std::string title() const;
    // The window command it runs.
    Command command() const;
    friend bool operator==(const TileLayout&, const TileLayout&) = default;
};

} // namespace fenro
