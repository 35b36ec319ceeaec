#pragma once

#include "wendrix/lists/ListKey.h"
#include "wendrix/lists/TickTable.h"
#include "wendrix/lists/TickTableSource.h"
#include "wendrix/lists/TickTableSurface.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace wendrix {

// Keeps a tick table's surface in step with the latest description: it answers the surface's
// questions from its own copy of the rows, reloads the surface only when rows may have moved,
// refills the cells on screen on every other update, carries the chosen row both ways without
// echoing its own changes, scrolls once per new scroll target and handles the table's keys.
//
// Made for one table on screen; whether the table's rows have varying heights is fixed when it is
// made, from the first description. The surface is not owned: `setTable(nullptr)` when it goes.
template <class ID, class View, class Hash = std::hash<ID>>
class TickTableCoordinator : public TickTableSource<View> {
public:
    using Description = TickTable<ID, View, Hash>;
    using Row = TickTableRow<ID>;
    using Surface = TickTableSurface<View>;
    using Cell = TickTableCell<View>;

    // What a key does in the table: the surface's own handling, open or tick the chosen row, or
    // move the choice one row.
    enum class KeyAction { standard, open, tick, up, down };

    explicit TickTableCoordinator(bool varyingHeights) : varyingHeights_(varyingHeights) {}

    // The coordinator for a table made from `first`: it asks each row for its height when `first`
    // has no fixed row height.
    static std::unique_ptr<TickTableCoordinator> forDescription(const Description& first) {
        return std::make_unique<TickTableCoordinator>(!first.rowHeight.has_value());
    }

    bool varyingHeights() const { return varyingHeights_; }
    Surface* table() const { return table_; }
    void setTable(Surface* table) { table_ = table; }
    const std::vector<Row>& rows() const { return rows_; }
    const std::optional<TickTableRowsKey>& rowsKey() const { return rowsKey_; }
    // Whether the id-to-index map of the current rows is built.
    bool placeMade() const { return placeMade_.has_value(); }
    const std::optional<Description>& spec() const { return spec_; }
    const std::optional<ID>& scrolledTo() const { return scrolledTo_; }
    bool settingSelection() const { return settingSelection_; }

    // The index of the first row with `id`, building the map once per set of rows.
    std::optional<long> place(const ID& id) {
        if (!placeMade_) {
            placeMade_.emplace();
            placeMade_->reserve(rows_.size());
            for (std::size_t i = 0; i < rows_.size(); ++i) placeMade_->try_emplace(rows_[i].id, long(i));
        }
        const auto found = placeMade_->find(id);
        if (found == placeMade_->end()) return std::nullopt;
        return found->second;
    }

    // Whether `d` brings other rows: by its token when it has one, else row by row.
    bool rowsChanged(const Description& d) const {
        if (!d.rowsKey) return d.rows() != rows_;
        return !rowsKey_ || !(*d.rowsKey == *rowsKey_);
    }

    // Keeps `d`, and its rows when they changed.
    void take(const Description& d) {
        if (rowsChanged(d)) {
            rows_ = d.rows();
            rowsKey_ = d.rowsKey;
            placeMade_.reset();
        }
        spec_ = d;
    }

    // The first description of a table just made on `table`.
    void attach(Surface& table, const Description& d) {
        table_ = &table;
        take(d);
        table.reloadData();
        syncSelection();
    }

    // A new description.
    void update(const Description& d) {
        if (!table_) return;
        if (rowsChanged(d)) {
            const bool sameShape = varyingHeights_ && d.rows().size() == rows_.size() &&
                                   std::equal(rows_.begin(), rows_.end(), d.rows().begin(), [](const Row& a, const Row& b) {
                                       return a.height == b.height && a.kind == b.kind;
                                   });
            take(d);
            settingSelection_ = true;
            if (!varyingHeights_ || sameShape) {
                if (table_->numberOfRows() != long(rows_.size())) table_->noteNumberOfRowsChanged();
                settingSelection_ = false;
                refreshVisible();
            } else {
                table_->reloadData();
                settingSelection_ = false;
            }
        } else {
            take(d);
            refreshVisible();
        }
        syncSelection();
        const auto& target = spec_->scrollTo;
        if (target && (!scrolledTo_ || !(*scrolledTo_ == *target))) {
            if (const auto at = place(*target)) {
                scrolledTo_ = target;
                table_->scrollRowToVisible(*at);
            }
        }
    }

