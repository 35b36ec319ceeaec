#pragma once

#include "fenro/catalog/Catalog.h"
#include "fenro/commands/Command.h"
#include "fenro/layouts/LayoutShape.h"

#include "wendrix/geometry/Point.h"
#include "wendrix/keys/Shortcut.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

struct FenroSettings;

// What the shortcut sheet lists and which command it has selected, free of any view: the command
// sections for the search text, the user's layouts and workspaces below them, and the selection
// moved by the arrow keys, the pointer and typing. The lists follow the settings through
// `refresh`; the view reads them and draws.
class ShortcutSheetModel {
public:
    // One of the user's layouts or workspaces.
    struct YoursRow {
        // The binding name: "custom." and the layout's id, or "workspace." and the workspace's id.
        std::string name;
        std::string title;
        std::optional<wendrix::Shortcut> keys;
        // The layout's shape for its picture; none for a workspace (drawn with the group symbol).
        std::optional<LayoutShape> shape;
        friend bool operator==(const YoursRow&, const YoursRow&) = default;
    };

    // Rows the yours grid shows before it scrolls, and the height of one grid line.
    static constexpr int yoursVisibleLines = 8;
    static constexpr double yoursLineHeight = 24;
    // From this weight of the heavier column on, the columns scroll in a view this high.
    static constexpr int scrollingWeight = 25;
    static constexpr double columnsScrollHeight = 560;

    // `stillAt`: the pointer's place on the screen when the sheet opened.
    ShortcutSheetModel(const FenroSettings& settings, wendrix::Point stillAt);

    // The sections for a query: with a non-blank query the catalog's search by texts only (never
    // by keys); with a blank one every group's commands that have a shortcut in the settings.
    static std::vector<Catalog::Section> sectionsFor(std::string_view query, const FenroSettings& settings);
    // The user's layouts, then workspaces, whose names contain the query; all of them, in their
    // stored order, for a blank query.
    static std::vector<YoursRow> yoursFor(std::string_view query, const FenroSettings& settings);
    // How high the yours grid is for `rows` rows: two to a line, at most eight lines.
    static double yoursHeight(std::size_t rows);

    // Reads the lists again from changed settings; the query and selection stay.
    void refresh(const FenroSettings& settings);
    // A new search text: the lists follow, and the first listed command is selected for a
    // non-blank text (none when nothing is listed), nothing for a blank one.
    void setQuery(std::string query, const FenroSettings& settings);
    // The arrow keys: +1 down, -1 up through the listed commands, held to the ends; always used.
    bool move(int by);
    // Return: the selected command to run, or none when nothing is selected (the key is not used).
    std::optional<Command> submit() const { return selected_; }
    // The pointer is over the row of `command`, now at `pointer`: it becomes selected unless the
    // pointer still rests where it was when the sheet opened.
    void hover(Command command, wendrix::Point pointer);

    const std::string& query() const { return query_; }
    const std::vector<Catalog::Section>& sections() const { return sections_; }
    const std::vector<YoursRow>& yours() const { return yours_; }
    const std::optional<Command>& selected() const { return selected_; }
    wendrix::Point stillAt() const { return stillAt_; }

    // How many sections go in the left column, and the heavier column's weight.
    int split() const { return Catalog::balancedSplit(sections_); }
    int heavierWeight() const { return Catalog::splitWidth(sections_, split()); }
    bool columnsScroll() const { return scrolls(sections_); }
    static bool scrolls(const std::vector<Catalog::Section>& sections) {
        return Catalog::splitWidth(sections, Catalog::balancedSplit(sections)) >= scrollingWeight;
    }
    // Nothing listed at all: the no-match line shows in place of the lists.
    bool nothingListed() const { return sections_.empty() && yours_.empty(); }
    // The hint in the footer shows only while the search text is empty (a blank text hides it).
    bool showsHint() const { return query_.empty(); }

private:
    std::string query_;
    std::vector<Catalog::Section> sections_;
    std::vector<YoursRow> yours_;
    std::optional<Command> selected_;
    wendrix::Point stillAt_;
};

} // namespace fenro
