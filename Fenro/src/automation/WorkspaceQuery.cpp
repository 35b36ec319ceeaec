/*
 * Lists the workspaces in the settings as automation entities, either all of them or those with
 * given ids.
 */
#include "fenro/controller/automation/WorkspaceQuery.h"

#include "fenro/controller/model/FenroModel.h"

#include <algorithm>

namespace fenro {

std::vector<AutomationEntity> WorkspaceQuery::all(const FenroModel* model) {
    std::vector<AutomationEntity> out;
    if (!model) return out;
    for (const Workspace& w : model->settings().workspaces) out.push_back({w.id, w.name, std::nullopt});
    return out;
}

std::vector<AutomationEntity> WorkspaceQuery::forIds(const FenroModel* model, std::span<const std::string> ids) {
    auto out = all(model);
    // Filtering keeps the order of the settings, not of `ids`; unknown ids are dropped without an
    // error.
    std::erase_if(out, [&](const AutomationEntity& e) { return std::find(ids.begin(), ids.end(), e.id) == ids.end(); });
    return out;
}

} // namespace fenro
