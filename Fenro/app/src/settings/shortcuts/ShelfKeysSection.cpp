/*
 * Lists the shelf commands with their keys, group by group, under a header whose menu resets or
 * clears them all. The constructor builds the blocks, rows and dividers once; follow stores a
 * query and a filter, and refresh then reads the model and sets what each row shows and whether it
 * is visible. Edits go from a row's key controls to the model, and the row takes on new values
 * when refresh runs. rows_ and lines_ are flat lists across the groups, so refresh has to walk
 * them in the order in which they were built.
 */
#include "fenro/app/settings/shortcuts/ShelfKeysSection.h"

#include "fenro/catalog/Catalog.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/shortcuts/KeyColumns.h"
#include "fenro/app/settings/cards/MoreButton.h"
#include "fenro/app/settings/shortcuts/ShortcutRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

namespace {

using platform::qt::qstr;

// The hairline between two rows starts under their titles.
constexpr double shelfRowLineInset = 40;

std::vector<ShelfCommand> allShelfCommands() {
    const auto all = ShelfCommand::allCases();
    return std::vector<ShelfCommand>(all.begin(), all.end());
}

} // namespace

// One shelf command: its group's symbol, its title and clash, and its keys.
class ShelfKeysSection::Row : public QWidget {
public:
    using Keys = KeyColumns::Keys;

    // The part of a row that can change after it is built. The defaulted comparison lets setFields
    // skip a row whose values are all the same.
    struct Fields {
        Keys first;
        Keys second;
        std::optional<std::string> clash;
        bool anyKeys = false;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    Row(ShelfKeysSection& section, ShelfCommand command, QWidget* parent)
        : QWidget(parent), section_(section), command_(command), title_(qstr(title(command))) {
        setObjectName(QStringLiteral("shelfKeys.") + qstr(std::string(command.rawValue())));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(12);
        row->addWidget(SymbolText::mark(std::string(symbol(command.group())), 13, wendrix::FontWeight::semibold, wendrix::Ink::secondary(),
                                      ShortcutRow::glyphSize, this));
        auto* text = new QWidget(this);
        text->setObjectName(QStringLiteral("shelfKeys.name"));
        auto* column = new QVBoxLayout(text);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(1);
        column->addWidget(new wendrix::InkText(title_, wendrix::qFont(wendrix::FontToken{13, wendrix::FontWeight::medium, false}),
                                               wendrix::Ink::primary(), 1, text));
        clash_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::FontToken{11, std::nullopt, false}), wendrix::Ink::danger(), 0, text);
        clash_->setObjectName(QStringLiteral("shelfKeys.clash"));
        column->addWidget(clash_);
        name_ = text;
        row->addWidget(text, 1);
        // Both callbacks write to the model and leave the row alone. The main keys are stored by
        // the command itself, the second keys by its shortcut id, the same id that refresh uses to
        // look up second keys and clashes.
        keys_ = new KeyColumns(
            title_, command.defaultShortcut(), [this](Keys keys) { section_.model_.edits().setShelfShortcut(command_, keys); },
            [this](Keys keys) { section_.model_.edits().setSecondShortcut(command_.shortcutId(), keys); },
            section_.model_.services().keyFields, this);
        row->addWidget(keys_);
    }

    ShelfCommand command() const { return command_; }

    void setFields(const Fields& fields) {
        // made_ lets the first call through even if the fields equal the default ones. Without it,
        // a row with no keys and no clash would return here, keep its empty clash line unhidden
        // and never get a recorder, since KeyColumns makes that in follow.
        if (made_ && fields == fields_) return;
        fields_ = fields;
        made_ = true;
        clash_->setText(fields.clash ? qstr(*fields.clash) : QString());
        clash_->setVisible(fields.clash.has_value());
        // The clash joins the accessible name, giving the title, a comma and the clash text, so it
        // is not conveyed by the coloured line alone.
        name_->setAccessibleName(fields.clash ? title_ + QStringLiteral(", ") + qstr(*fields.clash) : title_);
        keys_->follow(fields.first, fields.clash.has_value(), fields.second, fields.anyKeys);
    }

