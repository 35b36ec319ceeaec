/*
 * Turns throw directions, pointer gestures, drag keys, key problems and notes into catalog
 * sentences. The plain labels look up one key, while the others first turn an enum or a key set
 * into text and pass that on as a value. throwSlot builds on throwDir, and pointerKeyChip and the
 * sameAs problem build on pointerGesture, so a changed direction or gesture text shows up in those
 * longer sentences too. No state is kept between calls.
 */
#include "fenro/words/PointerWords.h"

#include "fenro/words/EnumWords.h"

#include "Say.h"

#include <string>

namespace fenro::Words {

using detail::say;

namespace {

// The keys as the desktop writes them: "Ctrl+Alt+Super", "Ctrl+Fn".
std::string keyText(DragKeys keys) { return keys.text(); }

} // namespace

std::string throwDir(ThrowDirection direction) {
    switch (direction) {
    case ThrowDirection::up: return say<"throw.dir.up">();
    case ThrowDirection::upRight: return say<"throw.dir.upRight">();
    case ThrowDirection::right: return say<"throw.dir.right">();
    case ThrowDirection::downRight: return say<"throw.dir.downRight">();
    case ThrowDirection::down: return say<"throw.dir.down">();
    case ThrowDirection::downLeft: return say<"throw.dir.downLeft">();
    case ThrowDirection::left: return say<"throw.dir.left">();
    case ThrowDirection::upLeft: return say<"throw.dir.upLeft">();
    }
    // Reached only by a value outside the listed directions, such as one cast from a stray number;
    // it then reads as up, so the function returns a text on every path.
    return say<"throw.dir.up">();
}

// A slot without a target is worded with zoneNothing() in place of the target's name. Direction
// and target are both texts, so the build check on value kinds cannot notice if they are swapped;
// direction goes first in both sentences. A far slot pointing left takes throw.slot.far with the
// throw.dir.left text, and any other ring takes throw.slot.near.
std::string throwSlot(ThrowSlot slot, const std::optional<std::string>& target) {
    const std::string what = target ? *target : zoneNothing();
    const std::string direction = throwDir(slot.direction);
    if (slot.ring == ThrowRing::far) return say<"throw.slot.far">(direction, what);
    return say<"throw.slot.near">(direction, what);
}

std::string pointerGesture(PointerGestureKind kind) {
    switch (kind) {
    case PointerGestureKind::throwing: return say<"pointer.gesture.throw">();
    case PointerGestureKind::move: return say<"pointer.gesture.move">();
    case PointerGestureKind::resize: return say<"pointer.gesture.resize">();
    }
    // An unlisted kind reads as a throw.
    return say<"pointer.gesture.throw">();
}

std::string throwCard() { return say<"throw.card">(); }
std::string throwOn() { return say<"throw.on">(); }
std::string throwOnDetail() { return say<"throw.onDetail">(); }
std::string throwTargets() { return say<"throw.targets">(); }
std::string throwTargetsHint() { return say<"throw.targetsHint">(); }
std::string throwShowTargets() { return say<"throw.showTargets">(); }
std::string throwShowTargetsDetail() { return say<"throw.showTargetsDetail">(); }
std::string throwReset() { return say<"throw.reset">(); }
std::string throwResetDone() { return say<"throw.resetDone">(); }
std::string pointerMoveCard() { return say<"pointerMove.card">(); }
std::string pointerMoveOn() { return say<"pointerMove.on">(); }
std::string pointerMoveOnDetail() { return say<"pointerMove.onDetail">(); }
std::string pointerResizeOn() { return say<"pointerResize.on">(); }
std::string pointerResizeOnDetail() { return say<"pointerResize.onDetail">(); }
std::string pointerStop() { return say<"pointer.stop">(); }
std::string underPointerCard() { return say<"underPointer.card">(); }
std::string underPointerOn() { return say<"underPointer.on">(); }
std::string pointerKeys() { return say<"pointer.keys">(); }
std::string pointerPaused() { return say<"pointer.paused">(); }
std::string inputNoneDragging(std::string_view app) { return say<"input.none.dragging">(app); }
std::string inputNonePointer(std::string_view app) { return say<"input.none.pointer">(app); }
std::string inputKWinDragging(std::string_view app) { return say<"input.kwin.dragging">(app); }
std::string inputKWinPointer(std::string_view app) { return say<"input.kwin.pointer">(app); }
std::string inputNoGuard() { return say<"input.noGuard">(); }

std::string underPointerDetail(std::string_view app) { return say<"underPointer.detail">(app); }
// The key set becomes text first, because catalog values may only be texts or whole numbers.
std::string pointerKeysLine(DragKeys keys) { return say<"pointer.keysLine">(keyText(keys)); }
std::string panelThrowHint(DragKeys keys) { return say<"panel.throwHint">(keyText(keys)); }

// Here the keys are worded by dragKeys2 from the raw value, not by keyText as in the two lines
// above.
std::string pointerKeyChip(PointerGestureKind kind, DragKeys key) {
    return say<"pointer.keyChip">(pointerGesture(kind), dragKeys2(key.raw));
}

// Overload of the plain label without arguments. Only a sameAs problem reads problem.kind, to name
// a gesture; any other tag gives the tooFew text.
std::string pointerKeys(const PointerKeys::Problem& problem) {
    if (problem.tag == PointerKeys::Problem::Case::sameAs) return say<"pointer.keys.same">(pointerGesture(problem.kind));
    return say<"pointer.keys.tooFew">();
}

std::string pointerNote(PointerKeys::Note note) {
    switch (note) {
    case PointerKeys::Note::shortcuts: return say<"pointer.note.shortcuts">();
    case PointerKeys::Note::screenReader: return say<"pointer.note.screenReader">();
    case PointerKeys::Note::fnControl: return say<"pointer.note.fnControl">();
    }
    return say<"pointer.note.shortcuts">();
}

} // namespace fenro::Words
