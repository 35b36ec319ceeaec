// Shelf commands: every command works on a copy of the display's active shelf and ends by
// committing it (with or without scrolling the focus into view) or by leaving the state alone.
// After a commit the focused column's front window is raised when the focus moved, or when the
// command moved the focused column itself.

#include "fenro/shelf/ShelfReducer.h"

#include "fenro/shelf/ShelfLayout.h"

#include <wendrix/geometry/Rounding.h>

#include <algorithm>
#include <cmath>

namespace fenro {

using Run = ShelfReducer::Run;
using SC = ShelfCommand;

namespace {

// `commit` stores the working copy and scrolls to the focus, while `commitInPlace` stores it with
// the offset the command chose. `none` discards the copy. Commands that change shelves in the
// state directly must end with `none`, or the stale copy would overwrite their work.
enum class Ending { commit, commitInPlace, none };

// The smallest column a wider or narrower step leaves.
constexpr double narrowestStep = 100;
// Layouts of the fit commands, in the order `fit` steps through them.
constexpr int fitLayouts = 5;

// These commands can put another column at the same focus index, so comparing indexes is not
// enough. Joining right from column 1 with its only window, for example, ends with focus 1 again,
// but on the column joined.
bool raisesAlways(ShelfCommand c) {
    switch (c) {
    case SC::moveLeft: case SC::moveRight: case SC::joinLeft: case SC::joinRight:
    case SC::leaveLeft: case SC::leaveRight: case SC::pinLeft: case SC::pinRight:
        return true;
    default:
        return false;
    }
}

// Sets the single share itself, because the share count must match the key count and the shares
// must sum to 1.
ShelfColumn lone(int key, ShelfWidth width) {
    ShelfColumn column({key}, width);
    column.shares = {1.0};
    return column;
}

void evenShares(ShelfColumn& column) {
    const size_t n = column.keys.size();
    column.shares.assign(n, 1.0 / static_cast<double>(std::max<size_t>(1, n)));
}

// Handles one command on the working copy `work` of the active shelf.
class CommandRun {
public:
    // The column count and scroll width are measured once, here. Methods that insert or erase
    // columns must not rely on `n_` or `focused` afterwards unless they refresh the count, as
    // `fit` does. The event is held by reference and must outlive this object.
    CommandRun(Run& run, const ShelfEvent::Command& e, ShelfSet& set)
        : run_(run), e_(e), display_(e.display), active_(set.active), work_(set.current()) {
        W_ = run_.scrollWidth(display_, work_);
        n_ = static_cast<int>(work_.columns.size());
    }

    Shelf& work() { return work_; }

