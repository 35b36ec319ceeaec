/*
 * Lays out one tile per custom layout in rows under a section label and holds the single hovered
 * id they share. A tile writes the id through the binding, and the setter then refreshes all
 * tiles, so the one lit before goes dark.
 */
#include "fenro/app/YoursTiles.h"

#include "fenro/app/YourTile.h"
#include "wendrix/views/SectionLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

YoursTiles::YoursTiles(const QString& title, std::vector<CustomLayout> layouts, std::function<void(const CustomLayout&)> action,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("yoursTiles"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(new wendrix::SectionLabel(title, this));
    YourTile::Hovered hovered{[this] { return hovered_; },
                              [this](const std::optional<std::string>& id) {
                                  // Stored before the loop, because each refresh reads it back.
                                  hovered_ = id;
                                  for (YourTile* tile : tiles_) tile->refresh();
                              }};
    for (const auto& row : rowsOf(layouts)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(spacing);
        for (const CustomLayout& layout : row) {
            // Action and layout are copied into the closure, which outlives the constructor's
            // arguments.
            auto* tile = new YourTile(layout, hovered, [action, layout] {
                if (action) action(layout);
            }, this);
            line->addWidget(tile);
            tiles_.push_back(tile);
        }
        // Keeps a short last row to the left.
        line->addStretch(1);
        column->addLayout(line);
    }
}

std::vector<std::vector<CustomLayout>> YoursTiles::rowsOf(const std::vector<CustomLayout>& layouts) {
    std::vector<std::vector<CustomLayout>> rows;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // Index 0 opens the first row, so back() below is valid. With 3 per row, 7 layouts give
        // rows of 3, 3 and 1; no layouts give no rows.
        if (i % perRow == 0) rows.emplace_back();
        rows.back().push_back(layouts[i]);
    }
    return rows;
}

} // namespace fenro
