/*
 * Arranges custom layouts in titled rows of at most perRow tiles and keeps one hover for them all.
 * Outside, the hover is a whole CustomLayout, held by the caller's binding or by own_ when none is
 * given; the tiles see only ids. The binding byId translates between the two and refreshes every
 * tile after a change.
 */
#include "fenro/app/panel/YoursTiles.h"

#include "fenro/app/panel/YourTile.h"
#include "wendrix/views/controls/SectionLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

YoursTiles::YoursTiles(const QString& title, std::vector<CustomLayout> layouts, std::function<void(const CustomLayout&)> action,
                       QWidget* parent)
    // The grid's own place is reached through `this` when the binding is used: while the
    // constructor delegates, the object and its members do not exist yet.
    : YoursTiles(title, std::move(layouts),
                 Hovered{[this] { return own_; }, [this](const std::optional<CustomLayout>& layout) { own_ = layout; }},
                 std::move(action), parent) {}

YoursTiles::YoursTiles(const QString& title, std::vector<CustomLayout> layouts, Hovered hovered, std::function<void(const CustomLayout&)> action,
                       QWidget* parent)
    : QWidget(parent), layouts_(std::move(layouts)), hovered_(std::move(hovered)) {
    setObjectName(QStringLiteral("yoursTiles"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(new wendrix::SectionLabel(title, this));
    // The tiles speak of ids; the binding holds the layout with that id.
    YourTile::Hovered byId{[this] { return this->hovered(); },
                           [this](const std::optional<std::string>& id) {
                               // An empty id equals no layout's id, so leaving a tile ends at
                               // layouts_.end() and clears the hover, just as an unknown id does.
                               const auto found = std::find_if(layouts_.begin(), layouts_.end(), [&id](const CustomLayout& l) { return l.id == id; });
                               hovered_.set(found == layouts_.end() ? std::nullopt : std::optional<CustomLayout>(*found));
                               // The new value must be stored before the refresh, because each
                               // tile reads it back to decide whether it is lit.
                               refresh();
                           }};
    for (const auto& row : rowsOf(layouts_)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(spacing);
        for (const CustomLayout& layout : row) {
            // Action and layout are captured by copy: rowsOf returns a temporary that is gone once
            // the loop ends, while clicks come later.
            auto* tile = new YourTile(layout, byId, [action, layout] {
                if (action) action(layout);
            }, this);
            line->addWidget(tile);
            tiles_.push_back(tile);
        }
        line->addStretch(1);
        column->addLayout(line);
    }
}

std::optional<std::string> YoursTiles::hovered() const {
    // The binding is read once into a local, so the test and the id concern the same value.
    const std::optional<CustomLayout> layout = hovered_();
    if (!layout) return std::nullopt;
    return layout->id;
}

void YoursTiles::refresh() {
    for (YourTile* tile : tiles_) tile->refresh();
}

std::vector<std::vector<CustomLayout>> YoursTiles::rowsOf(const std::vector<CustomLayout>& layouts) {
    std::vector<std::vector<CustomLayout>> rows;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // A new row opens at each multiple of perRow, index 0 included, so back() always has a row
        // to add to. If perRow were 3, seven layouts would give rows of 3, 3 and 1; no layouts
        // give no rows.
        if (i % perRow == 0) rows.emplace_back();
        rows.back().push_back(layouts[i]);
    }
    return rows;
}

} // namespace fenro