    Ending go() {
        switch (e_.command) {
        case SC::focusLeft: return focusBy(-1);
        case SC::focusRight: return focusBy(+1);
        case SC::focusUp: return frontBy(-1);
        case SC::focusDown: return frontBy(+1);
        case SC::firstColumn: work_.focus = 0; return Ending::commit;
        // The lower bound gives focus 0 on an empty shelf, the one value allowed there.
        case SC::lastColumn: work_.focus = std::max(0, n_ - 1); return Ending::commit;
        case SC::column1: case SC::column2: case SC::column3: case SC::column4: case SC::column5:
        case SC::column6: case SC::column7: case SC::column8: case SC::column9: {
            // Command numbers count from 1 and include pinned columns. A number past the last
            // column is ignored without a note.
            const int k = *e_.command.number();
            if (n_ < k) return Ending::none;
            work_.focus = k - 1;
            return Ending::commit;
        }
        case SC::map: run_.emit(ShelfEffect::Map{}); return Ending::none;
        case SC::moveLeft: return moveBy(-1);
        case SC::moveRight: return moveBy(+1);
        case SC::moveUp: return moveRowBy(-1);
        case SC::moveDown: return moveRowBy(+1);
        case SC::nextWidth: case SC::width1: case SC::width2: case SC::width3: case SC::width4: case SC::width5:
            return stepWidth();
        case SC::wider: return widen(+1);
        case SC::narrower: return widen(-1);
        case SC::taller: return heighten(+1);
        case SC::shorter: return heighten(-1);
        case SC::evenHeights:
            if (!focused()) return Ending::none;
            evenShares(*focused());
            return Ending::commit;
        case SC::center: return center();
        case SC::fullWidth: return fullWidth();
        case SC::joinLeft: return join(-1);
        case SC::joinRight: return join(+1);
        case SC::leaveLeft: return leave(false);
        case SC::leaveRight: return leave(true);
        case SC::stackOrSplit:
            if (!focused()) return Ending::none;
            focused()->mode = focused()->mode == ShelfColumn::Mode::split ? ShelfColumn::Mode::stacked
                                                                           : ShelfColumn::Mode::split;
            return Ending::commit;
        case SC::pinLeft: return pin(ShelfPin::left);
        case SC::pinRight: return pin(ShelfPin::right);
        case SC::float_: return floatOrReturn();
        case SC::showFloating:
            for (int key : work_.floating) run_.emit(ShelfEffect::Raise{key});
            return Ending::none;
        case SC::fit: case SC::fit1: case SC::fit2: case SC::fit3: case SC::fit2x2: case SC::fit1and2:
            return fit();
        case SC::fullScreen:
            if (auto key = windowOrFront()) run_.emit(ShelfEffect::FullScreen{*key});
            // Only asks for full screen through an effect; the shelf itself stays unchanged.
            return Ending::none;
        case SC::show1: case SC::show2: case SC::show3: case SC::show4: case SC::show5:
        case SC::show6: case SC::show7: case SC::show8: case SC::show9:
            return show(*e_.command.number() - 1);
        case SC::send1: case SC::send2: case SC::send3: case SC::send4: case SC::send5:
        case SC::send6: case SC::send7: case SC::send8: case SC::send9:
            return send(*e_.command.number() - 1);
        // Pause is dealt with in `handle` before a CommandRun exists, so it does nothing here.
        case SC::pause: case SC::toggleShelf:
            return Ending::none;
        }
        return Ending::none;
    }

private:
    Run& run_;
    const ShelfEvent::Command& e_;
    std::string display_;
    int active_;
    Shelf work_;
    double W_ = 0;
    int n_ = 0;

    double gap() const { return run_.context.gap; }
    bool inRange(int t) const { return t >= 0 && t < n_; }
    // Null on an empty shelf or with the focus out of range. The pointer leads into the column
    // list, so inserting or erasing a column makes it unusable.
    ShelfColumn* focused() { return inRange(work_.focus) ? &work_.columns[static_cast<size_t>(work_.focus)] : nullptr; }
    double points(const ShelfColumn& c) const { return ShelfLayout::width(c.width, W_, gap()); }
    double insetHeight() const { return run_.insetArea(display_).height; }

    // The largest minimum width among the column's windows, if any has one.
    std::optional<double> widestMinimum(const ShelfColumn& c) const {
        std::optional<double> widest;
        for (int key : c.keys) {
            auto it = run_.state.info.find(key);
            // Windows without a record or a minimum size are passed over, so an empty result means
            // no known limit, not a limit of 0.
            if (it == run_.state.info.end() || !it->second.minSize) continue;
            widest = std::max(widest.value_or(it->second.minSize->width), it->second.minSize->width);
        }
        return widest;
    }

    std::string nameOf(int key) const {
        auto it = run_.state.info.find(key);
        return it == run_.state.info.end() ? std::string() : it->second.name;
    }

    // A window named by the event takes precedence over the front window of the focused column.
    std::optional<int> windowOrFront() const { return e_.window ? e_.window : work_.focusedKey(); }

    // Also used by moveBy when a pin blocks the move, so the note can appear although there is a
    // column on that side.
    Ending noNeighbour(int direction) {
        if (direction < 0)
            run_.emit(ShelfEffect::Note{ShelfNote::NoLeft{}});
        else
            run_.emit(ShelfEffect::Note{ShelfNote::NoRight{}});
        return Ending::none;
    }

