#pragma once

#include "fenro/commands/Command.h"
#include "wendrix/system/Binding.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace fenro {

// The grid commands without a tile each: a heading naming the chosen grid family, a row of the
// seven families' signs, and a 288 × 168 board with the family's cells at their true
// proportions, numbered in reading order. Hovering a cell sets the panel's hovered command;
// clicking one calls the action with its command.
class GridPicker : public QWidget {
public:
    using Hovered = wendrix::Binding<std::optional<Command>>;

    GridPicker(Hovered hovered, std::function<void(Command)> action, QWidget* parent = nullptr);
    ~GridPicker() override;

    static constexpr double boardWidth = 288;
    static constexpr double boardHeight = 168;
    static constexpr int familyHeight = 26;

    // The family's name: "6 columns" for a one-row family, else its group's title.
    static QString familyName(const Command::GridFamily& family);
    // A cell's rectangle on the board: the command's frame from the layout engine on a desk of the
    // board less 6 points, under the default options, less 2 points on every side.
    static QRectF cellRect(Command command);

    int grid() const { return grid_; }
    // Chooses the family at `index` of the grid families.
    void choose(int index);
    // The hovered command changed elsewhere: the cells follow.
    void refresh();

    // The heading's family name as shown.
    QString familyTitle() const;
    const std::vector<QAbstractButton*>& familyButtons() const { return familyButtons_; }
    // The chosen family's cells, in order.
    const std::vector<QAbstractButton*>& cells() const { return cells_; }
    QWidget* board() const { return board_; }
    // How chosen a family's button looks now, how lit a cell is and how far it has come in: 0 to
    // 1, between while the kit's spring moves them.
    double familyChosen(int index) const;
    double cellLit(std::size_t index) const;
    double cellShown(std::size_t index) const;

private:
    void rebuildCells();

    Hovered hovered_;
    std::function<void(Command)> action_;
    int grid_ = 0;
    QWidget* familyLabel_ = nullptr;
    std::vector<QAbstractButton*> familyButtons_;
    std::vector<QAbstractButton*> cells_;
    QWidget* board_ = nullptr;
};

} // namespace fenro
