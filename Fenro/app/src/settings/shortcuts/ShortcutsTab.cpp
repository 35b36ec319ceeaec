/*
 * Shows the command list of the settings with its search, filter chips, group buttons and shelf
 * section, and keeps them in step with the model. The static rules work only from what they are
 * passed: which sections are listed, which group is lit, which are dimmed. Typing, filter choices
 * and model signals lead to follow(), which computes sections_ anew and hands the result to the
 * widgets. Scrolling moves group_ while the list is not narrowed, except during a jump, when
 * jumpRun_ holds it still. The constructor must build the widgets before the first follow().
 */
#include "fenro/app/settings/shortcuts/ShortcutsTab.h"

#include "fenro/app/settings/shortcuts/ClashesButton.h"
#include "fenro/app/settings/shortcuts/GroupButton.h"
#include "fenro/app/settings/shortcuts/GroupSection.h"
#include "fenro/app/settings/cards/MoreButton.h"
#include "fenro/app/settings/cards/ResetMenuButton.h"
#include "fenro/app/settings/cards/ScrollFade.h"
#include "fenro/app/settings/shortcuts/ShortcutRow.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/PanelWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "wendrix/views/lists/ListScrollBar.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/controls/ChipPicker.h"
#include "wendrix/views/controls/FindField.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/controls/GlassField.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/lists/NothingMatches.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/lists/UndoLine.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/controls/TakenKeysLines.h"
#include "wendrix/views/controls/ShortcutField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fenro {

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

// The command list's inner margins: 16 points at the sides, 12 at the top and bottom.
constexpr int listSide = 16;
constexpr int listEnd = 12;

// The index of a group in groupButtons_ and sectionViews_. It is the enum's own value, so both
// vectors must be filled in the order of those values.
std::size_t at(Command::Group group) { return static_cast<std::size_t>(static_cast<Command::Group::Value>(group)); }

std::vector<Command> allCommands() {
    const auto all = Command::allCases();
    return std::vector<Command>(all.begin(), all.end());
}

// A scroll view with no frame and no background of its own, its content as wide as it is.
QScrollArea* plainScroll(QWidget* content, Qt::ScrollBarPolicy vertical, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(vertical);
    wendrix::ListScrollBar::apply(*scroll->verticalScrollBar());
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    // setWidget() makes the scroll view the owner of the content and turns the content's
    // background on, so the call that turns it off has to come after.
    scroll->setWidget(content);
    // The scroll view fills its content by default; the card shows through instead.
    content->setAutoFillBackground(false);
    return scroll;
}

// A card of the settings' glass with one scroll view filling it.
wendrix::GlassCard* cardAround(QScrollArea* scroll, QWidget* parent) {
    // The scroll view arrives with another parent; adding it to this layout makes it a child of
    // the card.
    auto* card = new wendrix::GlassCard(ShortcutsTab::cardRadius, parent);
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scroll);
    return card;
}

} // namespace

// ---- the rules ----

bool ShortcutsTab::narrowed(std::string_view query, Filter filter) { return !Catalog::isBlank(query) || filter != Filter::all; }

// Tells whether a command stays under one filter; the query plays no part here. A command for
// which shortcut() is empty fails withKeys, even if it has a second shortcut.
bool ShortcutsTab::passes(Command command, Filter filter, const FenroSettings& settings, const Conflicts& conflicts) {
    switch (filter) {
    case Filter::all: return true;
    case Filter::withKeys: return settings.shortcut(command).has_value();
    case Filter::changed: return !settings.shortcutIsDefault(command);
    case Filter::clashes: return conflicts.contains(command);
    }
    // Reached only by a value outside the enumerators, which then hides nothing.
    return true;
}

// One call carries both conditions: the query as text, the filter as a test of single commands.
// That test holds references to the settings and conflicts, so it must not outlive the call.
ShortcutsTab::Sections ShortcutsTab::sections(std::string_view query, Filter filter, const FenroSettings& settings,
                                              const Conflicts& conflicts) {
    return Catalog::sections(query, settings, [&](Command c) { return passes(c, filter, settings, conflicts); });
}

