#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/lists/TickTableRow.h"
#include "wendrix/lists/TickTableRowsBox.h"
#include "wendrix/lists/TickTableRowsKey.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace wendrix {

// The description of a tick table, rebuilt by its caller on every change: the rows in display
// order; a fixed height for every row, or none when each row brings its own; a change token for
// the rows (when present, the rows count as changed only when it changes); a revision carried
// into every cell's content; the chosen row, read and written by the table; whether the user may
// choose rows by clicking and with the arrow keys; a row to scroll into view once per new value;
// what Space (tick the chosen row) and Return or a double-click (open a row) do; and the builder
// of one row's content.
//
// `View` is the content a cell shows (a widget for the Qt table); `ID` needs equality and a hash.
template <class ID, class View, class Hash = std::hash<ID>>
struct TickTable {
    using Row = TickTableRow<ID>;

    std::shared_ptr<const TickTableRowsBox<ID>> box;
    std::optional<double> rowHeight;
    std::optional<TickTableRowsKey> rowsKey;
    std::int64_t revision = 0;
    Binding<std::optional<ID>> chosen;
    bool selects = true;
    std::optional<ID> scrollTo;
    std::function<void(const ID&)> onTick;
    std::function<void(const ID&)> onOpen;
    std::function<View(const ID&)> content;

    // `content` may build any type its result converts to `View`.
    template <class Content>
    TickTable(std::vector<Row> rows, std::optional<double> rowHeight, std::optional<TickTableRowsKey> rowsKey, std::int64_t revision,
              Binding<std::optional<ID>> chosen, bool selects, std::optional<ID> scrollTo, std::function<void(const ID&)> onTick,
              std::function<void(const ID&)> onOpen, Content content)
        : box(std::make_shared<const TickTableRowsBox<ID>>(TickTableRowsBox<ID>{std::move(rows)})), rowHeight(rowHeight),
          rowsKey(std::move(rowsKey)), revision(revision), chosen(std::move(chosen)), selects(selects), scrollTo(std::move(scrollTo)),
          onTick(std::move(onTick)), onOpen(std::move(onOpen)),
          content([build = std::move(content)](const ID& id) -> View { return View(build(id)); }) {}

    const std::vector<Row>& rows() const { return box->rows; }
    std::optional<ID> chosenNow() const { return chosen.get ? chosen.get() : std::nullopt; }
};

} // namespace wendrix
