#pragma once

#include "fenro/controller/model/UndoNoteAlias.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/shelf/ShelfCommand.h"
#include "wendrix/system/Binding.h"

#include <QWidget>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

class FenroModel;
class MoreButton;

// The shelf's 69 commands at the foot of the shortcuts tab, in their seven groups: each with its
// keys, a second key, a button back to the built-in keys and its clash; a menu that resets or
// clears them all with an undo note. It follows the tab's search text and filter, and reads the
// controller's settings and clashes afresh on `refresh`, changing its rows in place.
class ShelfKeysSection : public QWidget {
public:
    // In the order of the shortcuts tab's own filter, whose value reaches here by position.
    enum class Filter { all, withKeys, changed, none };

    struct Group {
        ShelfCommand::Group group;
        std::vector<ShelfCommand> commands;
        friend bool operator==(const Group&, const Group&) = default;
    };

    ShelfKeysSection(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent = nullptr);
    ~ShelfKeysSection() override;

    // The command's title contains the trimmed query, or failing that its group's title does; a
    // blank query passes every command.
    static bool passesQuery(ShelfCommand command, std::string_view query);
    // `withKeys`: it has a first key; `changed`: its first key is not the built-in one or its
    // second key differs from its built-in one; `none` keeps nothing.
    static bool passesFilter(ShelfCommand command, Filter filter, const FenroSettings& settings);
    // The groups in order with their commands that pass both, groups left empty dropped.
    static std::vector<Group> groups(std::string_view query, Filter filter, const FenroSettings& settings);
    // Whether any command passes both.
    static bool anyMatch(std::string_view query, Filter filter, const FenroSettings& settings);
    // The symbol a group's rows show.
    static std::string_view symbol(ShelfCommand::Group group);
    // A command's title: the numbered ones share one text per family.
    static std::string title(ShelfCommand command);

    // Lists what passes `query` (untrimmed) and `filter`, with the controller's settings now.
    void follow(const std::string& query, Filter filter);
    // Follows the controller's settings and clashes.
    void refresh();

    const std::string& query() const { return query_; }
    Filter filter() const { return filter_; }
    MoreButton* menu() const { return menu_; }
    // The row of a command; none for a command not listed now.
    QWidget* row(ShelfCommand command) const;

private:
    class Row;

    FenroModel& model_;
    wendrix::Binding<std::optional<UndoNote>> undo_;
    std::string query_;
    Filter filter_ = Filter::all;
    MoreButton* menu_ = nullptr;
    std::vector<QWidget*> blocks_;
    std::vector<Row*> rows_;
    std::vector<QWidget*> lines_;
};

} // namespace fenro