// Sums over the sections: two of them with 3 and 4 commands give 7, and an empty list gives 0.
std::int64_t ShortcutsTab::shownCount(const Sections& sections) {
    std::int64_t count = 0;
    for (const auto& section : sections) count += static_cast<std::int64_t>(section.commands.size());
    return count;
}

// Clashes is offered only while there are conflicts. rebuildChips() compares the whole list, order
// included, to see whether its picker still fits.
std::vector<ShortcutsTab::Filter> ShortcutsTab::filterOptions(const Conflicts& conflicts) {
    std::vector<Filter> options{Filter::all, Filter::withKeys, Filter::changed};
    if (!conflicts.empty()) options.push_back(Filter::clashes);
    return options;
}

// The count is used by the clashes label alone; for the other filters any number gives the same
// text.
std::string ShortcutsTab::filterLabel(Filter filter, int clashes) {
    switch (filter) {
    case Filter::all: return Words::settingsFilterAll();
    case Filter::withKeys: return Words::settingsFilterWithKeys();
    case Filter::changed: return Words::settingsFilterChanged();
    case Filter::clashes: return Words::settingsClashes(clashes);
    }
    return {};
}

// Translates the tab's filter for the shelf section. Clashes has no counterpart in this mapping
// and becomes none.
ShelfKeysSection::Filter ShortcutsTab::shelfFilter(Filter filter) {
    switch (filter) {
    case Filter::all: return ShelfKeysSection::Filter::all;
    case Filter::withKeys: return ShelfKeysSection::Filter::withKeys;
    case Filter::changed: return ShelfKeysSection::Filter::changed;
    case Filter::clashes: return ShelfKeysSection::Filter::none;
    }
    return ShelfKeysSection::Filter::none;
}

// The group whose button is lit. While narrowed it is the first section left, or no group when
// nothing is left; otherwise it is the group passed in, with halves standing in until there is
// one.
std::optional<Command::Group> ShortcutsTab::selectedGroup(bool narrowed, const Sections& sections, std::optional<Command::Group> group) {
    if (narrowed) {
        if (sections.empty()) return std::nullopt;
        return sections.front().group;
    }
    return group.value_or(Command::Group::halves);
}

// Counts the commands with keys in the whole group. Query and filter are not asked, so narrowing
// the list does not change the number.
std::int64_t ShortcutsTab::groupCount(Command::Group group, const FenroSettings& settings) {
    const auto commands = group.commands();
    return std::count_if(commands.begin(), commands.end(), [&settings](Command c) { return settings.shortcut(c).has_value(); });
}

// A group is dimmed only while the list is narrowed and has no section for it. With no sections at
// all every group is dimmed.
bool ShortcutsTab::dimmed(Command::Group group, bool narrowed, const Sections& sections) {
    if (!narrowed) return false;
    return std::none_of(sections.begin(), sections.end(), [group](const Catalog::Section& s) { return s.group == group; });
}

// ---- the view ----

