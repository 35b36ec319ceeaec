/*
 * Checks a set of modifier keys chosen for a pointer gesture: problem reports why a set cannot be
 * used, and notes lists what else it may collide with.
 */
#include "fenro/pointer/PointerKeys.h"

#include "fenro/pointer/PointerSettings.h"

#include <bit>

namespace fenro::PointerKeys {

namespace {
constexpr std::int64_t allKeys = DragKeys::controlBit | DragKeys::optionBit | DragKeys::shiftBit |
                                 DragKeys::commandBit | DragKeys::fnBit;
}

bool isEnough(DragKeys keys) {
    // Bits outside the mask do not count, so control with shift gives 2 and passes while shift
    // alone gives 1.
    return std::popcount(static_cast<std::uint64_t>(keys.raw & allKeys)) >= 2;
}

std::optional<Problem> problem(DragKeys keys, PointerGestureKind kind, const PointerSettings& settings) {
    if (!isEnough(keys)) return Problem::tooFew();
    using K = PointerGestureKind;
    std::array<K, 2> others{};
    switch (kind) {
    case K::throwing: others = {K::move, K::resize}; break;
    case K::move: others = {K::throwing, K::resize}; break;
    case K::resize: others = {K::throwing, K::move}; break;
    }
    // The other gestures are compared without asking whether they are switched on. Too few keys is
    // reported ahead of a clash.
    for (K other : others)
        if (settings.keysFor(other) == keys) return Problem::sameAs(other);
    return std::nullopt;
}

std::vector<Note> notes(DragKeys keys, std::span<const wendrix::Shortcut> shortcuts, bool screenReader) {
    std::vector<Note> out;
    // Shortcut modifiers share the key bits of control, option, shift and command; fn has none,
    // so a set holding fn never matches.
    constexpr std::int64_t shortcutKeys =
        DragKeys::controlBit | DragKeys::optionBit | DragKeys::shiftBit | DragKeys::commandBit;
    for (const wendrix::Shortcut& s : shortcuts) {
        // The whole set must match, so a shortcut with control, option and shift does not count
        // against control with option. One match is enough for the note.
        if (DragKeys{s.modifiers.rawValue & shortcutKeys} == keys) {
            out.push_back(Note::shortcuts);
            break;
        }
    }
    // Unlike the shortcut test, these two also hold when further keys are in the set.
    if (screenReader && keys.contains(DragKeys::control() | DragKeys::option())) out.push_back(Note::screenReader);
    if (keys.contains(DragKeys::fn() | DragKeys::control())) out.push_back(Note::fnControl);
    return out;
}

} // namespace fenro::PointerKeys