    Ending focusBy(int direction) {
        const int t = work_.focus + direction;
        if (!inRange(t)) return noNeighbour(direction);
        work_.focus = t;
        return Ending::commit;
    }

    Ending frontBy(int direction) {
        ShelfColumn* c = focused();
        if (!c) return Ending::none;
        const int rows = static_cast<int>(c->keys.size());
        const int r = c->front + direction;
        // Stops at the first and last row without wrapping or a note.
        if (r < 0 || r >= rows) return Ending::none;
        c->front = r;
        // Raised here because the focused column stays the same, and `handle` raises nothing for
        // this command in that case.
        run_.emit(ShelfEffect::Raise{c->keys[static_cast<size_t>(std::min(rows - 1, r))]});
        return Ending::commit;
    }

    Ending moveBy(int direction) {
        const int t = work_.focus + direction;
        // A pinned column neither moves nor lets another pass, which keeps pins at their edge.
        if (!inRange(t) || !inRange(work_.focus) || work_.columns[static_cast<size_t>(t)].pin ||
            work_.columns[static_cast<size_t>(work_.focus)].pin)
            return noNeighbour(direction);
        // Swaps whole columns, so widths, shares and front rows travel with their windows.
        std::swap(work_.columns[static_cast<size_t>(t)], work_.columns[static_cast<size_t>(work_.focus)]);
        work_.focus = t;
        return Ending::commit;
    }

    Ending moveRowBy(int direction) {
        ShelfColumn* c = focused();
        if (!c) return Ending::none;
        const int r = c->front + direction;
        // The front is tested as well as the target because both become unsigned indexes below.
        if (c->front < 0 || r < 0 || r >= static_cast<int>(c->keys.size())) return Ending::none;
        const size_t a = static_cast<size_t>(c->front);
        const size_t b = static_cast<size_t>(r);
        std::swap(c->keys[a], c->keys[b]);
        // The shares move too, so each window keeps its height in its new row.
        if (a < c->shares.size() && b < c->shares.size()) std::swap(c->shares[a], c->shares[b]);
        c->front = r;
        return Ending::commit;
    }

    Ending stepWidth() {
        ShelfColumn* c = focused();
        const auto& steps = run_.context.settings.widthSteps;
        if (!c || steps.empty()) return Ending::none;
        double step = 0;
        // Numbered width commands pick a step counted from 1, and a number beyond the configured
        // steps changes nothing.
        if (auto k = e_.command.number(); k && e_.command != SC::nextWidth) {
            if (static_cast<size_t>(*k) > steps.size()) return Ending::none;
            step = value(steps[static_cast<size_t>(*k - 1)]);
        } else {
            const double current = points(*c);
            // The first step is the fallback, so the widest column wraps round to it. The search
            // takes the first step more than 1 point wider than now, which absorbs rounding. With
            // steps 1/3, 1/2, 2/3, scroll width 1000 and gap 10, the widths are 327, 495 and 663:
            // 495 goes to 663, and 663 returns to 327.
            step = value(steps.front());
            for (Fraction f : steps) {
                if (ShelfLayout::width(ShelfWidth::share(value(f)), W_, gap()) > current + 1) {
                    step = value(f);
                    break;
                }
            }
        }
        ShelfWidth width = ShelfWidth::share(step);
        // When a window's known minimum exceeds the step by more than 1 point, the column takes
        // that minimum in points, rounded up so that it is not undercut.
        if (auto minimum = widestMinimum(*c);
            minimum && *minimum > ShelfLayout::width(width, W_, gap()) + 1)
            width = ShelfWidth::points(std::ceil(*minimum));
        c->width = width;
        return Ending::commit;
    }

    Ending widen(int direction) {
        ShelfColumn* c = focused();
        if (!c) return Ending::none;
        // The lower limit is the larger of 100 and the widest known minimum, but not above the
        // scroll width. In a scroll width of 80 the limit is therefore 80.
        const double floor = std::min(std::max(narrowestStep, widestMinimum(*c).value_or(narrowestStep)), W_);
        const double wanted = points(*c) + direction * run_.context.step;
        if (!std::isfinite(wanted)) return Ending::none;
        // The result is stored in points, so the column stops following the area's width as a
        // share would. A column of 490 with a step of 50 becomes 540.
        c->width = ShelfWidth::points(wendrix::roundHalfAway(std::min(std::max(wanted, floor), W_)));
        return Ending::commit;
    }