ShortcutsTab::ShortcutsTab(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QString query, QWidget* parent)
    : QWidget(parent), model_(model), undo_(std::move(undo)), query_(std::move(query)) {
    setObjectName(QStringLiteral("shortcutsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(buildHeader());
    addHeldLine(*column);
    // The list area: the groups at the side, the commands beside them.
    auto* area = new QHBoxLayout;
    area->setSpacing(12);
    area->addWidget(buildGroupList(), 0, Qt::AlignTop);
    area->addWidget(buildCommandList(), 1, Qt::AlignTop);
    column->addLayout(area);
    column->addWidget(buildFooter());
    column->addStretch(1);

    // The three signals share one signature, so one list can hold them. They lead to refresh(),
    // which leaves the scroll position alone.
    for (auto signal : {&FenroModel::settingsChanged, &FenroModel::conflictsChanged, &FenroModel::yourConflictsChanged})
        connect(&model_, signal, this, [this] { refresh(); });
    // follow() and followUndo() use the header, both lists and the footer without null checks, so
    // neither call may move above the build calls.
    follow(true);
    followUndo();
}

// The header: search, filter, shown count, clashes and the reset menu.
QHBoxLayout* ShortcutsTab::buildHeader() {
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    find_ = new wendrix::FindField(qstr(Words::settingsSearch()),
                                   wendrix::Binding<QString>{[this] { return query_; }, [this](const QString& q) { setQuery(q); }}, std::nullopt,
                                   std::nullopt, this);
    find_->setFixedWidth(findWidth);
    // The opening query is put into the field by hand. If the field reports it back, setQuery()
    // finds it equal to query_ and returns, which matters because the lists are not built yet.
    find_->field()->input()->setText(query_);
    header->addWidget(find_);
    // An empty place that rebuildChips() fills later. Swapping the picker inside it keeps the
    // picker's spot in the header.
    chipPlace_ = new QHBoxLayout;
    chipPlace_->setContentsMargins(0, 0, 0, 0);
    header->addLayout(chipPlace_);
    shown_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary(), 1, this);
    shown_->setObjectName(QStringLiteral("shortcuts.shownCount"));
    header->addWidget(shown_);
    header->addSpacing(8 - header->spacing());
    header->addStretch(1);
    clashes_ = new ClashesButton(QString(), this);
    connect(clashes_, &QAbstractButton::clicked, this, [this] {
        // query_ is emptied before the field, so a report from the field meets an equal query in
        // setQuery() and ends there. The filter is then set directly, and a single follow()
        // applies both changes.
        query_.clear();
        find_->field()->input()->setText(QString());
        filter_ = Filter::clashes;
        follow(true);
    });
    header->addWidget(clashes_);
    reset_ = new ResetMenuButton(qstr(Words::settingsResetMenu()),
                                 {
                                     {qstr(Words::settingsResetAll()), [this] { return !model_.settings().changedCommands(Command::allCases()).empty(); },
                                      [this] {
                                          // The edit returns the note that can undo it. The note
                                          // is stored first, because followUndo() reads undo_ to
                                          // decide whether the footer shows.
                                          undo_.set(model_.edits().resetShortcuts(allCommands()));
                                          followUndo();
                                      }},
                                     {qstr(Words::settingsClearAll()), [this] { return !model_.settings().commandShortcuts().empty(); },
                                      [this] {
                                          undo_.set(model_.edits().clearShortcuts(allCommands()));
                                          followUndo();
                                      }},
                                 },
                                 this);
    header->addWidget(reset_);
    return header;
}

// What another program holds, while it holds any of these keys.
void ShortcutsTab::addHeldLine(QVBoxLayout& column) {
    held_ = SymbolText::note("exclamationmark.triangle.fill", QString(), wendrix::Ink::secondary(), this);
    held_->setObjectName(QStringLiteral("shortcuts.heldKeys"));
    column.addWidget(held_);
    // Called once by hand, since the signal tells only of later changes.
    sayHeld();
    connect(&model_, &FenroModel::takenKeysChanged, this, [this] { sayHeld(); });
}

// The groups at the side of the list, each a button that brings its section to the top.
QWidget* ShortcutsTab::buildGroupList() {
    auto* groups = new QWidget;
    groups->setObjectName(QStringLiteral("shortcuts.groups"));
    auto* groupStack = new QVBoxLayout(groups);
    // The bottom margin comes to 24, the usual 6 and 18 more, as extra room below the last button.
    groupStack->setContentsMargins(6, 6, 6, 6 + 18);
    groupStack->setSpacing(2);
    for (const Command::Group group : Command::Group::allCases()) {
        // Buttons are pushed in allCases() order, and groupButton() finds them by enum value, so
        // the two orders must agree.
        auto* button = new GroupButton(group, groups);
        connect(button, &QAbstractButton::clicked, this, [this, group] { showGroup(group); });
        groupButtons_.push_back(button);
        groupStack->addWidget(button);
    }
    groupStack->addStretch(1);
    groupScroll_ = plainScroll(groups, Qt::ScrollBarAlwaysOff, this);
    groupScroll_->setObjectName(QStringLiteral("shortcuts.groupList"));
    // The effect sits on the viewport and not on the buttons' widget, so the fade stays in place
    // while the buttons scroll. The viewport owns the effect.
    groupScroll_->viewport()->setGraphicsEffect(new ScrollFadeEffect(groupScroll_->viewport()));
    auto* groupCard = cardAround(groupScroll_, this);
    groupCard->setFixedSize(groupListWidth, listHeight);
    return groupCard;
}

// The commands under their groups, the shelf's commands below them, the room to jump the last
// group to the top and the note when nothing matches.
QWidget* ShortcutsTab::buildCommandList() {
    // No parent is given here; the scroll view made further down takes the widget over.
    listContent_ = new QWidget;
    listContent_->setObjectName(QStringLiteral("shortcuts.list"));
    auto* list = new QVBoxLayout(listContent_);
    list->setContentsMargins(listSide, listEnd, listSide, listEnd);
    list->setSpacing(24);
    for (const Command::Group group : Command::Group::allCases()) {
        auto* section = new GroupSection(*this, group, listContent_);
        // The vector follows the order of the layout. listScrolled() walks it from top to bottom
        // and stops at the first section below the edge, so a different order would light the
        // wrong group.
        sectionViews_.push_back(section);
        list->addWidget(section);
    }
    // The shelf gets a binding wrapped around undo_, so that a note it sets also updates the
    // footer.
    shelf_ = new ShelfKeysSection(model_, wendrix::Binding<std::optional<UndoNote>>{[this] { return undo_(); },
                                                                                  [this](const std::optional<UndoNote>& note) {
                                                                                      undo_.set(note);
                                                                                      followUndo();
                                                                                  }},
                                  listContent_);
    list->addWidget(shelf_);
    clearBlock_ = new QWidget(listContent_);
    clearBlock_->setObjectName(QStringLiteral("shortcuts.clearBlock"));
    // The scroll range ends one viewport height before the end of the content, so without this
    // room a short last group would stop partway down the list.
    clearBlock_->setFixedHeight(clearBlockHeight);
    list->addWidget(clearBlock_);
    nothingPlace_ = new QWidget(listContent_);
    auto* nothingBox = new QVBoxLayout(nothingPlace_);
    nothingBox->setContentsMargins(0, 24, 0, 0);
    nothing_ = new wendrix::NothingMatches([this] {
        // Drops query and filter together, query_ before the field as in the clashes button, and
        // then follows once.
        query_.clear();
        find_->field()->input()->setText(QString());
        filter_ = Filter::all;
        follow(true);
    });
    nothing_->setObjectName(QStringLiteral("shortcuts.nothingMatches"));
    nothingBox->addWidget(nothing_);
    list->addWidget(nothingPlace_);
    list->addStretch(1);
    listScroll_ = plainScroll(listContent_, Qt::ScrollBarAsNeeded, this);
    listScroll_->setObjectName(QStringLiteral("shortcuts.commandList"));
    // Moves by hand, by a jump and by follow() all arrive here; listScrolled() decides which of
    // them may change the lit group.
    connect(listScroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) { listScrolled(value); });
    auto* listCard = cardAround(listScroll_, this);
    listCard->setFixedHeight(listHeight);
    return listCard;
}

