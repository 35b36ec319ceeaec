#include "fenro/app/automation/AutomationBus.h"

namespace fenro {

QString AutomationBus::errorName(const FenroIntentError& error) {
    switch (error.kind) {
    case FenroIntentError::Case::notReady: return QStringLiteral("app.fenro.Fenro.Error.NotReady");
    case FenroIntentError::Case::noLayout: return QStringLiteral("app.fenro.Fenro.Error.NoLayout");
    case FenroIntentError::Case::noWorkspace: return QStringLiteral("app.fenro.Fenro.Error.NoWorkspace");
    case FenroIntentError::Case::refused: break;
    }
    return QStringLiteral("app.fenro.Fenro.Error.Refused");
}

} // namespace fenro