private:
    ShelfKeysSection& section_;
    ShelfCommand command_;
    QString title_;
    Fields fields_;
    bool made_ = false;
    QWidget* name_ = nullptr;
    wendrix::InkText* clash_ = nullptr;
    KeyColumns* keys_ = nullptr;
};

// A blank query lets every command through. Otherwise a match in the title or in the group's name
// is enough, so searching for a group by name lists all its commands, whatever their titles.
bool ShelfKeysSection::passesQuery(ShelfCommand command, std::string_view query) {
    if (Catalog::isBlank(query)) return true;
    return Catalog::contains(title(command), query) || Catalog::contains(Words::shelfGroup(command.group()), query);
}

bool ShelfKeysSection::passesFilter(ShelfCommand command, Filter filter, const FenroSettings& settings) {
    switch (filter) {
    case Filter::all: return true;
    case Filter::withKeys: return settings.shelfShortcut(command).has_value();
    case Filter::changed: {
        // changedShelfCommands works on a list, so the single command goes in as an array of one,
        // and a result that is not empty means it was changed.
        const ShelfCommand one[] = {command};
        return !settings.changedShelfCommands(one).empty();
    }
    case Filter::none: return false;
    }
    return false;
}

// Keeps the order of allCases and, within a group, the order of its commands. A group whose
// commands all fail the query or the filter is left out, so the caller gets no empty groups.
std::vector<ShelfKeysSection::Group> ShelfKeysSection::groups(std::string_view query, Filter filter, const FenroSettings& settings) {
    std::vector<Group> out;
    for (const ShelfCommand::Group group : ShelfCommand::Group::allCases()) {
        Group kept{group, {}};
        for (const ShelfCommand command : group.commands())
            if (passesQuery(command, query) && passesFilter(command, filter, settings)) kept.commands.push_back(command);
        if (!kept.commands.empty()) out.push_back(std::move(kept));
    }
    return out;
}

// Answers whether anything would be listed without building the groups, and stops at the first
// match. The early return for none only saves the walk, as passesFilter refuses each command under
// that filter anyway.
bool ShelfKeysSection::anyMatch(std::string_view query, Filter filter, const FenroSettings& settings) {
    if (filter == Filter::none) return false;
    const auto all = ShelfCommand::allCases();
    return std::any_of(all.begin(), all.end(),
                       [&](ShelfCommand c) { return passesQuery(c, query) && passesFilter(c, filter, settings); });
}

std::string_view ShelfKeysSection::symbol(ShelfCommand::Group group) {
    switch (group) {
    case ShelfCommand::Group::focus: return "scope";
    case ShelfCommand::Group::move: return "arrow.left.arrow.right";
    case ShelfCommand::Group::size: return "arrow.left.and.right";
    case ShelfCommand::Group::columns: return "rectangle.split.1x2";
    case ShelfCommand::Group::layouts: return "rectangle.split.3x1";
    case ShelfCommand::Group::shelves: return "square.stack";
    case ShelfCommand::Group::shelf: return "pause.circle";
    }
    return "scope";
}

std::string ShelfKeysSection::title(ShelfCommand command) { return Words::shelfCmd(command); }