// The footer: how to record keys, and what this program cannot see.
QWidget* ShortcutsTab::buildFooter() {
    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("shortcuts.footer"));
    QSizePolicy keep = footer_->sizePolicy();
    // The hidden footer keeps its space, so the tab does not change height when an undo note comes
    // or goes.
    keep.setRetainSizeWhenHidden(true);
    footer_->setSizePolicy(keep);
    auto* foot = new QHBoxLayout(footer_);
    foot->setContentsMargins(0, 0, 0, 0);
    foot->setSpacing(16);
    foot->addWidget(new wendrix::InkText(qstr(Words::settingsShortcutsLead()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary(), 1,
                                         footer_));
    auto* info = new QHBoxLayout;
    info->setSpacing(4);
    info->addWidget(SymbolText::mark("info.circle", 11, wendrix::FontWeight::medium, wendrix::Ink::tertiary(), QSize(13, 13), footer_));
    info->addWidget(new wendrix::InkText(qstr(Words::settingsOtherAppsKeys(model_.context().product().name)),
                                         wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary(), 1, footer_));
    foot->addLayout(info);
    foot->addStretch(1);
    return footer_;
}

ShortcutsTab::~ShortcutsTab() {
    // The callbacks of a running jump hold the scroll bar and this tab, so the run has to stop
    // before either is destroyed.
    if (jumpRun_) wendrix::Animator::shared().stop(*jumpRun_);
}

