#pragma once

#include "fenro/commands/Command.h"
#include "fenro/app/panel/Tile.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace fenro {

// A titled group of tiles: the section label over rows of tiles, 6 points apart each way, at the
// leading edge (six tiles fill the panel's 288 points). The tiles share the panel's hovered
// command; a tile's click calls the action with its command.
class TileRow : public QWidget {
public:
    TileRow(const QString& title, const std::vector<std::vector<Command>>& rows, Tile::Hovered hovered,
            std::function<void(Command)> action, QWidget* parent = nullptr);
    ~TileRow() override;

    static constexpr int spacing = 6;

    const std::vector<Tile*>& tiles() const { return tiles_; }
    // The hovered command changed elsewhere: every tile follows.
    void refresh();

private:
    std::vector<Tile*> tiles_;
};

} // namespace fenro
