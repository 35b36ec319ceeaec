#pragma once

#include "fenro/layouts/CustomLayout.h"
#include "wendrix/system/Binding.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

class YourTile;

// A titled grid of the user's own layouts: the section label over rows of at most 6 tiles, 6
// points apart each way, at the leading edge. Only the tile under the pointer is lit; a click
// calls the action with its layout. The hovered layout is kept by the grid itself, or by its host
// through a binding that the host may also read for its own lines.
class YoursTiles : public QWidget {
public:
    using Hovered = wendrix::Binding<std::optional<CustomLayout>>;

    YoursTiles(const QString& title, std::vector<CustomLayout> layouts, std::function<void(const CustomLayout&)> action,
               QWidget* parent = nullptr);
    // The hovered layout lives in `hovered`; after the host changes it, `refresh` lights the tiles.
    YoursTiles(const QString& title, std::vector<CustomLayout> layouts, Hovered hovered, std::function<void(const CustomLayout&)> action,
               QWidget* parent = nullptr);

    static constexpr std::size_t perRow = 6;
    static constexpr int spacing = 6;

    // The layouts in rows of at most 6, in list order.
    static std::vector<std::vector<CustomLayout>> rowsOf(const std::vector<CustomLayout>& layouts);

    const std::vector<YourTile*>& tiles() const { return tiles_; }
    // The id of the hovered layout.
    std::optional<std::string> hovered() const;
    // The tiles follow the hovered layout.
    void refresh();

private:
    std::vector<CustomLayout> layouts_;
    std::vector<YourTile*> tiles_;
    // Where the grid keeps the hovered layout when its host does not.
    std::optional<CustomLayout> own_;
    Hovered hovered_;
};

} // namespace fenro