    Ending heighten(int direction) {
        ShelfColumn* c = focused();
        // Needs at least two rows in split mode, since stacked windows all use the same frame.
        if (!c || c->mode != ShelfColumn::Mode::split || c->keys.size() < 2) return Ending::none;
        // Turns points into a share of the height: a step of 50 in a height of 800 is 0.0625. The
        // lower bound of 1 avoids dividing by zero.
        const double change = direction * run_.context.step / std::max(1.0, insetHeight());
        c->shares = ShelfReducer::reshare(c->shares, c->front, change);
        return Ending::commit;
    }

    Ending center() {
        if (!focused()) return Ending::none;
        work_.offset = ShelfLayout::centerOffset(work_, work_.focus, W_, gap());
        // A plain commit would call scrollToFocus afterwards, which could replace the centred
        // offset.
        return Ending::commitInPlace;
    }

    Ending fullWidth() {
        ShelfColumn* c = focused();
        if (!c) return Ending::none;
        // Works as a toggle: the first use remembers the old width in `before`, the next one
        // restores and clears it. A width of 0.5 goes to 1.0 and back to 0.5.
        if (c->width == ShelfWidth::share(1.0) && c->before) {
            c->width = *c->before;
            c->before.reset();
        } else {
            c->before = c->width;
            c->width = ShelfWidth::share(1.0);
        }
        return Ending::commit;
    }

    Ending join(int direction) {
        if (!focused()) return Ending::none;
        const int t = work_.focus + direction;
        if (!inRange(t)) return noNeighbour(direction);
        ShelfColumn& from = work_.columns[static_cast<size_t>(work_.focus)];
        ShelfColumn& to = work_.columns[static_cast<size_t>(t)];
        const int key = from.frontKey();
        const int most = run_.context.settings.mostInColumn;
        // Both refusals come before any change, so they leave the shelf untouched and only queue a
        // note.
        if (static_cast<int>(to.keys.size()) >= most) {
            run_.emit(ShelfEffect::Note{ShelfNote::MostInColumn{most}});
            return Ending::none;
        }
        // The joined list is built apart so that its fit can be tested before either column
        // changes.
        std::vector<int> joined = to.keys;
        joined.push_back(key);
        if (!run_.fits(joined, insetHeight())) {
            run_.emit(ShelfEffect::Note{ShelfNote::TooShort{nameOf(key)}});
            return Ending::none;
        }
        // The front may lie past the last key, so it is clamped before use as an index. `from`
        // holds at least one key here.
        const int row = std::clamp(from.front, 0, static_cast<int>(from.keys.size()) - 1);
        from.keys.erase(from.keys.begin() + row);
        to.keys = std::move(joined);
        evenShares(to);
        // The window that was moved becomes the front one of its new column.
        to.front = static_cast<int>(to.keys.size()) - 1;
        if (!from.keys.empty()) {
            evenShares(from);
            from.front = std::min(static_cast<int>(from.keys.size()) - 1, from.front);
            work_.focus = t;
        } else {
            // Both references into the column list end here, because erasing shifts the columns.
            // That is why `to` is completed first.
            work_.columns.erase(work_.columns.begin() + work_.focus);
            // Removing the emptied column moves those to its right down by one. Joining right from
            // 1 into 2 leaves the target at 1, while joining left from 2 into 1 leaves it at 1
            // unshifted.
            work_.focus = direction < 0 ? t : t - 1;
        }
        return Ending::commit;
    }

