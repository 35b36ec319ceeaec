#include "fenro/controller/automation/FenroIntentError.h"

namespace fenro {

std::string FenroIntentError::text() const {
    switch (kind) {
    case Case::notReady: return "The app is still starting. Try again in a moment.";
    case Case::noLayout: return "That layout is not in this version.";
    case Case::noWorkspace: return "That workspace is gone. Pick another.";
    case Case::refused: break;
    }
    return reason;
}

} // namespace fenro