ShelfKeysSection::ShelfKeysSection(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent)
    : QWidget(parent), model_(model), undo_(std::move(undo)) {
    setObjectName(QStringLiteral("shelfKeysSection"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new wendrix::SectionLabel(qstr(Words::shelfTab()), this));
    header->addStretch(1);
    // Both items work on all shelf commands, including those the query or the filter currently
    // hides. Their test entry is left empty, and the result of the edit goes to undo_.
    std::vector<MenuItem> items{
        {qstr(Words::settingsResetGroup()), {}, [this] { undo_.set(model_.edits().defaultShelfKeys(allShelfCommands())); }},
        {qstr(Words::settingsClearGroup()), {}, [this] { undo_.set(model_.edits().clearShelfKeys(allShelfCommands())); }},
    };
    menu_ = new MoreButton(qstr(Words::settingsGroupActions(Words::shelfTab())), std::move(items), this);
    header->addWidget(menu_);
    stack->addLayout(header);

    auto* note = new wendrix::InkText(qstr(Words::shelfKeysNote()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary(), 0, this);
    note->setObjectName(QStringLiteral("shelfKeys.note"));
    stack->addWidget(note);

    for (const ShelfCommand::Group group : ShelfCommand::Group::allCases()) {
        auto* block = new QWidget(this);
        block->setObjectName(QStringLiteral("shelfKeys.group.") + qstr(std::string(group.rawValue())));
        auto* rows = new QVBoxLayout(block);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        QFont groupFont = wendrix::qFont(wendrix::Font::detail);
        groupFont.setWeight(QFont::DemiBold);
        rows->addWidget(new wendrix::InkText(qstr(Words::shelfGroup(group)), groupFont, wendrix::Ink::secondary(), 1, block));
        rows->addSpacing(2);
        for (const ShelfCommand command : group.commands()) {
            QWidget* line = command == group.commands().front() ? nullptr : new CardDivider(block, shelfRowLineInset);
            // A null is stored for the first row of a group too, so that lines_[i] remains the
            // divider above rows_[i]. With groups of 4 and 3 commands, indices 0 and 4 hold null.
            lines_.push_back(line);
            if (line) rows->addWidget(line);
            auto* row = new Row(*this, command, block);
            rows_.push_back(row);
            rows->addWidget(row);
        }
        // One block per group in the order of allCases, which is how refresh pairs blocks_[g] with
        // its group.
        blocks_.push_back(block);
        stack->addWidget(block);
    }
    // Has to come after the loop, because refresh indexes the finished lists. It also gives the
    // listed rows their first fields and, with them, their recorders.
    follow(std::string(), Filter::all);
}

ShelfKeysSection::~ShelfKeysSection() = default;

QWidget* ShelfKeysSection::row(ShelfCommand command) const {
    // Relies on position() matching the order in which the constructor added the rows. The section
    // is checked as well as the row, since hiding a parent does not set a child's own hidden flag.
    Row* row = rows_[std::size_t(command.position())];
    return isHidden() || row->isHidden() ? nullptr : row;
}

// Both values are kept, so refresh can later run on its own when only the settings or the clashes
// have changed.
void ShelfKeysSection::follow(const std::string& query, Filter filter) {
    query_ = query;
    filter_ = filter;
    refresh();
}

void ShelfKeysSection::refresh() {
    const FenroSettings& settings = model_.settings();
    const auto& clashes = model_.yourConflicts();
    bool any = false;
    std::size_t at = 0;
    for (std::size_t g = 0; g < blocks_.size(); ++g) {
        const ShelfCommand::Group group = ShelfCommand::Group::allCases()[g];
        bool first = true;
        for (const ShelfCommand command : group.commands()) {
            Row* row = rows_[at];
            QWidget* line = lines_[at];
            // Moves on for unlisted commands as well; otherwise the rows after a skipped one would
            // be paired with the wrong command.
            ++at;
            const bool listed = passesQuery(command, query_) && passesFilter(command, filter_, settings);
            // Only listed rows are filled. A hidden row may hold old values until it is listed
            // again, when this same pass brings it up to date before showing it.
            if (listed) {
                Row::Fields fields;
                fields.first = settings.shelfShortcut(command);
                fields.second = settings.secondShortcut(command.shortcutId());
                fields.anyKeys = settings.anyKeys;
                if (const auto it = clashes.find(command.shortcutId()); it != clashes.end()) {
                    const auto& clash = it->second;
                    // A system clash is passed on as nullopt, any other kind with the ids of the
                    // commands that share the keys.
                    fields.clash = model_.conflictText(clash.kind == wendrix::ShortcutConflict<std::string>::Kind::system
                                                           ? std::nullopt
                                                           : std::optional<std::vector<std::string>>(clash.others));
                }
                row->setFields(fields);
            }
            row->setVisible(listed);
            // A line lies between two listed rows of a group.
            if (line) line->setVisible(listed && !first);
            if (listed) first = false;
        }
        // first is still true if no row of the group was listed, and then the block goes, heading
        // included.
        blocks_[g]->setVisible(!first);
        any = any || !first;
    }
    // With nothing listed in any group the header, its menu and the note disappear too.
    setVisible(any);
}

} // namespace fenro