    Ending leave(bool right) {
        ShelfColumn* c = focused();
        // A lone window already has its own column, so there is nothing to leave.
        if (!c || c->keys.size() < 2) return Ending::none;
        const int row = std::clamp(c->front, 0, static_cast<int>(c->keys.size()) - 1);
        const int key = c->keys[static_cast<size_t>(row)];
        c->keys.erase(c->keys.begin() + row);
        evenShares(*c);
        c->front = std::min(static_cast<int>(c->keys.size()) - 1, c->front);
        // Inserting at the focused index puts the new column to the left, and one further puts it
        // to the right. Either way the focus goes to the window that left.
        const int at = work_.focus + (right ? 1 : 0);
        // The new column copies the old width but not its pin. `c` is read before the insert and
        // must not be used after it.
        work_.columns.insert(work_.columns.begin() + at, lone(key, c->width));
        work_.focus = at;
        return Ending::commit;
    }

    Ending pin(ShelfPin side) {
        ShelfColumn* c = focused();
        if (!c) return Ending::none;
        // Pinning again to the same side unpins the column, which stays where it stands.
        if (c->pin == side) {
            c->pin.reset();
            return Ending::commit;
        }
        // At most one column may be pinned per side. A column pinned to the other side is not
        // stopped by this and changes sides further down.
        if (std::any_of(work_.columns.begin(), work_.columns.end(), [&](const ShelfColumn& o) { return o.pin == side; })) {
            run_.emit(ShelfEffect::Note{ShelfNote::OnePin{}});
            return Ending::none;
        }
        const double A = run_.insetArea(display_).width;
        // Measured against the full inset width, as the layout does for pins, not against the
        // scroll width. With 1000 points, a column of 500 is accepted and one of 501 is refused.
        if (ShelfLayout::width(c->width, A, gap()) > A / 2) {
            run_.emit(ShelfEffect::Note{ShelfNote::PinTooWide{}});
            return Ending::none;
        }
        ShelfColumn moved = std::move(*c);
        moved.pin = side;
        work_.columns.erase(work_.columns.begin() + work_.focus);
        // Computed after the erase, so the size is the right end of the shortened list.
        const int at = side == ShelfPin::left ? 0 : static_cast<int>(work_.columns.size());
        work_.columns.insert(work_.columns.begin() + at, std::move(moved));
        work_.focus = at;
        return Ending::commit;
    }

    Ending floatOrReturn() {
        const auto key = windowOrFront();
        if (!key) return Ending::none;
        // A floating window returns to a column through the working copy and a commit. The
        // opposite way, below, changes the state directly and ends with `none`.
        if (auto it = std::find(work_.floating.begin(), work_.floating.end(), *key); it != work_.floating.end()) {
            work_.floating.erase(it);
            // Each key in a column needs a record, so a missing one is created here with its key
            // filled in.
            auto [record, fresh] = run_.state.info.try_emplace(*key);
            if (fresh) record->second.key = *key;
            ShelfColumn column = run_.newColumn(record->second, display_, std::nullopt, false);
            // Asks for the place right of the focused column, or 0 on a shelf without columns.
            const int at = Run::insertionPosition(work_, n_ == 0 ? 0 : work_.focus + 1);
            work_.columns.insert(work_.columns.begin() + at, std::move(column));
            work_.focus = at;
            return Ending::commit;
        }
        auto at = run_.find(*key);
        // Only a window in a column of the active shelf on this display can be floated; others are
        // left alone.
        if (!at || at->display != display_ || at->shelf != active_) return Ending::none;
        run_.takeOut(display_, active_, at->column, at->row);
        run_.scrollToFocus(display_, active_);
        // Comes after takeOut, so the key is never both in a column and floating, and the shelf is
        // looked up afresh.
        run_.shelfRef(display_, active_)->floating.push_back(*key);
        run_.emit(ShelfEffect::Float{*key});
        return Ending::none;
    }

