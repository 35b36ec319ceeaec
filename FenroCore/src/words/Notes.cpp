/*
 * Decides whether an action deserves a note to the user, and returns nothing when it does not.
 */
#include "fenro/words/Notes.h"

#include "fenro/words/PanelWords.h"

namespace fenro::Notes {

std::optional<std::string> cannotGoSmaller(Command command, const Options& options, const wendrix::Rect& before,
                                           const wendrix::Rect& after) {
    if (!command.shrinks() || !options.warnSmallest) return std::nullopt;
    // The margin of 1 absorbs rounding: from 500 wide, 499 still counts as not smaller, while 498
    // does. Shrinking in either direction is enough to drop the note.
    if (after.width < before.width - 1 || after.height < before.height - 1) return std::nullopt;
    return Words::noteCannotGoSmaller();
}

std::optional<std::string> tooManyToTile(bool cascaded) {
    if (!cascaded) return std::nullopt;
    return Words::noteTooManyToTile();
}

} // namespace fenro::Notes
