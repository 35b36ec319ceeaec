#pragma once

#include "fenro/catalog/Catalog.h"
#include "fenro/commands/Command.h"
#include "fenro/app/settings/shortcuts/ShelfKeysSection.h"
#include "fenro/app/settings/shortcuts/ShortcutRow.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "wendrix/keys/ShortcutConflict.h"
#include "wendrix/system/Binding.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QVBoxLayout;
class QScrollArea;

namespace wendrix {
class ChipRow;
class FindField;
class InkText;
class NothingMatches;
class UndoLine;
} // namespace wendrix

namespace fenro {

class ClashesButton;
class FenroModel;
class MoreButton;
class ResetMenuButton;
class SymbolText;

// The settings window's shortcuts tab: every window command under its group with its keys, a
// second key and its clash, searched (titles, or keys once a modifier is typed as in "Ctrl+") and
// filtered (all, with keys, changed, clashes); a list of the groups at the side to jump through
// the list; menus that reset or clear the keys of all commands or of one group, with an undo
// note; and the shelf's commands below. Every edit goes through the controller; the rows follow
// its settings and clashes in place. The search text, filter, group at the top and a jump under
// way live as long as the tab.
class ShortcutsTab : public QWidget {
public:
    enum class Filter { all, withKeys, changed, clashes };
    using Conflicts = std::map<Command, wendrix::ShortcutConflict<Command>>;
    using Sections = std::vector<Catalog::Section>;

    ShortcutsTab(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QString query, QWidget* parent = nullptr);
    ~ShortcutsTab() override;

    static constexpr int findWidth = 220;
    static constexpr int listHeight = 470;
    static constexpr int groupListWidth = 214;
    static constexpr double cardRadius = 14;
    static constexpr int groupRowHeight = 28;
    static constexpr int clearBlockHeight = 336;
    static constexpr double dimmedOpacity = 0.4;
    // The jump's spring: 0.5 s response, 0.85 damping.
    static constexpr double jumpResponse = 0.5;
    static constexpr double jumpDamping = 0.85;

    // ---- the rules, for any settings and clashes ----
    // A query that trims to something, or a filter other than all.
    static bool narrowed(std::string_view query, Filter filter);
    static bool passes(Command command, Filter filter, const FenroSettings& settings, const Conflicts& conflicts);
    static Sections sections(std::string_view query, Filter filter, const FenroSettings& settings, const Conflicts& conflicts);
    // The commands over all sections.
    static std::int64_t shownCount(const Sections& sections);
    // The filter's chips: clashes only while there are some.
    static std::vector<Filter> filterOptions(const Conflicts& conflicts);
    static std::string filterLabel(Filter filter, int clashes);
    // The shelf section's filter at the same place.
    static ShelfKeysSection::Filter shelfFilter(Filter filter);
    // The lit group of the side list: the first section's while narrowed (none without one),
    // else the group at the top of the list.
    static std::optional<Command::Group> selectedGroup(bool narrowed, const Sections& sections, std::optional<Command::Group> group);
    // A group's commands that have keys, whatever is shown.
    static std::int64_t groupCount(Command::Group group, const FenroSettings& settings);
    // While narrowed, a group without a section shown is dimmed.
    static bool dimmed(Command::Group group, bool narrowed, const Sections& sections);

    // ---- state ----
    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    Filter filter() const { return filter_; }
    void setFilter(Filter filter);
    // The group at the top of the list.
    std::optional<Command::Group> group() const { return group_; }
    // Brings the group's section to the top of the list, with the jump's spring.
    void jump(Command::Group group);
    // What a group's button does: the full list, scrolled to the group.
    void showGroup(Command::Group group);
    // Follows the controller's settings and clashes.
    void refresh();
    // Follows the undo line: the footer hides while a note shows.
    void followUndo();

    // ---- parts ----
    wendrix::FindField* findField() const { return find_; }
    wendrix::ChipRow* chips() const { return chips_; }
    wendrix::InkText* shownCountText() const { return shown_; }
    ClashesButton* clashesButton() const { return clashes_; }
    SymbolText* heldKeysLine() const { return held_; }
    ResetMenuButton* resetMenu() const { return reset_; }
    QAbstractButton* groupButton(Command::Group group) const;
    QScrollArea* groupList() const { return groupScroll_; }
    QScrollArea* commandList() const { return listScroll_; }
    // A group's section; none while it is not listed.
    QWidget* section(Command::Group group) const;
    MoreButton* groupMenu(Command::Group group) const;
    // The row of a command in its group's section; none while it is not listed.
    ShortcutRow* row(Command command) const;
    ShelfKeysSection* shelfSection() const { return shelf_; }
    QWidget* clearBlock() const { return clearBlock_; }
    // The note under a group's rows; none for a group without one or while it is hidden.
    QWidget* groupNote(Command::Group group) const;
    wendrix::NothingMatches* nothingMatches() const { return nothing_; }
    QWidget* footer() const { return footer_; }

protected:
    // On a `QEvent::KeyboardLayoutChange` the note of held keys names them on the new layout.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class GroupButton;
    class GroupSection;

    // The parts, top down, as the constructor puts them together.
    QHBoxLayout* buildHeader();
    void addHeldLine(QVBoxLayout& column);
    QWidget* buildGroupList();
    QWidget* buildCommandList();
    QWidget* buildFooter();
    // The note of the keys another program holds, shown while it holds any.
    void sayHeld();
    ShortcutRow::Fields fieldsOf(Command command) const;
    ShortcutRow::Actions actionsOf(Command command);
    void follow(bool scrollToTop);
    void rebuildChips();
    void listScrolled(int value);
    void lightGroups();
    int sectionTop(Command::Group group);

    FenroModel& model_;
    wendrix::Binding<std::optional<UndoNote>> undo_;
    QString query_;
    Filter filter_ = Filter::all;
    std::optional<Command::Group> group_ = Command::Group::halves;
    std::optional<std::uint64_t> jumpRun_;
    Sections sections_;

    wendrix::FindField* find_ = nullptr;
    QHBoxLayout* chipPlace_ = nullptr;
    wendrix::ChipRow* chips_ = nullptr;
    std::vector<Filter> chipOptions_;
    int chipClashes_ = -1;
    wendrix::InkText* shown_ = nullptr;
    ClashesButton* clashes_ = nullptr;
    // Which keys another program holds, shown while it holds any.
    SymbolText* held_ = nullptr;
    ResetMenuButton* reset_ = nullptr;
    QScrollArea* groupScroll_ = nullptr;
    std::vector<GroupButton*> groupButtons_;
    QScrollArea* listScroll_ = nullptr;
    QWidget* listContent_ = nullptr;
    std::vector<GroupSection*> sectionViews_;
    ShelfKeysSection* shelf_ = nullptr;
    QWidget* clearBlock_ = nullptr;
    QWidget* nothingPlace_ = nullptr;
    wendrix::NothingMatches* nothing_ = nullptr;
    QWidget* footer_ = nullptr;
    QPointer<wendrix::UndoLine> undoLine_;
};

} // namespace fenro
