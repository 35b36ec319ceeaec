#pragma once

#include "fenro/controller/automation/AutomationEntity.h"

#include <span>
#include <string>
#include <vector>

namespace fenro {

class FenroModel;

// The workspaces automation can name, in the settings' order; none without a controller.
struct WorkspaceQuery {
    static std::vector<AutomationEntity> all(const FenroModel* model);
    static std::vector<AutomationEntity> suggested(const FenroModel* model) { return all(model); }
    // The workspaces among the ids, in the settings' order, each once.
    static std::vector<AutomationEntity> forIds(const FenroModel* model, std::span<const std::string> ids);
};

} // namespace fenro
