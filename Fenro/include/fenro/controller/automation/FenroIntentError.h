#pragma once

#include <string>

namespace fenro {

// Why an automation action did not run: the controller is not there yet, the layout (or shelf
// action, or column) or the workspace it names does not exist, or the controller refused the
// command (the reason as logged after "refused: ").
struct FenroIntentError {
    enum class Case { notReady, noLayout, noWorkspace, refused };

    Case kind = Case::notReady;
    std::string reason;

    static FenroIntentError of(Case c) { return FenroIntentError{c, {}}; }
    friend bool operator==(const FenroIntentError&, const FenroIntentError&) = default;

    // The text shown to the user.
    std::string text() const;
};

} // namespace fenro
