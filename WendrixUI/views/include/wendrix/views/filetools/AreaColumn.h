#pragma once

#include "wendrix/views/filetools/AreaTile.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QShortcut;
class QVBoxLayout;

namespace wendrix {

// The column of a file tool's area sidebar (see `AreaSidebar`): 72 points wide on the control
// fill at half strength with a hairline along its trailing edge, the tiles at the top, 4 points
// apart, 8 points from the top. Ctrl+1 to Ctrl+9 press the first nine tiles. With a dock space
// (an enclosing widget) it reports where each tile's symbol box stands in it, when first laid out
// and whenever that changes.
class AreaColumn : public QWidget {
public:
    // The sidebar's width (named so as not to hide the widget's own `width()`).
    static constexpr double sidebarWidth = 72;
    static constexpr QSizeF iconSize{AreaTile::boxWidth, AreaTile::boxHeight};

    std::size_t tileCount() const { return tiles_.size(); }
    AreaTile* tile(std::size_t index) const { return tiles_.at(index); }
    // Reads the selection again and lights the tiles it names.
    void refresh();

protected:
    AreaColumn(QWidget* dockSpace, QWidget* parent);

    // The tiles for `faces`, top to bottom; `kept[i]` is the index of the present tile that shows
    // face i, or none for a new tile. Tiles not kept go.
    void setTiles(const std::vector<AreaTile::Face>& faces, const std::vector<std::optional<std::size_t>>& kept);

    virtual bool isSelected(std::size_t index) const = 0;
    virtual void choose(std::size_t index) = 0;
    virtual void reportFrame(std::size_t index, const QRectF& frame) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void reportFrames();
    void watchAncestors();

    QVBoxLayout* column_;
    std::vector<AreaTile*> tiles_;
    std::vector<std::optional<QRectF>> reported_;
    QPointer<QWidget> dockSpace_;
    std::vector<QPointer<QWidget>> watched_;
    std::array<QShortcut*, 9> shortcuts_{};
};

} // namespace wendrix
