#pragma once

#include "fenro/drag/DragKeys.h"
#include "fenro/pointer/PointerGestureKind.h"

#include "wendrix/keys/Shortcut.h"

#include <span>
#include <vector>

namespace fenro {

struct PointerSettings;

// Checks on the key set the user records for a pointer gesture.
namespace PointerKeys {

// Why a key set is refused for a gesture.
struct Problem {
    enum class Case { sameAs, tooFew };
    Case tag = Case::tooFew;
    // The gesture that already uses exactly these keys (only for `sameAs`).
    PointerGestureKind kind = PointerGestureKind::throwing;

    static constexpr Problem sameAs(PointerGestureKind k) { return {Case::sameAs, k}; }
    static constexpr Problem tooFew() { return {Case::tooFew, PointerGestureKind::throwing}; }

    friend constexpr bool operator==(const Problem& a, const Problem& b) {
        return a.tag == b.tag && (a.tag != Case::sameAs || a.kind == b.kind);
    }
};

// Advice shown beside a key set, in this order: a keyboard shortcut uses exactly these
// modifiers (it still works, and pressing its key stops the gesture); a screen reader is on and the
// set holds control and option; the set holds fn and control, which the system keeps for its
// own window keys.
enum class Note { shortcuts, screenReader, fnControl };

// At least two of control, option, shift, command and fn.
bool isEnough(DragKeys keys);

// `tooFew` when the set is not enough; otherwise `sameAs` the first other gesture with exactly
// these keys (throwing: move, resize; move: throwing, resize; resize: throwing, move), whether
// or not that gesture is on; otherwise nothing.
std::optional<Problem> problem(DragKeys keys, PointerGestureKind kind, const PointerSettings& settings);

// The notes for a key set, given the user's keyboard shortcuts and whether a screen reader is on.
std::vector<Note> notes(DragKeys keys, std::span<const wendrix::Shortcut> shortcuts, bool screenReader);

} // namespace PointerKeys
} // namespace fenro
