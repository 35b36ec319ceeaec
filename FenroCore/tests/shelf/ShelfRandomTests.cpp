// Long random runs of every shelf event and command: after each step the state keeps its rules
// and no window is ever lost.

#include "fenro/shelf/ShelfReducer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

using namespace fenro;
using E = ShelfEvent;

namespace {

const std::vector<std::string> displays = {"A", "B"};
const std::vector<std::string> apps = {"org.a", "org.b", "org.c", "org.d"};

// Draws random events and feeds them to the reducer, comparing the held windows before and after
// each step. All randomness comes from one generator, so a seed and an unchanged order of draws
// repeat a run on the same standard library. Adding or moving a draw changes what follows for
// every seed.
class Walker {
public:
    explicit Walker(unsigned seed) : rng_(seed) {
        context_.areas["A"] = {0, 0, 1440, 900};
        context_.areas["B"] = {1440, 0, 1000, 1400};
        context_.gap = 8;
        context_.step = 48;
        context_.settings.mostInColumn = 3;
    }

    // Both ends are included, so array indexes must stop at size minus one, as in pick(0, 3) for
    // the four apps.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    const std::string& display() { return displays[static_cast<size_t>(pick(0, 1))]; }
    // Thirty keys are few enough that events often hit a window already held, and that Opened and
    // Start meet duplicates.
    int key() { return pick(1, 30); }

    ShelfWindow window() {
        ShelfWindow w;
        w.key = key();
        w.frame = {real(-100, 2000), real(0, 800), real(200, 900), real(200, 800)};
        // About one window in five has no app, which exercises the path where no rule can match by
        // app.
        if (chance(80)) w.app = apps[static_cast<size_t>(pick(0, 3))];
        w.name = "App " + std::to_string(w.key);
        // The minimum is drawn apart from the frame and may be larger than it, for instance 800
        // wide against a frame of 200.
        if (chance(30)) w.minSize = wendrix::Size{real(100, 800), real(100, 700)};
        return w;
    }

    // Ranges reach past what fits: a share up to 1.2, and 1600 points against areas 1440 and 1000
    // wide.
    ShelfWidth width() { return chance(50) ? ShelfWidth::share(real(0.1, 1.2)) : ShelfWidth::points(real(50, 1600)); }

    ShelfPlan plan() {
        std::vector<ShelfPlan::Column> columns;
        // The count is drawn once, in the loop's initialiser. Zero is possible, so empty plans
        // reach ShelfPlan::make too.
        for (int c = pick(0, 5); c > 0; --c) {
            ShelfPlan::Column col;
            for (int k = pick(1, 3); k > 0; --k) {
                col.apps.push_back(apps[static_cast<size_t>(pick(0, 3))]);
                col.names.push_back(col.apps.back());
            }
            col.share = real(0, 2);
            col.stacked = chance(30);
            if (chance(40)) col.pin = chance(50) ? ShelfPin::left : ShelfPin::right;
            columns.push_back(std::move(col));
        }
        return ShelfPlan::make(std::move(columns), std::nullopt, false);
    }

    ShelfEvent event() {
        // Twenty equal slots set the weights: commands take four, Opened two, most others one or a
        // share of one. Events are built with braces, which evaluate left to right; function call
        // arguments have no fixed order and could make one seed give different runs.
        switch (pick(0, 19)) {
        case 0: {
            std::vector<ShelfWindow> ws;
            for (int n = pick(0, 6); n > 0; --n) ws.push_back(window());
            return E::Start{display(), ws};
        }
        case 1: return chance(30) ? ShelfEvent(E::Stop{display()}) : ShelfEvent(E::Focused{key()});
        case 2: case 3: case 4: case 5: {
            const auto& all = ShelfCommand::allCases();
            const ShelfCommand c = all[static_cast<size_t>(pick(0, static_cast<int>(all.size()) - 1))];
            // Pausing is kept rare so that most runs do something.
            if (c == ShelfCommand::pause && chance(70)) return E::Command{ShelfCommand::focusRight, display(), std::nullopt};
            // Seven times in ten the command names no key; otherwise the key may be one the
            // shelves don't hold.
            return E::Command{c, display(), chance(30) ? std::optional(key()) : std::nullopt};
        }
        case 6: case 7: return E::Opened{window(), display(), chance(30), chance(20) ? std::optional(width()) : std::nullopt};
        case 8: return E::Closed{key()};
        case 9: return E::Hid{key()};
        case 10: return E::Shown{key()};
        case 11: return E::Resized{key(), {real(50, 1600), real(50, 1400)}};
        case 12: return chance(50) ? ShelfEvent(E::SetWidth{key(), width()}) : ShelfEvent(E::ScaleWidth{key(), real(0.2, 3)});
        case 13: return E::Leave{key()};
        case 14: return chance(50) ? ShelfEvent(E::Unpin{key()}) : ShelfEvent(E::Drop{key()});
        case 15: {
            // Column positions from -1 to 6 include ones outside the shelf, so the reducer has to
            // cope with them.
            const int c = pick(-1, 6);
            return E::Dropped{key(), chance(50) ? ShelfLayout::Drop::before(c) : ShelfLayout::Drop::into(c)};
        }
        case 16: return E::Reorder{display(), pick(-1, 6), pick(-1, 6)};
        case 17: return E::Arrange{display(), plan()};
        case 18: return E::Scrolled{display(), real(-500, 3000)};
        default: return E::Settle{display(), real(-3000, 3000)};
        }
    }

