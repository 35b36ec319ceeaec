#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace wendrix {

// The three-valued state of a tick box. Its words are `Copy::Ticks::state`.
enum class TickState { on, off, mixed };

// The selection a list keeps: its rows in display order, the focused row, the selected rows and
// where a range selection started.
//
// A highlight list selects rows as a file list does; a tick list ticks rows, keeps ticks of rows
// that are filtered out of view, and moves its focus independently of the ticks. Views turn keys
// and clicks into the operations below; every rule lives here.
template <class Id, class Hash = std::hash<Id>>
class ListSelection {
public:
    enum class Kind { highlight, ticks };
    using Set = std::unordered_set<Id, Hash>;

    explicit ListSelection(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    const std::vector<Id>& rows() const { return rows_; }
    const std::optional<Id>& current() const { return current_; }
    const Set& selected() const { return selected_; }
    const std::optional<Id>& anchor() const { return anchor_; }

    // The selected members of `rows`, in row order.
    std::vector<Id> selectedRows() const {
        std::vector<Id> out;
        for (const Id& r : rows_)
            if (selected_.count(r)) out.push_back(r);
        return out;
    }

    // The position of `current` in `rows`, or nothing.
    std::optional<std::size_t> currentIndex() const {
        return current_ ? position(*current_) : std::nullopt;
    }

    // Replaces the rows after the content or the filter changed.
    void setRows(std::vector<Id> rows) {
        rows_ = std::move(rows);
        const bool currentStays = current_ && position(*current_).has_value();
        if (kind_ == Kind::ticks) {
            // Ticks of rows that left the list stay ticked.
            if (!currentStays) {
                current_ = firstRow();
                anchor_ = current_;
            }
            return;
        }
        std::erase_if(selected_, [&](const Id& id) { return !position(id); });
        if (currentStays) {
            if (selected_.empty()) selected_.insert(*current_);
            return;
        }
        current_ = firstRow();
        anchor_ = current_;
        selected_.clear();
        if (current_) selected_.insert(*current_);
    }

    // Focuses `row`; when extending, selects the range from the anchor to it.
    void select(const Id& row, bool extending) {
        current_ = row;
        if (extending) {
            const Id start = anchor_ ? *anchor_ : row;
            const auto a = position(start);
            const auto b = position(row);
            if (a && b) {
                if (kind_ == Kind::highlight) selected_.clear();
                for (std::size_t i = std::min(*a, *b); i <= std::max(*a, *b); ++i) selected_.insert(rows_[i]);
                return;
            }
        }
        anchor_ = row;
        if (kind_ == Kind::highlight) {
            selected_.clear();
            selected_.insert(row);
        }
    }

    // Selects a row of the list without extending; a row that is not listed is ignored.
    void pick(const Id& row) {
        if (position(row)) select(row, false);
    }

    // The arrow keys: moves the focus by `delta` rows, stopping at either end.
    void move(long delta, bool extending) {
        if (rows_.empty()) return;
        const long base = static_cast<long>(currentIndex().value_or(0));
        const long last = static_cast<long>(rows_.size()) - 1;
        const long target = std::clamp(base + delta, 0L, last);
        select(rows_[static_cast<std::size_t>(target)], extending);
    }

    // Command with an arrow key: to the first or the last row.
    void moveToEnd(bool toFirst, bool extending) {
        if (rows_.empty()) return;
        select(toFirst ? rows_.front() : rows_.back(), extending);
    }

    // A click on a row, with Shift or Command held (Shift wins).
    void click(const Id& row, bool shift, bool command) {
        const auto at = position(row);
        if (!at) return;
        if (shift) {
            select(row, true);
        } else if (command && kind_ == Kind::highlight) {
            if (!selected_.count(row) || selected_.size() < 2) {
                selected_.insert(row);
                current_ = row;
            } else {
                selected_.erase(row);
                current_ = nearestSelected(*at);
            }
            anchor_ = current_;
        } else if (command) {
            if (!selected_.erase(row)) selected_.insert(row);
            current_ = row;
            anchor_ = row;
        } else {
            select(row, false);
        }
    }

    // Space on the focused row of a tick list.
    void toggle(const Id& row) { click(row, false, true); }

    // Command-A: selects every row the test reports as shown (a tick list keeps its other ticks).
    template <class Shown>
    void selectAll(Shown&& shown) {
        Set next;
        if (kind_ == Kind::ticks) next = selected_;
        for (const Id& r : rows_)
            if (shown(r)) next.insert(r);
        selected_ = std::move(next);
        if (!current_) current_ = firstRow();
    }

    // Swaps selected and unselected rows; selected identifiers that are not listed stay selected.
    void invert() {
        Set next;
        for (const Id& r : rows_)
            if (!selected_.count(r)) next.insert(r);
        for (const Id& id : selected_)
            if (!position(id)) next.insert(id);
        selected_ = std::move(next);
        if (kind_ == Kind::highlight && (!current_ || !selected_.count(*current_))) {
            const auto rows = selectedRows();
            current_ = rows.empty() ? std::nullopt : std::optional<Id>(rows.front());
        }
        anchor_ = current_;
    }

    // Escape: a tick list unticks everything; a highlight list keeps only the focused row.
    void selectNone() {
        selected_.clear();
        if (kind_ == Kind::highlight && current_) selected_.insert(*current_);
        anchor_ = current_;
    }

    friend bool operator==(const ListSelection& a, const ListSelection& b) {
        return a.kind_ == b.kind_ && a.rows_ == b.rows_ && a.current_ == b.current_ &&
               a.selected_ == b.selected_ && a.anchor_ == b.anchor_;
    }

private:
    // The first position of `id` in the rows.
    std::optional<std::size_t> position(const Id& id) const {
        const auto it = std::find(rows_.begin(), rows_.end(), id);
        if (it == rows_.end()) return std::nullopt;
        return static_cast<std::size_t>(it - rows_.begin());
    }

    std::optional<Id> firstRow() const {
        return rows_.empty() ? std::nullopt : std::optional<Id>(rows_.front());
    }

    // The selected row nearest to position `at`; on a tie the upper one.
    std::optional<Id> nearestSelected(std::size_t at) const {
        std::optional<Id> best;
        std::size_t bestDistance = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!selected_.count(rows_[i]) || position(rows_[i]) != i) continue;
            const std::size_t d = i > at ? i - at : at - i;
            if (!best || d < bestDistance) {
                best = rows_[i];
                bestDistance = d;
            }
        }
        return best;
    }

    Kind kind_;
    std::vector<Id> rows_;
    std::optional<Id> current_;
    Set selected_;
    std::optional<Id> anchor_;
};

} // namespace wendrix
