#pragma once

#include "fenro/drag/DragKeys.h"
#include "fenro/pointer/PointerGestureKind.h"
#include "fenro/pointer/PointerKeys.h"
#include "fenro/pointer/ThrowSlot.h"

#include <optional>
#include <string>
#include <string_view>

// Names of the throw directions, the throw slots and the pointer gestures; the pointer tab:
// throwing a window toward a ring of targets, moving and resizing from anywhere on a window,
// shortcuts acting on the window under the pointer, and the keys that start each gesture; also
// the throw hint of the menu-bar panel.
namespace fenro::Words {

// "Up", "Up and right", ...
std::string throwDir(ThrowDirection direction);
// "Up and left, long pull: Almost full". `target` is the title of what the slot is set to; a
// missing target reads "Nothing", an empty one stays empty.
std::string throwSlot(ThrowSlot slot, const std::optional<std::string>& target);
// "Throw", "Move", "Resize".
std::string pointerGesture(PointerGestureKind kind);

std::string throwCard();
std::string throwOn();
std::string throwOnDetail();
std::string throwTargets();
std::string throwTargetsHint();
std::string throwShowTargets();
std::string throwShowTargetsDetail();
std::string throwReset();
std::string throwResetDone();
std::string pointerMoveCard();
std::string pointerMoveOn();
std::string pointerMoveOnDetail();
std::string pointerResizeOn();
std::string pointerResizeOnDetail();
std::string pointerStop();
std::string underPointerCard();
std::string underPointerOn();
std::string pointerKeys();
std::string pointerPaused();
// Why the dragging and the pointer tabs leave controls out, the program named by `app`: on an X
// server without its input extension, in Plasma's Wayland session, and where no pointer barrier
// can be made.
std::string inputNoneDragging(std::string_view app);
std::string inputNonePointer(std::string_view app);
std::string inputKWinDragging(std::string_view app);
std::string inputKWinPointer(std::string_view app);
std::string inputNoGuard();

std::string underPointerDetail(std::string_view app);
// "Hold Ctrl+Alt+Super and move the pointer.": the gesture's keys as the desktop writes them, in
// the fixed order Ctrl, Alt, Shift, Super, Fn.
std::string pointerKeysLine(DragKeys keys);
// "Hold Ctrl+Alt and move the pointer to throw a window." with the throw gesture's keys.
std::string panelThrowHint(DragKeys keys);
// The spoken label of one key chip of a gesture: "Throw, Alt". `key` is one key of a set.
std::string pointerKeyChip(PointerGestureKind kind, DragKeys key);
// What is wrong with a gesture's keys; `sameAs` names the other gesture that has them.
std::string pointerKeys(const PointerKeys::Problem& problem);
// A warning about a gesture's keys.
std::string pointerNote(PointerKeys::Note note);

} // namespace fenro::Words