    // Gives every cell on screen new content for its row.
    void refreshVisible() {
        if (!table_ || !spec_) return;
        for (const auto& view : table_->rowViews()) {
            if (view.row < 0 || view.row >= long(rows_.size()) || !view.cell) continue;
            fill(*view.cell, rows_[std::size_t(view.row)].id);
        }
    }

    // Selects the chosen row in the table (none when it is not among the rows).
    void syncSelection() {
        if (!table_) return;
        long wanted = -1;
        if (spec_) {
            if (const auto chosen = spec_->chosenNow()) wanted = place(*chosen).value_or(-1);
        }
        if (wanted == table_->selectedRow()) return;
        settingSelection_ = true;
        if (wanted < 0) table_->deselectAll();
        else table_->selectRow(wanted);
        settingSelection_ = false;
    }

    // The id of the row the table has selected.
    std::optional<ID> selectedID() const {
        if (!table_) return std::nullopt;
        const long selected = table_->selectedRow();
        if (selected < 0 || selected >= long(rows_.size())) return std::nullopt;
        return rows_[std::size_t(selected)].id;
    }

    long rowCount() const override { return long(rows_.size()); }

    Cell* cellForRow(long row) override {
        if (!spec_ || !table_ || row < 0 || row >= long(rows_.size())) return nullptr;
        const Row& r = rows_[std::size_t(row)];
        Cell* cell = table_->cellFor(r.kind);
        if (cell) fill(*cell, r.id);
        return cell;
    }

    double heightOfRow(long row) const override {
        if (row < 0 || row >= long(rows_.size())) return 0;
        return rows_[std::size_t(row)].height;
    }

    bool maySelect(long) const override { return !spec_ || spec_->selects; }

    // The table's selection changed: a change the user made reaches `chosen`.
    void selectionChanged() override {
        if (settingSelection_ || !spec_) return;
        const std::optional<ID> now = selectedID();
        if (now != spec_->chosenNow() && spec_->chosen.set) spec_->chosen.set(now);
    }

    void doubleClicked() override {
        if (!table_ || !spec_) return;
        const long clicked = table_->clickedRow();
        if (clicked < 0 || clicked >= long(rows_.size())) return;
        if (spec_->onOpen) spec_->onOpen(rows_[std::size_t(clicked)].id);
    }

    // Return and keypad Enter open the chosen row, Space ticks it, Up and Down move the choice;
    // with Ctrl, Alt or Meta held (Shift does not count) every key is the table's own.
    static KeyAction keyAction(const ListKey& key) {
        if (key.control || key.alt || key.meta) return KeyAction::standard;
        switch (key.key) {
        case ListKey::Key::returnKey:
        case ListKey::Key::enter: return KeyAction::open;
        case ListKey::Key::space: return KeyAction::tick;
        case ListKey::Key::up: return KeyAction::up;
        case ListKey::Key::down: return KeyAction::down;
        default: return KeyAction::standard;
        }
    }

    bool takesKey(const ListKey& key) const override { return keyAction(key) != KeyAction::standard; }

    bool keyDown(const ListKey& key) override {
        switch (keyAction(key)) {
        case KeyAction::open: openCurrent(); return true;
        case KeyAction::tick: tickCurrent(); return true;
        case KeyAction::up: moveSelection(-1); return true;
        case KeyAction::down: moveSelection(1); return true;
        case KeyAction::standard: return false;
        }
        return false;
    }

    // Chooses the row `step` rows on (the first when none is chosen), stopping at either end. The
    // choice reaches `chosen` through the table's selection change.
    void moveSelection(long step) {
        if (!table_ || rows_.empty() || (spec_ && !spec_->selects)) return;
        const long selected = table_->selectedRow();
        const long target = selected < 0 ? 0 : std::clamp(selected + step, 0L, long(rows_.size()) - 1);
        table_->selectRow(target);
        table_->scrollRowToVisible(target);
    }

    void tickCurrent() {
        const auto id = selectedID();
        if (id && spec_ && spec_->onTick) spec_->onTick(*id);
    }

    void openCurrent() {
        const auto id = selectedID();
        if (id && spec_ && spec_->onOpen) spec_->onOpen(*id);
    }

private:
    void fill(Cell& cell, const ID& id) {
        cell.fill(spec_->content ? spec_->content(id) : View{}, spec_->revision);
    }

    bool varyingHeights_;
    Surface* table_ = nullptr;
    std::vector<Row> rows_;
    std::optional<TickTableRowsKey> rowsKey_;
    std::optional<std::unordered_map<ID, long, Hash>> placeMade_;
    std::optional<Description> spec_;
    std::optional<ID> scrolledTo_;
    bool settingSelection_ = false;
};

} // namespace wendrix