ShortcutRow::Fields ShortcutsTab::fieldsOf(Command command) const {
    const FenroSettings& settings = model_.settings();
    // The conflict starts out empty and is filled below only when the conflict map has an entry
    // for this command.
    ShortcutRow::Fields fields{command, settings.shortcut(command), std::nullopt, settings.anyKeys,
                               settings.secondShortcut(command.rawValue())};
    if (const auto it = model_.conflicts().find(command); it != model_.conflicts().end()) fields.conflict = it->second;
    return fields;
}

// The callbacks a row acts through. They capture the tab itself, so they must not be called after
// it is gone. Of the edits, only keep stores an undo note.
ShortcutRow::Actions ShortcutsTab::actionsOf(Command command) {
    ShortcutRow::Actions actions;
    actions.setSecond = [this, command](ShortcutRow::Keys keys) { model_.edits().setSecondShortcut(std::string(command.rawValue()), keys); };
    actions.show = [this](Command other) { showGroup(other.group()); };
    actions.keep = [this, command] {
        undo_.set(model_.edits().clearConflictingShortcuts(command));
        followUndo();
    };
    actions.set = [this, command](ShortcutRow::Keys keys) { model_.edits().setCommandShortcut(command, keys); };
    return actions;
}

// The field's binding calls this and this writes to the field, so the circle has to end: an equal
// query returns at once, and the field is written only when its text differs. A new query makes a
// different list, hence the scroll to the top.
void ShortcutsTab::setQuery(const QString& query) {
    if (query == query_) return;
    query_ = query;
    if (find_->field()->input()->text() != query_) find_->field()->input()->setText(query_);
    follow(true);
}

void ShortcutsTab::setFilter(Filter filter) {
    if (filter == filter_) return;
    filter_ = filter;
    follow(true);
}

// A jump needs the whole list, since narrowing may have hidden the section. Query and filter are
// dropped, and follow() brings the sections back before jump() measures where they lie.
void ShortcutsTab::showGroup(Command::Group group) {
    query_.clear();
    find_->field()->input()->setText(QString());
    const bool wasNarrowed = filter_ != Filter::all;
    filter_ = Filter::all;
    follow(wasNarrowed);
    jump(group);
}

void ShortcutsTab::refresh() { follow(false); }

void ShortcutsTab::followUndo() { footer_->setVisible(!undo_().has_value()); }

// The text is built with the key labels, so it is written anew both when the taken keys change and
// when the keyboard layout does. With no keys taken the line is hidden.
void ShortcutsTab::sayHeld() {
    const TakenKeys& taken = model_.takenKeys();
    held_->setVisible(!taken.empty());
    held_->setText(TakenKeysLines::text(taken, model_.context().product().name, model_.services().keyFields.labels));
}

bool ShortcutsTab::event(QEvent* event) {
    if (event->type() == QEvent::KeyboardLayoutChange) sayHeld();
    return QWidget::event(event);
}

void ShortcutsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The undo line the tab stands in tells when its note comes and goes.
    if (undoLine_) return;
    // The search waits until the tab is shown, because a widget can be put under its final parents
    // after construction. Once found, undoLine_ prevents a second connection; with no such
    // ancestor the search runs again at each show.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* line = dynamic_cast<wendrix::UndoLine*>(up)) {
            undoLine_ = line;
            connect(line, &wendrix::UndoLine::noteChanged, this, [this] { followUndo(); });
            break;
        }
    }
    followUndo();
}

