#pragma once

#include "fenro/shelf/ShelfColumn.h"
#include "fenro/shelf/ShelfContext.h"
#include "fenro/shelf/ShelfEffect.h"
#include "fenro/shelf/ShelfEvent.h"
#include "fenro/shelf/ShelfState.h"
#include "fenro/shelf/ShelfWindow.h"

#include <optional>
#include <string>
#include <vector>

namespace fenro {

// The shelf's pure heart: one event and a context turn a state into a new state and a list of
// effects for the runtime to carry out in order. It reads no clock or screen and never fails; an
// event that does not apply returns the state unchanged and no effects.
struct ShelfReducer {
    struct Result {
        ShelfState state;
        std::vector<ShelfEffect> effects;
    };

    static Result reduce(ShelfState state, const ShelfEvent& event, const ShelfContext& context);

    // The rules every state the reducer produces keeps. Returns one line per broken rule; empty
    // when the state is sound.
    static std::vector<std::string> verifyInvariants(const ShelfState& state);

    // Gives row `row` of a column the extra share `change` (negative to shrink): every row keeps
    // at least a tenth and the others share what is left in proportion to their old shares.
    static std::vector<double> reshare(const std::vector<double>& shares, int row, double change);

    // The working record of one call. Each event's handling is a `handle` overload; they are
    // spread over several source files by the events they cover.
    class Run {
    public:
        // Where a window stands in a column.
        struct At {
            std::string display;
            int shelf = 0;
            int column = 0;
            int row = 0;
            // That shelf is the display's active shelf and that column its focused column.
            bool isFocus = false;
            friend bool operator==(const At&, const At&) = default;
        };

        ShelfState state;
        ShelfContext context;
        std::vector<ShelfEffect> effects;

        Run(ShelfState s, ShelfContext c) : state(std::move(s)), context(std::move(c)) {}

        void apply(const ShelfEvent& event);

        // Shared helpers.

        // The column position of a key on any shelf of any display (floating and away windows
        // are not found).
        std::optional<At> find(int key) const;
        // A copy of a shelf; an empty shelf when the display has no set.
        Shelf shelfAt(const std::string& display, int shelf) const;
        // The shelf itself, or null when the display has no set or the index is out of range.
        Shelf* shelfRef(const std::string& display, int shelf);
        ShelfSet* setRef(const std::string& display);
        // Drops the window's record and removes it from every floating list and away map.
        void forget(int key);
        // Removes one window from its column; an emptied column goes, and the focus follows.
        void takeOut(const std::string& display, int shelf, int column, int row);
        // A one-window column with the width the rules and settings give (or `width`), widened to
        // the window's minimum width when that exceeds it; `note` adds a too-narrow note then.
        ShelfColumn newColumn(const ShelfWindow& window, const std::string& display, std::optional<ShelfWidth> width,
                              bool note);
        // A wished insertion position held so that nothing goes left of a left-pinned first
        // column or right of a right-pinned last one.
        static int insertionPosition(const Shelf& shelf, int wished);
        // Inserts a column; in the background the focused column keeps the focus.
        void insertColumn(const std::string& display, int shelf, ShelfColumn column, int position, bool background);
        // Scrolls so that the focused column is in view, within the scroll range.
        void scrollToFocus(const std::string& display, int shelf);
        // Whether windows with these keys fit one column of height `height` when shared equally.
        bool fits(const std::vector<int>& keys, double height) const;

        // The width of the scroll area of a shelf on a display, and of the whole inset area.
        double scrollWidth(const std::string& display, const Shelf& shelf) const;
        wendrix::Rect insetArea(const std::string& display) const;
        // A column's width in points within the area width W.
        double columnPoints(const ShelfColumn& column, double areaWidth) const;

        template <class E>
        void emit(E&& effect) {
            effects.emplace_back(std::forward<E>(effect));
        }

        // Windows coming and going.
        void handle(const ShelfEvent::Start& e);
        void handle(const ShelfEvent::Stop& e);
        void handle(const ShelfEvent::Opened& e);
        void handle(const ShelfEvent::Closed& e);
        void handle(const ShelfEvent::Hid& e);
        void handle(const ShelfEvent::Shown& e);
        void handle(const ShelfEvent::Focused& e);
        void handle(const ShelfEvent::Leave& e);
        void handle(const ShelfEvent::Unpin& e);
        void handle(const ShelfEvent::Drop& e);
        // Sizes.
        void handle(const ShelfEvent::Resized& e);
        void handle(const ShelfEvent::SetWidth& e);
        void handle(const ShelfEvent::ScaleWidth& e);
        // Commands.
        void handle(const ShelfEvent::Command& e);
        // Scrolling, settling, dropping and reordering.
        void handle(const ShelfEvent::Dropped& e);
        void handle(const ShelfEvent::Reorder& e);
        void handle(const ShelfEvent::Arrange& e);
        void handle(const ShelfEvent::Scrolled& e);
        void handle(const ShelfEvent::Settle& e);
    };
};

} // namespace fenro
