#pragma once

#include "wendrix/views/filetools/AreaColumn.h"
#include "wendrix/system/Binding.h"
#include "wendrix/views/filetools/FlowArea.h"

#include <functional>
#include <vector>

namespace wendrix {

// A file tool's sidebar of areas over identifiers of the caller's own type: one tile per area,
// lit while its id equals the caller's selection; a click or Ctrl and its digit writes that id to
// the selection (also when it is already selected). A tile stays with its area's id as the list
// changes (of two areas with one id, the first keeps it). With `dockSpace`, an enclosing widget,
// `tileFrame` gets each tile's symbol box frame in it.
template <typename ID>
class AreaSidebar : public AreaColumn {
public:
    using TileFrame = std::function<void(const ID&, const QRectF&)>;

    AreaSidebar(std::vector<FlowArea<ID>> areas, Binding<ID> selection, QWidget* dockSpace = nullptr, TileFrame tileFrame = {},
                QWidget* parent = nullptr)
        : AreaColumn(dockSpace, parent), selection_(std::move(selection)), tileFrame_(std::move(tileFrame)) {
        setAreas(std::move(areas));
    }

    const std::vector<FlowArea<ID>>& areas() const { return areas_; }

    void setAreas(std::vector<FlowArea<ID>> areas) {
        std::vector<bool> taken(areas_.size(), false);
        std::vector<std::optional<std::size_t>> kept;
        std::vector<AreaTile::Face> faces;
        for (const FlowArea<ID>& area : areas) {
            std::optional<std::size_t> same;
            for (std::size_t j = 0; j < areas_.size() && !same; ++j)
                if (!taken[j] && areas_[j].id == area.id) same = j;
            if (same) taken[*same] = true;
            kept.push_back(same);
            faces.push_back(AreaTile::Face{area.title, area.symbol, area.busy, area.count, area.countSpoken, area.bumps});
        }
        areas_ = std::move(areas);
        setTiles(faces, kept);
    }

protected:
    bool isSelected(std::size_t index) const override { return areas_.at(index).id == selection_(); }
    void choose(std::size_t index) override { selection_.set(areas_.at(index).id); }
    void reportFrame(std::size_t index, const QRectF& frame) override {
        if (tileFrame_) tileFrame_(areas_.at(index).id, frame);
    }

private:
    Binding<ID> selection_;
    TileFrame tileFrame_;
    std::vector<FlowArea<ID>> areas_;
};

} // namespace wendrix
