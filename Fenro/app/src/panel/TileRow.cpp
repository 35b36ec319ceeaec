/*
 * Lays out titled lines of command tiles that share one hover. Each tile gets a wrapped binding
 * whose setter stores the command and then refreshes the whole row, so the tile that loses the
 * hover shrinks as the new one grows.
 */
#include "fenro/app/panel/TileRow.h"

#include "wendrix/views/controls/SectionLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

TileRow::TileRow(const QString& title, const std::vector<std::vector<Command>>& rows, Tile::Hovered hovered,
                 std::function<void(Command)> action, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tileRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    auto* label = new wendrix::SectionLabel(title, this);
    label->setObjectName(QStringLiteral("tileRow.title"));
    column->addWidget(label);
    // Every tile of the row follows a change one of them makes.
    Tile::Hovered shared{hovered.get, [this, set = hovered.set](const std::optional<Command>& c) {
                             set(c);
                             // This cannot loop: a tile's refresh reads the binding and never sets
                             // it.
                             refresh();
                         }};
    for (const auto& commands : rows) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(spacing);
        for (Command command : commands) {
            auto* tile = new Tile(command, shared, [action, command] {
                if (action) action(command);
            }, this);
            tiles_.push_back(tile);
            line->addWidget(tile, 0, Qt::AlignVCenter);
        }
        // The stretch takes the spare width, so tiles in a short line keep to the left.
        line->addStretch(1);
        column->addLayout(line);
    }
}

TileRow::~TileRow() {
    // The tiles go first, while the row they may still tell of a hover change is whole.
    const std::vector<Tile*> tiles = std::move(tiles_);
    // A hover change told during the deletions ends in refresh(), which must find no tiles here,
    // since some of them are already deleted.
    tiles_.clear();
    for (Tile* tile : tiles) delete tile;
}

void TileRow::refresh() {
    for (Tile* tile : tiles_) tile->refresh();
}

} // namespace fenro
