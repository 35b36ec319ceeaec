#include "fenro/app/automation/AutomationBus.h"

namespace fenro {

QString AutomationBus::errorName(const FenroIntentError& error) {
    switch (error.kind) {
    case FenroIntentError::Case::notReady: return QStringLiteral("app.fenro.Fenro.Error.NotReady");
    case FenroIntentError::Case::noLayout: return QStringLiteral("app.fenro.Fenro.Error.NoLayout");
    case FenroIntentError::Case::noWorkspace: return QStringLiteral("app.fenro.Fenro.Error.NoWorkspace");
    case FenroIntentError::Case::noAnswer: return QStringLiteral("app.fenro.Fenro.Error.NoAnswer");
    // A shelf action or a column that is not there is named under the name such calls always had.
    case FenroIntentError::Case::noShelfAction:
    case FenroIntentError::Case::noColumn: return QStringLiteral("app.fenro.Fenro.Error.NoLayout");
    case FenroIntentError::Case::refused: break;
    }
    return QStringLiteral("app.fenro.Fenro.Error.Refused");
}

} // namespace fenro
