/*
 * Words the reason a workspace entry was skipped, filled with the entry's name or, for a missing
 * display, with the display number.
 */
#include "fenro/words/SkipWords.h"

#include "Say.h"

namespace fenro::Words {

using detail::say;

std::string wsSkip(const Workspaces::Skip& skip) {
    using R = Workspaces::Skip::Reason;
    switch (skip.reason) {
    case R::notOpen: return say<"ws.skip.notOpen">(skip.name);
    case R::noWindow: return say<"ws.skip.noWindow">(skip.name);
    case R::fullScreen: return say<"ws.skip.fullScreen">(skip.name);
    case R::noDisplay: return say<"ws.skip.noDisplay">(static_cast<std::int64_t>(skip.display));
    case R::ignored: return say<"ws.skip.ignored">(skip.name);
    case R::noTime: return say<"ws.skip.noTime">(skip.name);
    // Leaves the switch for the return below, which also answers for a value outside the enum.
    case R::shelf: break;
    }
    return say<"ws.skip.shelf">(skip.name);
}

} // namespace fenro::Words
