#pragma once

#include "fenro/CustomLayout.h"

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
// calls the action with its layout.
class YoursTiles : public QWidget {
public:
    YoursTiles(const QString& title, std::vector<CustomLayout> layouts, std::function<void(const CustomLayout&)> action,
               QWidget* parent = nullptr);

    static constexpr std::size_t perRow = 6;
    static constexpr int spacing = 6;

    // The layouts in rows of at most 6, in list order.
    static std::vector<std::vector<CustomLayout>> rowsOf(const std::vector<CustomLayout>& layouts);

    const std::vector<YourTile*>& tiles() const { return tiles_; }
    const std::optional<std::string>& hovered() const { return hovered_; }

private:
    std::vector<YourTile*> tiles_;
    std::optional<std::string> hovered_;
};

} // namespace fenro