    Ending fit() {
        if (!focused()) return Ending::none;
        // Plain `fit` goes on from the last layout used and wraps, so 4 is followed by 0; it
        // starts at 0 when none is stored. The numbered commands count from 1.
        const int layout = e_.command == SC::fit ? (work_.lastFit ? (*work_.lastFit + 1) % fitLayouts : 0)
                                                : *e_.command.number() - 1;
        work_.lastFit = layout;
        // Pinned columns take no part. `U` holds the real indexes of the others, and `i` is a
        // position within `U`, so each access to a column goes through `U`.
        std::vector<int> U;
        for (int c = 0; c < n_; ++c)
            if (!work_.columns[static_cast<size_t>(c)].pin) U.push_back(c);
        if (U.empty()) return Ending::commitInPlace;
        const int u = static_cast<int>(U.size());
        int i = 0;
        // When the focus is on a pinned column, `i` stays 0 and fitting starts from the first
        // unpinned column.
        if (auto it = std::find(U.begin(), U.end(), work_.focus); it != U.end()) i = static_cast<int>(it - U.begin());

        // Indexed by layout: columns shown, then windows wanted. Entry 3 puts four windows in two
        // columns, and entry 4 puts three windows in two.
        static constexpr int columnsOf[fitLayouts] = {1, 2, 3, 2, 2};
        static constexpr int windowsOf[fitLayouts] = {1, 2, 3, 4, 3};
        const int g = columnsOf[layout];
        const int h = windowsOf[layout];
        if (layout <= 2) {
            // Starts at the focused column but moves back so that g columns fit before the end.
            // With five columns, g 3 and i 4, it starts at 2. With fewer than g columns it starts
            // at 0.
            const int m = std::max(0, std::min(u - g, i));
            for (int k = m; k < std::min(u, m + g); ++k)
                work_.columns[static_cast<size_t>(U[static_cast<size_t>(k)])].width = ShelfWidth::share(1.0 / g);
            // Worked out after the widths are set, because they shift the left edges.
            work_.offset = leftEdge(U[static_cast<size_t>(m)]);
            return Ending::commitInPlace;
        }

        // Gather whole columns from the focused one rightwards, then leftwards, until h windows.
        std::vector<int> keys;
        int first = i;
        int last = i;  // one past the last column used
        // Takes whole columns, so more than h windows may be gathered. It runs at least once,
        // since `i` is a valid position, and `last - 1` is therefore valid below.
        while (static_cast<int>(keys.size()) < h && last < u) {
            const auto& k = work_.columns[static_cast<size_t>(U[static_cast<size_t>(last)])].keys;
            keys.insert(keys.end(), k.begin(), k.end());
            ++last;
        }
        while (static_cast<int>(keys.size()) < h && first > 0) {
            --first;
            const auto& k = work_.columns[static_cast<size_t>(U[static_cast<size_t>(first)])].keys;
            // Inserted at the front, so the keys keep their left-to-right order.
            keys.insert(keys.begin(), k.begin(), k.end());
        }
        // Saved before the columns are erased, for the column that takes surplus windows.
        const ShelfWidth lastWidth = work_.columns[static_cast<size_t>(U[static_cast<size_t>(last - 1)])].width;
        const size_t used = std::min(keys.size(), static_cast<size_t>(h));
        // The first column gets two windows in layout 3 and one in layout 4. Five gathered keys in
        // layout 4 become 1, 2 and a surplus column of 2.
        const size_t split = std::min(used, static_cast<size_t>(layout == 3 ? 2 : 1));
        std::vector<ShelfColumn> made;
        auto add = [&](size_t from, size_t to, ShelfWidth width) {
            // An empty range makes no column, which matters when there are fewer windows than
            // wanted or no surplus.
            if (from >= to) return;
            ShelfColumn column(std::vector<int>(keys.begin() + static_cast<long>(from), keys.begin() + static_cast<long>(to)),
                               width);
            made.push_back(std::move(column));
        };
        add(0, split, ShelfWidth::share(0.5));
        add(split, used, ShelfWidth::share(0.5));
        add(used, keys.size(), lastWidth);

        // Only the gathered columns go; a pinned column between them keeps its place.
        const int position = U[static_cast<size_t>(first)];
        // Erases from right to left so that the smaller indexes still to be used stay valid.
        for (int k = last - 1; k >= first; --k) work_.columns.erase(work_.columns.begin() + U[static_cast<size_t>(k)]);
        work_.columns.insert(work_.columns.begin() + position, made.begin(), made.end());
        n_ = static_cast<int>(work_.columns.size());
        work_.focus = position;
        // Needs the new columns in place, since their widths decide the edge.
        work_.offset = leftEdge(position);
        return Ending::commitInPlace;
    }

