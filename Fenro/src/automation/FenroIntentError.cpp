/*
 * Gives the sentence a caller reads for each kind of automation error. Names that came in with the
 * request are shortened before they are quoted, while the words of a refusal are returned whole.
 */
#include "fenro/controller/automation/FenroIntentError.h"

namespace fenro {

namespace {

// Reading the byte at the limit stays in range, as only longer names get past the first test. If
// that byte is the third of a three-byte character, the cut steps back two bytes and drops the
// whole character.
std::string cut(const std::string& name) {
    if (name.size() <= FenroIntentError::longestName) return name;
    // Cut on a character's first byte, so that no UTF-8 sequence is left half.
    std::size_t end = FenroIntentError::longestName;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end) + "…";
}

} // namespace

std::string FenroIntentError::text() const {
    switch (kind) {
    case Case::notReady: return "The app is still starting. Try again in a moment.";
    case Case::noLayout: return "That layout is not in this version.";
    case Case::noWorkspace: return "That workspace is gone. Pick another.";
    case Case::noAnswer: return "The window manager did not answer in time.";
    case Case::noShelfAction: return "No shelf action named \"" + cut(reason) + "\".";
    case Case::noColumn: return "No column " + cut(reason) + ": a shelf's columns are 1 to 9.";
    case Case::refused: break;
    }
    return reason;
}

} // namespace fenro