    // Counts columns, floating and away windows on every display. A set hides a key held twice;
    // verifyInvariants reports that case.
    static std::set<int> heldKeys(const ShelfState& s) {
        std::set<int> keys;
        for (const auto& [d, set] : s.sets)
            for (int k : set.allKeys()) keys.insert(k);
        return keys;
    }

    static bool restored(const std::vector<ShelfEffect>& effects, int key) {
        for (const auto& e : effects)
            if (auto r = e.as<ShelfEffect::Restore>(); r && r->key == key) return true;
        return false;
    }

    // Why a key may leave the shelf with this event; empty when it may not.
    static bool mayLeave(const ShelfEvent& e, const std::vector<ShelfEffect>& effects, const ShelfState& before, int key) {
        if (auto c = e.as<E::Closed>()) return c->key == key;
        // Leave and Stop must also hand the window back with a Restore, or it would vanish from
        // the shelf without its effect. Closed, Unpin and Drop need only name the key.
        if (auto l = e.as<E::Leave>()) return l->key == key && restored(effects, key);
        if (auto u = e.as<E::Unpin>()) return u->key == key;
        if (auto d = e.as<E::Drop>()) return d->key == key;
        if (auto s = e.as<E::Stop>()) {
            // Looked up in the state before the event, since Stop removes the display's whole set.
            auto where = before.shelfOf(key);
            return where && where->first == s->display && restored(effects, key);
        }
        // Hid ends up here: a hidden window must stay held as an away entry.
        return false;
    }

    // Shown is absent because a window coming back was still counted while away.
    static bool mayEnter(const ShelfEvent& e, int key) {
        if (auto s = e.as<E::Start>())
            return std::any_of(s->windows.begin(), s->windows.end(), [&](const ShelfWindow& w) { return w.key == key; });
        if (auto o = e.as<E::Opened>()) return o->window.key == key;
        return false;
    }

    // Returns the most windows the shelves held at once, so that a run that never got going shows.
    size_t walk(int steps) {
        ShelfState state;
        size_t most = 0;
        for (int step = 0; step < steps; ++step) {
            const ShelfEvent e = event();
            // Taken before reducing, and state stays untouched until the end of the step because
            // mayLeave still reads it.
            const std::set<int> before = heldKeys(state);
            auto result = ShelfReducer::reduce(state, e, context_);
            for (const auto& p : ShelfReducer::verifyInvariants(result.state)) ADD_FAILURE() << "step " << step << ": " << p;
            const std::set<int> after = heldKeys(result.state);
            for (int k : before)
                if (!after.count(k) && !mayLeave(e, result.effects, state, k))
                    ADD_FAILURE() << "step " << step << ": key " << k << " was lost (event " << e.value.index() << ")";
            for (int k : after)
                if (!before.count(k) && !mayEnter(e, k))
                    ADD_FAILURE() << "step " << step << ": key " << k << " came from nowhere (event " << e.value.index() << ")";
            // Stops at the first bad step, before its state is carried on, so later failures don't
            // bury the cause.
            if (::testing::Test::HasFailure()) return most;
            most = std::max(most, after.size());
            state = std::move(result.state);
        }
        return most;
    }

private:
    std::mt19937 rng_;
    ShelfContext context_;
};

} // namespace

TEST(ShelfRandomRuns, KeepRulesAndWindows) {
    // FENRO_SHELF_SEED repeats one run; otherwise a few fixed seeds and one fresh one.
    std::vector<unsigned> seeds = {1, 2, 3, 4, 5, 6, 7, 8, std::random_device{}()};
    // The given seed replaces the whole list. Text that is no number reads as 0, which is then run
    // as seed 0.
    if (const char* given = std::getenv("FENRO_SHELF_SEED")) seeds = {static_cast<unsigned>(std::strtoul(given, nullptr, 10))};
    for (unsigned seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with FENRO_SHELF_SEED=" + std::to_string(seed) + ")");
        // At least 10 of the 30 possible keys must be held at some point, so a walk that stays
        // nearly empty fails too.
        EXPECT_GE(Walker(seed).walk(1500), 10u);
        if (HasFailure()) return;
    }
}