// Brings the whole view in line with the query, filter, settings and conflicts. Pass true when the
// list becomes a different one, and false to keep the reader's place.
void ShortcutsTab::follow(bool scrollToTop) {
    const FenroSettings& settings = model_.settings();
    const Conflicts& conflicts = model_.conflicts();
    const std::string query = stdstr(query_);
    const bool narrow = narrowed(query, filter_);
    // Stored before the steps below, because the group sections, the test for no matches and
    // lightGroups() all read this result.
    sections_ = sections(query, filter_, settings, conflicts);

    rebuildChips();
    shown_->setText(qstr(Words::settingsShownCount(shownCount(sections_), static_cast<std::int64_t>(Command::count))));
    shown_->setVisible(narrow);
    const int clashCount = Catalog::conflictCount(conflicts);
    clashes_->setText(qstr(Words::settingsClashes(clashCount)));
    // The button leads to the clashes filter, so it is not shown once that filter is on.
    clashes_->setVisible(!conflicts.empty() && filter_ != Filter::clashes);

    for (GroupSection* section : sectionViews_) {
        // Stays null for a group without a section, which is how the group section learns that
        // nothing is listed. The pointer leads into sections_ and holds only until the next
        // follow().
        const std::vector<Command>* listed = nullptr;
        for (const Catalog::Section& shown : sections_)
            if (shown.group == section->group()) listed = &shown.commands;
        section->follow(listed, !narrow);
    }
    const ShelfKeysSection::Filter shelf = shelfFilter(filter_);
    // The shelf is asked as well, since a query can match there while no command section is left.
    // With no sections but one shelf match, the note stays hidden.
    const bool nothing = narrow && sections_.empty() && !ShelfKeysSection::anyMatch(query, shelf, settings);
    if (!narrow) {
        // A blank query does not narrow the list, so the shelf gets an empty text here and not the
        // blanks that were typed.
        shelf_->follow(std::string(), ShelfKeysSection::Filter::all);
    } else if (!nothing) {
        shelf_->follow(query, shelf);
    } else {
        shelf_->hide();
    }
    // The spare room is there for jumps, which work on the whole list. Below a narrowed list it
    // would only be empty space to scroll through.
    clearBlock_->setVisible(!narrow);
    nothingPlace_->setVisible(nothing);
    lightGroups();
    if (scrollToTop) {
        // A running jump would go on writing to the bar and undo the move to the top. jumpRun_ is
        // emptied before setValue(), or listScrolled() would ignore the move.
        if (jumpRun_) wendrix::Animator::shared().stop(*jumpRun_);
        jumpRun_.reset();
        listScroll_->verticalScrollBar()->setValue(0);
    }
}

void ShortcutsTab::rebuildChips() {
    const Conflicts& conflicts = model_.conflicts();
    const std::vector<Filter> options = filterOptions(conflicts);
    const int clashes = Catalog::conflictCount(conflicts);
    // The picker is kept while the options and the clash count are unchanged. The count is
    // compared because it is part of a label: going from 2 clashes to 3 leaves the options equal
    // but makes the label stale.
    if (chips_ && options == chipOptions_ && clashes == chipClashes_) {
        chips_->update();
        return;
    }
    chipOptions_ = options;
    chipClashes_ = clashes;
    if (chips_) {
        // This can run from inside the old picker, when a choice there passes through setFilter()
        // and follow(). It is therefore taken out at once but deleted only when control is back in
        // the event loop.
        chips_->hide();
        chips_->setParent(nullptr);
        chips_->deleteLater();
    }
    chips_ = new wendrix::ChipPicker<Filter>(qstr(Words::settingsFilter()), options,
                                             wendrix::Binding<Filter>{[this] { return filter_; }, [this](const Filter& f) { setFilter(f); }},
                                             [clashes](const Filter& f) { return qstr(filterLabel(f, clashes)); });
    chips_->setObjectName(QStringLiteral("shortcuts.filter"));
    chipPlace_->addWidget(chips_);
}

// Reads sections_, so that must already match the query and filter. When no group is selected, lit
// is empty, equals no button's group and leaves every button unlit.
void ShortcutsTab::lightGroups() {
    const FenroSettings& settings = model_.settings();
    const bool narrow = narrowed(stdstr(query_), filter_);
    const auto lit = selectedGroup(narrow, sections_, group_);
    for (GroupButton* button : groupButtons_)
        button->setState(lit == button->group(), dimmed(button->group(), narrow, sections_), groupCount(button->group(), settings));
}

