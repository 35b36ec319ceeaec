/*
 * Builds the content of a shortcut sheet: command sections, the user's own layouts and workspaces,
 * and the selected command. Both lists come from the stored query and the settings passed in; no
 * settings are kept, so a change in them shows up after the next refresh. setQuery stores the
 * query before it refreshes, because refresh reads it.
 */
#include "fenro/catalog/ShortcutSheetModel.h"

#include "fenro/settings/FenroSettings.h"
#include "fenro/workspace/Workspace.h"

#include <algorithm>

namespace fenro {

ShortcutSheetModel::ShortcutSheetModel(const FenroSettings& settings, wendrix::Point stillAt) : stillAt_(stillAt) {
    refresh(settings);
}

std::vector<Catalog::Section> ShortcutSheetModel::sectionsFor(std::string_view query, const FenroSettings& settings) {
    if (!Catalog::isBlank(query)) return Catalog::search(query);
    // A blank query lists the commands that have a shortcut in these settings; the search above is
    // not given the settings.
    return Catalog::sections(std::string_view{}, Catalog::Shortcuts{}, [&settings](Command command) { return settings.shortcut(command).has_value(); });
}

std::vector<ShortcutSheetModel::YoursRow> ShortcutSheetModel::yoursFor(std::string_view query,
                                                                       const FenroSettings& settings) {
    const bool blank = Catalog::isBlank(query);
    const std::vector<CustomLayout> layouts = blank ? settings.customLayouts : Catalog::searchLayouts(query, settings);
    const std::vector<Workspace> workspaces = blank ? settings.workspaces : Catalog::searchWorkspaces(query, settings);
    std::vector<YoursRow> rows;
    rows.reserve(layouts.size() + workspaces.size());
    for (const CustomLayout& layout : layouts)
        rows.push_back({"custom." + layout.id, layout.name, layout.shortcut, layout.shape});
    for (const Workspace& workspace : workspaces)
        rows.push_back({workspace.shortcutId(), workspace.name, workspace.shortcut, std::nullopt});
    return rows;
}

// Two rows share a line, rounded up: 3 rows give (3 + 1) / 2 = 2 lines. Beyond yoursVisibleLines
// the height stops growing.
double ShortcutSheetModel::yoursHeight(std::size_t rows) {
    const std::size_t lines = std::min<std::size_t>((rows + 1) / 2, yoursVisibleLines);
    return double(lines) * yoursLineHeight;
}

void ShortcutSheetModel::refresh(const FenroSettings& settings) {
    sections_ = sectionsFor(query_, settings);
    yours_ = yoursFor(query_, settings);
}

void ShortcutSheetModel::setQuery(std::string query, const FenroSettings& settings) {
    query_ = std::move(query);
    refresh(settings);
    // The old selection may be missing from the new results, so it is dropped before the first hit
    // is chosen.
    selected_ = std::nullopt;
    if (!Catalog::isBlank(query_) && !sections_.empty() && !sections_.front().commands.empty())
        selected_ = sections_.front().commands.front();
}

bool ShortcutSheetModel::move(int by) {
    selected_ = Catalog::step(selected_, by, sections_);
    return true;
}

// A pointer still resting at stillAt_ selects nothing, so a sheet appearing under it leaves the
// selection alone.
void ShortcutSheetModel::hover(Command command, wendrix::Point pointer) {
    if (pointer.x != stillAt_.x || pointer.y != stillAt_.y) selected_ = command;
}

} // namespace fenro
