/*
 * Joins the built-in layout entities with the user's custom layouts from the model's settings. The
 * built-in ones come first in both lists, and without a model they are all there is. Custom
 * entities are built afresh at each call, so they follow the settings as they stand.
 */
#include "fenro/controller/automation/LayoutQuery.h"

#include "fenro/controller/automation/LayoutNames.h"
#include "fenro/controller/model/FenroModel.h"

#include <algorithm>

namespace fenro {

namespace {

// Put before a custom layout's own id: "a1" is offered as "custom.a1", and forIds compares against
// that full form.
constexpr std::string_view customPrefix = "custom.";

} // namespace

AutomationEntity LayoutQuery::command(std::string_view raw) { return LayoutNames::command(raw); }

std::vector<AutomationEntity> LayoutQuery::customEntities(const FenroModel* model) {
    std::vector<AutomationEntity> out;
    if (!model) return out;
    for (const CustomLayout& layout : model->settings().customLayouts) {
        out.push_back({std::string(customPrefix) + layout.id, layout.name, std::nullopt});
    }
    return out;
}

std::vector<AutomationEntity> LayoutQuery::all(const FenroModel* model) {
    std::vector<AutomationEntity> out = LayoutNames::all();
    for (auto& e : customEntities(model)) out.push_back(std::move(e));
    return out;
}

std::vector<AutomationEntity> LayoutQuery::suggested(const FenroModel* model) {
    std::vector<AutomationEntity> out = LayoutNames::suggested();
    for (auto& e : customEntities(model)) out.push_back(std::move(e));
    return out;
}

// The answer follows the order asked for and repeats a repeated id. Identifiers that match neither
// a command nor a present custom layout are dropped, so it can be shorter than the request.
std::vector<AutomationEntity> LayoutQuery::forIds(const FenroModel* model, std::span<const std::string> ids) {
    const auto custom = customEntities(model);
    std::vector<AutomationEntity> out;
    for (const std::string& id : ids) {
        if (Command::fromRaw(id)) {
            out.push_back(command(id));
        } else if (const auto it = std::find_if(custom.begin(), custom.end(), [&](const auto& e) { return e.id == id; });
                   it != custom.end()) {
            out.push_back(*it);
        }
    }
    return out;
}

} // namespace fenro
