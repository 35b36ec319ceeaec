/*
 * Turns the port's reports about windows, screens and the window manager into shelf events, and
 * sorts out those that merely answer the engine's own writes. The set holds lists the reasons to
 * keep still; while it is not empty, opened windows do not join and drags are not followed. A drag
 * is tracked by moves and a poll until the buttons are up, and landed() compares where a written
 * window ended up with what was asked. Delayed work runs on the queue through a weak handle to the
 * engine, and drags and settling also carry a generation number, so that a newer call makes older
 * ones void.
 */
#include "fenro/controller/shelf/ShelfEngine.h"

#include "fenro/layouts/Layout.h"
#include "fenro/shelf/ShelfRules.h"

#include <wendrix/basics/Log.h>

#include <cmath>
#include <string>
#include <utility>

namespace fenro {

namespace {
bool onAnyShelf(const ShelfState& state, int key) { return state.shelfOf(key).has_value(); }

bool isAway(const ShelfState& state, int key) {
    for (const auto& [display, set] : state.sets)
        for (const auto& shelf : set.shelves)
            if (shelf.away.contains(key)) return true;
    return false;
}
} // namespace

void ShelfEngine::portEvent(const ShelfPortEvent& event) {
    if (const auto* e = event.as<ShelfPortEvent::Opened>()) {
        if (!holds.empty()) return;
        const DisplaySnapshot snapshot = screens_();
        const auto i = Layout::displayIndex(snapshot.desk.displays, e->window.frame);
        if (!i || *i >= snapshot.identifiers.size()) return;
        const std::string& display = snapshot.identifiers[*i];
        if (!state_.sets.contains(display)) return;
        if (!ShelfRules::joinsShelf(e->window, settings_())) return;
        // The home is noted before the send, which may already write a new frame to the window.
        // The window's own place would be lost otherwise.
        homes_[e->window.key] = e->window.frame;
        // Its activation is then not mistaken by olderActivation for a late one from before the
        // raise.
        if (raised_) raised_->openedSince.insert(e->window.key);
        send(ShelfEvent::Opened{e->window, display, e->background, std::nullopt});
    } else if (const auto* e = event.as<ShelfPortEvent::Closed>()) {
        if (!onAnyShelf(state_, e->key)) return;
        send(ShelfEvent::Closed{e->key});
        forget(e->key);
    } else if (const auto* e = event.as<ShelfPortEvent::Hid>()) {
        if (onAnyShelf(state_, e->key)) send(ShelfEvent::Hid{e->key});
    } else if (const auto* e = event.as<ShelfPortEvent::Shown>()) {
        if (onAnyShelf(state_, e->key)) send(ShelfEvent::Shown{e->key});
    } else if (const auto* e = event.as<ShelfPortEvent::Focused>()) {
        // The shelf test comes first because olderActivation can clear raised_, and a window off
        // the shelves should not end that wait.
        if (!onAnyShelf(state_, e->key) || olderActivation(e->key)) return;
        // Focus on a shelf window lifts the hold that SpaceChanged set, and the frames are written
        // by force to catch up.
        if (holds.erase(Hold::away) > 0) writeFrames(true);
        send(ShelfEvent::Focused{e->key});
    } else if (const auto* e = event.as<ShelfPortEvent::Moved>()) {
        if (!onAnyShelf(state_, e->key) || holds.contains(Hold::manager) || takingIn_) return;
        // fullScreenCheck has to come first: besides testing, it takes a window that went full
        // screen off the shelf or brings it back, and that must happen even where a later test
        // drops the move.
        if (fullScreenCheck(e->key) || matchesApplied(e->key, e->frame) || parked_.contains(e->key)) return;
        if (link_) return;
        if (isEcho(e->key, e->frame)) return;
        trackDrag(e->key, e->frame);
    } else if (const auto* e = event.as<ShelfPortEvent::Resized>()) {
        if (!onAnyShelf(state_, e->key) || holds.contains(Hold::manager) || takingIn_) return;
        if (fullScreenCheck(e->key) || matchesApplied(e->key, e->frame) || parked_.contains(e->key)) return;
        send(ShelfEvent::Resized{e->key, e->frame.size()});
    } else if (const auto* e = event.as<ShelfPortEvent::Locked>()) {
        if (e->locked) {
            holds.insert(Hold::locked);
        } else {
            holds.erase(Hold::locked);
            // Frames are not written at once after unlocking but after the settle delay.
            settle();
        }
    } else if (event.as<ShelfPortEvent::SpaceChanged>()) {
        holds.insert(Hold::away);
    } else if (event.as<ShelfPortEvent::Woke>() || event.as<ShelfPortEvent::ScreensChanged>()) {
        settle();
    } else if (event.as<ShelfPortEvent::ManagerChanging>()) {
        // The windows are the window manager's to let go of and take in again: nothing is
        // written, and the session file stays as it is, until they are managed again.
        holds.insert(Hold::manager);
        dragging.reset();
        onDropMark(std::nullopt);
        wendrix::Log::write("fenro", "shelf", "shelf holds: its windows left the window manager");
    } else if (const auto* e = event.as<ShelfPortEvent::ManagerSettled>()) {
        holds.erase(Hold::manager);
        if (!e->movesWindows) {
            wendrix::Log::write("fenro", "shelf", "shelf cannot go on: the window manager does not move windows");
            cannotGoOn();
            return;
        }
        std::string line = "shelf goes on: the window manager has its windows again";
        if (!e->manager.empty()) line += " (" + wendrix::Log::escaped(e->manager) + ")";
        wendrix::Log::write("fenro", "shelf", line);
        recentWrites_.clear();
        // Set before the frames are written: until the settle below clears it, moves and resizes
        // reported by the port are ignored, and landed() does not widen columns. Otherwise the
        // placing done by the new manager would pass for the user's.
        takingIn_ = true;
        writeFrames(true);
        if (!stopping_) persist(!state_.sets.empty());
        // The new window manager may still place the windows it took in: once more when it is done.
        settle();
    }
}

// Returns true when the caller should leave the window alone. A shelf window that goes full screen
// is marked and sent Hid; further reports find it away and full and return true. Once it is no
// longer full, the mark is erased and Shown brings it back.
bool ShelfEngine::fullScreenCheck(int key) {
    const bool full = port_->isFullScreen(key);
    if (isAway(state_, key)) {
        if (full) {
            fullScreened_.insert(key);
            return true;
        }
        // A window that is away for another reason carries no mark, so this sends nothing and it
        // stays away.
        if (fullScreened_.erase(key) > 0) send(ShelfEvent::Shown{key});
        return false;
    }
    if (!full) {
        fullScreened_.erase(key);
        return false;
    }
    if (onAnyShelf(state_, key)) {
        // Marked first, so that the pass of this send already leaves the window alone.
        fullScreened_.insert(key);
        send(ShelfEvent::Hid{key});
        applied_.erase(key);
        parked_.erase(key);
    }
    fullScreened_.insert(key);
    return true;
}

bool ShelfEngine::matchesApplied(int key, wendrix::Rect frame) const {
    const auto a = applied_.find(key);
    return a != applied_.end() && Layout::sameFrame(a->second, frame);
}

void ShelfEngine::trackDrag(int key, wendrix::Rect frame) {
    // The poll below calls in here again, so what was true when the drag began is tested anew.
    if (!onAnyShelf(state_, key) || parked_.contains(key) || state_.paused || !holds.empty()) return;
    // Only a move made with a button down is the user's drag; the window manager also moves
    // windows (placing one as it opens), and such a move drops nowhere. A quick drag may be let
    // go before its last move is reported: one move seen with the button down makes it a drag.
    const bool down = buttonsDown();
    // Once seen with a button down, the drag of the same window stays held even if its last move
    // is reported after the release. A move of another window starts afresh from the present
    // button state.
    dragHeld_ = down || (dragHeld_ && dragging && dragging->first == key);
    dragging = std::pair{key, frame};
    const auto target = down ? dropTarget(key, frame) : std::nullopt;
    onDropMark(target ? dropMark(*target, key) : std::nullopt);
    // Every move takes a new number and posts a new poll; polls from earlier moves see that the
    // number has changed and stop. While a button is down, the poll re-enters with the last frame,
    // so a pause in the movement does not end the drag.
    const std::uint64_t generation = ++dragGeneration_;
    std::weak_ptr<ShelfEngine*> weak = self_;
    services_.queue.after(dragPoll, [weak, generation, key] {
        const auto self = weak.lock();
        if (!self) return;
        ShelfEngine& engine = **self;
        if (engine.dragGeneration_ != generation || !engine.dragging) return;
        if (engine.buttonsDown()) engine.trackDrag(key, engine.dragging->second);
        else engine.endDrag();
    });
}

void ShelfEngine::endDrag() {
    if (!dragging) return;
    const auto [key, frame] = *dragging;
    dragging.reset();
    const bool held = std::exchange(dragHeld_, false);
    onDropMark(std::nullopt);
    // The record takes the place where the window was let go, so that the next pass sees that it
    // is not in its column and can write it back. A move without a button goes the same way,
    // without a drop.
    applied_[key] = frame;
    if (const auto slot = held ? dropTarget(key, frame) : std::nullopt) send(ShelfEvent::Dropped{key, *slot});
    else writeFrames(false);
}

std::optional<ShelfLayout::Drop> ShelfEngine::dropTarget(int key, wendrix::Rect frame) const {
    const auto where = state_.shelfOf(key);
    if (!where) return std::nullopt;
    const DisplaySnapshot snapshot = screens_();
    const auto i = indexOf(where->first, snapshot);
    if (!i) return std::nullopt;
    const FenroSettings settings = settings_();
    // A copy, so the offset can be set to the one on screen, which may be in mid-glide, without
    // touching the state.
    Shelf shelf = state_.sets.at(where->first).current();
    shelf.offset = std::round(currentOffset(where->first, now()));
    // The window's horizontal middle decides: a frame at x 300 that is 400 wide drops at 500.
    return ShelfLayout::drop(shelf, frame.minX() + frame.width / 2, shelfArea(*i, snapshot.desk, settings),
                             static_cast<double>(settings.layout.gap));
}

std::optional<wendrix::Rect> ShelfEngine::dropMark(const ShelfLayout::Drop& drop, int key) const {
    const auto where = state_.shelfOf(key);
    if (!where) return std::nullopt;
    const auto& columns = state_.sets.at(where->first).current().columns;
    const auto places = placements();
    if (drop.kind == ShelfLayout::Drop::Kind::into) return columnFrame(drop.column, columns, places, parked_);
    constexpr double bar = 6;
    // The bar stands at the left edge of the column that the window would go before. Past the last
    // column there is none: with three columns and a drop at 3, columnFrame finds nothing, and the
    // bar goes to the right edge of column 2.
    if (const auto r = columnFrame(drop.column, columns, places, parked_))
        return wendrix::Rect(r->minX() - bar, r->minY(), bar, r->height);
    if (const auto r = columnFrame(drop.column - 1, columns, places, parked_))
        return wendrix::Rect(r->maxX(), r->minY(), bar, r->height);
    return std::nullopt;
}

// Joins the frames of the column's windows that are in view. A column out of range, or one with no
// such window, gives nothing.
std::optional<wendrix::Rect> ShelfEngine::columnFrame(int column, const std::vector<ShelfColumn>& columns,
                                                      const std::map<int, Placement>& placements,
                                                      const std::set<int>& parked) {
    if (column < 0 || column >= static_cast<int>(columns.size())) return std::nullopt;
    std::optional<wendrix::Rect> out;
    for (int key : columns[static_cast<std::size_t>(column)].keys) {
        if (parked.contains(key)) continue;
        const auto p = placements.find(key);
        if (p == placements.end() || !p->second.frame || p->second.parked) continue;
        const wendrix::Rect r = *p->second.frame;
        out = out ? out->unionWith(r) : r;
    }
    return out;
}

void ShelfEngine::landed(int key, wendrix::Rect frame) {
    const auto a = applied_.find(key);
    if (a == applied_.end()) return;
    if (parked_.contains(key)) {
        // A parked window is accepted where it landed. The session is saved only if that differs
        // from the record.
        if (frame != a->second) {
            a->second = frame;
            persist(!state_.sets.empty());
        }
        return;
    }
    const wendrix::Rect asked = a->second;
    const auto info = state_.info.find(key);
    // Wider than asked is too narrow a column only where the window's own smallest size says so
    // (or nothing tells it): a window of whole size steps lands a step off either way, and its
    // column keeps its width.
    const auto minimum = info != state_.info.end() ? info->second.minSize : std::nullopt;
    // Asked for 400 and landed at 480: with a minimum width of 480, or none known, the column is
    // resized to 480. With a minimum of 300 it keeps its width.
    if (frame.width - asked.width > 2 && info != state_.info.end() && !takingIn_ &&
        (!minimum || minimum->width > asked.width + 1)) {
        a->second = frame;
        note(ShelfNote::TooNarrow{info->second.name, static_cast<int>(std::ceil(minimum ? minimum->width : frame.width))});
        send(ShelfEvent::Resized{key, frame.size()});
        return;
    }
    // A window whose write landed elsewhere is written again by the next pass, a few times at most
    // for one placement (an application may insist on its own place).
    if (std::abs(frame.minX() - asked.minX()) > 2 || std::abs(frame.minY() - asked.minY()) > 2) {
        auto& fix = landingFixes_[key];
        // The count belongs to one asked frame, so a new placement starts again from zero.
        if (fix.first != asked) fix = {asked, 0};
        // With the tries used up, applied_ keeps the asked frame and the window passes as placed.
        // Before that, it takes the landed frame below, and the difference makes the next pass
        // write again.
        if (fix.second >= landingRetries) return;
        ++fix.second;
        a->second = frame;
    }
}

void ShelfEngine::recheckParked(int key) {
    parkedRecheck_[key] = parkedRechecks;
    armParkedRecheck();
}

void ShelfEngine::armParkedRecheck() {
    // One timer serves all waiting windows. It is armed again after each round and stops by itself
    // when the map is empty.
    if (parkedRecheckArmed_ || parkedRecheck_.empty()) return;
    parkedRecheckArmed_ = true;
    std::weak_ptr<ShelfEngine*> weak = self_;
    services_.queue.after(parkedRecheckDelay, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        ShelfEngine& engine = **self;
        engine.parkedRecheckArmed_ = false;
        bool moved = false;
        std::map<int, int> again;
        // The map is emptied before the loop, so the round works on its own copy. A window is
        // looked at as often as its count says: from 3 it goes to 2, then to 1, and is dropped
        // after the third look. It is dropped earlier if it has moved, is no longer parked or has
        // no recorded frame.
        for (const auto& [k, left] : std::exchange(engine.parkedRecheck_, {})) {
            const auto a = engine.applied_.find(k);
            if (!engine.parked_.contains(k) || a == engine.applied_.end()) continue;
            const auto now = engine.port_->frameOf(k);
            if (now && !Layout::sameFrame(*now, a->second)) {
                a->second = *now;
                moved = true;
            } else if (left > 1) {
                // The window manager may not have got to it yet.
                again[k] = left - 1;
            }
        }
        // merge leaves an entry that is already there as it is, so a recheck newly asked for keeps
        // its full count.
        engine.parkedRecheck_.merge(again);
        if (moved && !engine.stopping_) engine.persist(!engine.state_.sets.empty());
        engine.armParkedRecheck();
    });
}

// Puts off the forced write until things have been quiet for the delay: three screen changes in
// quick succession raise the generation three times, and only the last call finds its own number
// and writes.
void ShelfEngine::settle() {
    const std::uint64_t generation = ++settleGeneration_;
    std::weak_ptr<ShelfEngine*> weak = self_;
    services_.queue.after(settleDelay, [weak, generation] {
        const auto self = weak.lock();
        if (!self) return;
        ShelfEngine& engine = **self;
        if (engine.settleGeneration_ != generation) return;
        // Cleared before the test for shelves, so that taking in also ends when there are none.
        engine.takingIn_ = false;
        if (engine.state_.sets.empty()) return;
        engine.writeFrames(true);
    });
}

} // namespace fenro
