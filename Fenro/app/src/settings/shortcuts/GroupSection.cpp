/*
 * Builds one titled block of shortcut rows for a command group, with a menu that resets or clears
 * the group and, where the words provide one, a note below. The constructor makes the rows once,
 * in the group's order; follow later shows, hides and refills them instead of rebuilding. rows_
 * and lines_ run in parallel, so one index names a row and the divider above it.
 */
#include "fenro/app/settings/shortcuts/GroupSection.h"

#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/settings/cards/MoreButton.h"
#include "fenro/app/settings/shortcuts/ShortcutRow.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/PanelWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "platform/qt/QtText.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

namespace {

using platform::qt::qstr;

// The hairline between two rows starts under their titles.
constexpr double rowLineInset = 40;

std::vector<Command> commandsOf(Command::Group group) {
    const auto commands = group.commands();
    return std::vector<Command>(commands.begin(), commands.end());
}

} // namespace

ShortcutsTab::GroupSection::GroupSection(ShortcutsTab& tab, Command::Group group, QWidget* parent)
    : QWidget(parent), tab_(tab), group_(group) {
    setObjectName(QStringLiteral("section.") + qstr(std::string(group.rawValue())));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->setContentsMargins(0, 0, 0, 4);
    const std::string title = Words::group(group);
    header->addWidget(new wendrix::SectionLabel(qstr(title), this));
    header->addStretch(1);
    FenroModel& model = tab.model_;
    // The second entry of an item is a test that reads the settings when it is called, not when
    // the section is built. Reset looks for a changed command in the group, Clear for one that
    // still has keys.
    std::vector<MenuItem> items{
        {qstr(Words::settingsResetGroup()), [&model, group] { return !model.settings().changedCommands(group.commands()).empty(); },
         [&tab, group] {
             // The result of the edit goes into undo_ first, so followUndo runs with the new note
             // in place.
             tab.undo_.set(tab.model_.edits().resetShortcuts(commandsOf(group)));
             tab.followUndo();
         }},
        {qstr(Words::settingsClearGroup()),
         [&model, group] {
             const auto commands = group.commands();
             return std::any_of(commands.begin(), commands.end(), [&model](Command c) { return model.settings().shortcut(c).has_value(); });
         },
         [&tab, group] {
             tab.undo_.set(tab.model_.edits().clearShortcuts(commandsOf(group)));
             tab.followUndo();
         }},
    };
    menu_ = new MoreButton(qstr(Words::settingsGroupActions(title)), std::move(items), this);
    header->addWidget(menu_);
    stack->addLayout(header);

    for (const Command command : group.commands()) {
        // The first row has no divider, yet its null is stored as well, which keeps lines_ on the
        // same indices as rows_.
        QWidget* line = command == group.commands().front() ? nullptr : new CardDivider(this, rowLineInset);
        lines_.push_back(line);
        if (line) stack->addWidget(line);
        auto* row = new ShortcutRow(tab.fieldsOf(command), tab.actionsOf(command), tab.model_.services().keyFields, this);
        rows_.push_back(row);
        stack->addWidget(row);
    }
    if (const auto note = Words::thirds(group)) {
        note_ = new wendrix::InkText(qstr(*note), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary(), 0, this);
        note_->setObjectName(QStringLiteral("section.note"));
        stack->addSpacing(8);
        stack->addWidget(note_);
    }
}

// A hidden note counts as none. isHidden reads the note's own flag, which follow sets, rather than
// asking whether the window is on screen.
QWidget* ShortcutsTab::GroupSection::note() const { return note_ && !note_->isHidden() ? note_ : nullptr; }

// Null stands both for a command outside this group and for a row that follow has hidden.
ShortcutRow* ShortcutsTab::GroupSection::row(Command command) const {
    for (ShortcutRow* row : rows_)
        if (row->fields().command == command) return row->isHidden() ? nullptr : row;
    return nullptr;
}

// A null list hides the whole section and leaves its rows untouched. An empty list is different:
// the section stays visible, but without rows.
void ShortcutsTab::GroupSection::follow(const std::vector<Command>* listed, bool full) {
    setVisible(listed != nullptr);
    if (!listed) return;
    bool first = true;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        ShortcutRow* row = rows_[i];
        const Command command = row->fields().command;
        const bool shown = std::find(listed->begin(), listed->end(), command) != listed->end();
        // Rows left out keep their old fields and get current ones when they are next listed.
        if (shown) row->setFields(tab_.fieldsOf(command));
        row->setVisible(shown);
        // With rows A, B and C and only B and C listed, B comes first and gets no line, while C
        // gets one.
        if (lines_[i]) lines_[i]->setVisible(shown && !first);
        if (shown) first = false;
    }
    if (note_) note_->setVisible(full);
}

} // namespace fenro