    double leftEdge(int column) const {
        for (const auto& s : ShelfLayout::spans(work_.columns, W_, gap()))
            if (s.column == column) return s.x;
        // Reached for a pinned column, which has no span, and keeps the current offset.
        return work_.offset;
    }

    Ending show(int index) {
        // Not null, because `handle` has already found this display's set.
        ShelfSet* set = run_.setRef(display_);
        if (index == set->active) return Ending::none;
        // Changes the state at once and ends with `none`. A commit would write the old shelf's
        // copy over the newly active one.
        set->active = index;
        const Shelf& shown = set->current();
        if (shown.isEmpty())
            run_.emit(ShelfEffect::Note{ShelfNote::EmptyShelf{index + 1}});
        else if (auto key = shown.focusedKey())
            run_.emit(ShelfEffect::Raise{*key});
        return Ending::none;
    }

    Ending send(int index) {
        if (index == active_) return Ending::none;
        // Without a window in the event or a focused one, nothing is sent.
        const auto key = windowOrFront();
        if (!key) return Ending::none;
        auto at = run_.find(*key);
        if (!at || at->display != display_ || at->shelf != active_) return Ending::none;
        // Read from the working copy, which takeOut does not touch, so the width is there even if
        // the column goes away.
        const ShelfWidth width = work_.columns[static_cast<size_t>(at->column)].width;
        run_.takeOut(display_, active_, at->column, at->row);
        run_.scrollToFocus(display_, active_);
        Shelf& target = *run_.shelfRef(display_, index);
        // Noted before the insert, after which the target is never empty. A target that was empty
        // keeps its focus, while one with columns shifts it when the new column lands at or before
        // it.
        const bool hadColumns = !target.isEmpty();
        const int position = Run::insertionPosition(target, static_cast<int>(target.columns.size()));
        target.columns.insert(target.columns.begin() + position, lone(*key, width));
        // The target shelf keeps its focused column.
        if (hadColumns && target.focus >= position) target.focus += 1;
        // The window now in front on the active shelf is raised here, because ending with `none`
        // skips the raise in `handle`.
        if (auto front = run_.shelfAt(display_, active_).focusedKey()) run_.emit(ShelfEffect::Raise{*front});
        return Ending::none;
    }
};

} // namespace

void Run::handle(const ShelfEvent::Command& e) {
    // Comes before the paused test and the display lookup, so it can end a pause and works for a
    // display without a set.
    if (e.command == SC::pause) {
        state.paused = !state.paused;
        return;
    }
    if (state.paused) return;
    ShelfSet* set = setRef(e.display);
    if (!set) return;
    // Taken before the command runs, as the scroll and the focus comparison need the values from
    // the start.
    const int active = set->active;
    const int startFocus = set->current().focus;

    CommandRun command(*this, e, *set);
    const Ending ending = command.go();
    if (ending == Ending::none) return;

    // Looked up again because the command may have worked on the state in the meantime.
    set = setRef(e.display);
    set->current() = std::move(command.work());
    if (ending == Ending::commit) scrollToFocus(e.display, active);

    const Shelf& shelf = set->current();
    // Equal indexes mean the same column is focused, except for the commands listed in
    // raisesAlways.
    if (shelf.focus == startFocus && !raisesAlways(e.command)) return;
    const auto key = shelf.focusedKey();
    if (!key) return;
    // Avoids a second raise of the same window when the command has already queued one.
    const bool raised = std::any_of(effects.begin(), effects.end(), [&](const ShelfEffect& f) {
        const auto* r = f.as<ShelfEffect::Raise>();
        return r && r->key == *key;
    });
    if (!raised) emit(ShelfEffect::Raise{*key});
}

} // namespace fenro
