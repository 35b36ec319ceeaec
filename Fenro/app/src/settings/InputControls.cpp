/*
 * Translates what a session lets the app do with input into flags for the settings controls, and
 * picks the note that explains missing ones. Both notes get their flags from of(), so a note
 * cannot disagree with the controls it describes.
 */
#include "fenro/app/settings/InputControls.h"

#include "fenro/words/PointerWords.h"

namespace fenro {

InputControls InputControls::of(const InputReach& reach) {
    InputControls c;
    c.dragging = reach.windowMoves;
    // Keys held during a drag are heard only with the drag itself.
    c.dragKeys = reach.windowMoves && reach.keys;
    c.dragGuard = reach.windowMoves && reach.barriers;
    c.pointerGestures = reach.buttons && reach.keys;
    c.underPointer = reach.pointerPlace;
    c.clicks = reach.buttons;
    c.stackList = reach.buttons;
    c.shelfSwipes = reach.wheel && reach.keys;
    return c;
}

std::string InputControls::draggingNote(const InputReach& reach, const std::string& app) {
    const InputControls c = of(reach);
    // An empty note means dragging has all it needs. In a full session with windowMoves and keys
    // but no barriers, dragGuard is false and the switch gives inputNoGuard().
    if (c.dragging && c.dragKeys && c.dragGuard) return {};
    switch (reach.session) {
    case InputReach::Session::noInputExtension: return Words::inputNoneDragging(app);
    case InputReach::Session::kwinScript: return Words::inputKWinDragging(app);
    case InputReach::Session::full: return Words::inputNoGuard();
    }
    return {};
}

std::string InputControls::pointerNote(const InputReach& reach, const std::string& app) {
    const InputControls c = of(reach);
    if (c.pointerGestures && c.underPointer) return {};
    switch (reach.session) {
    case InputReach::Session::noInputExtension: return Words::inputNonePointer(app);
    case InputReach::Session::kwinScript: return Words::inputKWinPointer(app);
    // A full session has no pointer note, even when one of the two flags is off.
    case InputReach::Session::full: return {};
    }
    return {};
}

} // namespace fenro