void ShortcutsTab::listScrolled(int value) {
    // During a jump the groups passing by must not light up one after another. While narrowed, the
    // lit group comes from the sections and not from the scroll position.
    if (jumpRun_ || narrowed(stdstr(query_), filter_)) return;
    // The group at the top is the last section that begins at or above the list's top edge.
    std::optional<Command::Group> top;
    // With sections at y 12, 300 and 620 and a value of 290, the offsets are 0, 288 and 608: the
    // second section wins and the third ends the loop. The first section not hidden is taken
    // without a test, so there is a top even if it begins lower.
    for (GroupSection* section : sectionViews_) {
        if (section->isHidden()) continue;
        if (!top || section->y() - listEnd <= value) top = section->group();
        else break;
    }
    // Scrolling within one group ends here, which spares updating all the buttons at each step.
    if (top && top != group_) {
        group_ = top;
        lightGroups();
    }
}

int ShortcutsTab::sectionTop(Command::Group group) {
    // The list's layout and height as they are now, before reading where the section begins.
    QLayout* layout = listContent_->layout();
    // Sections may just have been shown or hidden, and Qt lays them out later, so their positions
    // can be stale. The first pass applies what is pending, the resize gives the content its full
    // height, and the second pass places the sections in it.
    layout->activate();
    const int width = listScroll_->viewport()->width();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    listContent_->resize(width, std::max(height, listScroll_->viewport()->height()));
    layout->activate();
    const auto it = std::find_if(sectionViews_.begin(), sectionViews_.end(), [group](GroupSection* s) { return s->group() == group; });
    // The margin stays visible above the section: y 300 gives 288, and the first section at y 12
    // gives 0. The lookup relies on buildCommandList() having made a section for each group.
    return std::max(0, (*it)->y() - listEnd);
}

void ShortcutsTab::jump(Command::Group group) {
    // A new jump replaces the one under way; otherwise two runs would write to the same bar.
    if (jumpRun_) wendrix::Animator::shared().stop(*jumpRun_);
    jumpRun_.reset();
    QScrollBar* bar = listScroll_->verticalScrollBar();
    const int target = std::min(sectionTop(group), bar->maximum());
    // Lit before the bar moves, so the button answers the click at once.
    group_ = group;
    lightGroups();
    const auto animation = wendrix::Motion::animationForSpring(wendrix::MotionSpec::Spring{jumpResponse, jumpDamping},
                                                               wendrix::ViewEnvironment::reduceMotion(this));
    if (!animation) {
        bar->setValue(target);
        return;
    }
    const auto id = wendrix::Animator::shared().start(
        *animation, bar->value(), target, [bar](double v) { bar->setValue(int(std::lround(v))); }, [this] { jumpRun_.reset(); });
    // The run may be over by the time start() returns. Keeping its id then would leave jumpRun_
    // set with nothing to clear it, and listScrolled() would ignore the reader's scrolling.
    if (wendrix::Animator::shared().isRunning(id)) jumpRun_ = id;
    // jumpRun_ was still empty during start(), so a first step could have let listScrolled() light
    // another group. The target is therefore set once more.
    group_ = group;
    lightGroups();
}

QAbstractButton* ShortcutsTab::groupButton(Command::Group group) const { return groupButtons_[at(group)]; }

QWidget* ShortcutsTab::section(Command::Group group) const {
    QWidget* section = sectionViews_[at(group)];
    // isHidden() tells of the section's own state, so the answer is the same while the whole tab
    // is off screen.
    return section->isHidden() ? nullptr : section;
}

// Unlike section(), this gives the menu even when the section is hidden.
MoreButton* ShortcutsTab::groupMenu(Command::Group group) const { return sectionViews_[at(group)]->menu(); }

// Hidden sections are skipped, so null means that no section now listed has a row for the command.
ShortcutRow* ShortcutsTab::row(Command command) const {
    for (GroupSection* section : sectionViews_) {
        if (section->isHidden()) continue;
        if (ShortcutRow* row = section->row(command)) return row;
    }
    return nullptr;
}

QWidget* ShortcutsTab::groupNote(Command::Group group) const {
    GroupSection* section = sectionViews_[at(group)];
    return section->isHidden() ? nullptr : section->note();
}

} // namespace fenro
