#pragma once

#include <cstddef>
#include <string>

namespace fenro {

// Why an automation action did not do what it was asked: the controller is not there yet, the
// layout, the shelf action (`reason`: its name), the column (`reason`: its number) or the
// workspace it names does not exist, the controller refused it (`reason`: the words of the note
// the user sees), or the window manager did not answer its writes in their bound.
struct FenroIntentError {
    enum class Case { notReady, noLayout, noWorkspace, refused, noAnswer, noShelfAction, noColumn };

    Case kind = Case::notReady;
    std::string reason;

    static FenroIntentError of(Case c) { return FenroIntentError{c, {}}; }
    friend bool operator==(const FenroIntentError&, const FenroIntentError&) = default;

    // The text shown to the user; a name it repeats is cut at `longestName` characters.
    std::string text() const;
    static constexpr std::size_t longestName = 80;
};

} // namespace fenro
