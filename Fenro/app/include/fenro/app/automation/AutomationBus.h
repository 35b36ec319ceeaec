#pragma once

#include "fenro/controller/automation/FenroIntentError.h"

#include <QString>

namespace fenro {

// Where the automation actions are on the session bus, and the names of their errors there: what
// the service publishes and what fenroctl calls.
struct AutomationBus {
    static constexpr const char* serviceName = "app.fenro.Fenro";
    static constexpr const char* objectPath = "/app/fenro/Fenro";
    static constexpr const char* interfaceName = "app.fenro.Fenro.Actions";

    // The bus error name of an action's error.
    static QString errorName(const FenroIntentError& error);
};

} // namespace fenro
