/*
 * Edits one workspace, which is looked up in the model by id_ when needed and not kept as a
 * working copy. A control calls a setter, edit changes a fresh copy and hands it to the model, and
 * settingsChanged makes rebuild lay the body out anew from what is stored. The name field and
 * footer stand outside that body and survive a rebuild. Rows and menus know entries by index, so
 * the setters test the index again. finish saves the name, drops a new workspace that stayed
 * empty, then calls the caller's action.
 */
#include "fenro/app/settings/windows/WorkspaceEditor.h"

#include "fenro/words/Words.h"
#include "fenro/app/glyphs/AppIcon.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/controls/NameField.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/settings/NameOrder.h"
#include "fenro/triggers/Triggers.h"
#include "fenro/workspace/WorkspaceAuto.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/RowIconButton.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

// An entry's layout menu button: the place's glyph, 22 × 15 points, 6 points before its title.
class LayoutPill : public wendrix::PillButton {
public:
    LayoutPill(const QString& title, LayoutGlyph::Face face, QWidget* parent) : wendrix::PillButton(title, false, false, parent) {
        glyph_ = new LayoutGlyph(std::move(face), this);
        glyph_->setObjectName(QStringLiteral("workspaceEditor.entryGlyph"));
        // The glyph lies on top of the button, so without this a click on it would not reach the
        // button and no menu would open.
        glyph_->setAttribute(Qt::WA_TransparentForMouseEvents);
        glyph_->setFixedSize(glyphWidth, glyphHeight);
    }

    LayoutGlyph* glyph() const { return glyph_; }

protected:
    // Widens the left margin by 22 + 6 = 28 points, which moves the title aside and leaves room
    // for the glyph.
    QMarginsF margins() const override { return wendrix::PillButton::margins() + QMarginsF(glyphWidth + 6, 0, 0, 0); }
    void resizeEvent(QResizeEvent* event) override {
        wendrix::PillButton::resizeEvent(event);
        // Uses the base class's margin, not the widened one, so the glyph lands in the room added
        // before the title. It is centred in height: a button 31 points high puts it at (31 - 15)
        // / 2 = 8.
        glyph_->move(int(wendrix::PillButton::margins().left()), (height() - glyphHeight) / 2);
    }

private:
    static constexpr int glyphWidth = 22;
    static constexpr int glyphHeight = 15;
    LayoutGlyph* glyph_;
};

wendrix::InkText* ink(const std::string& text, const wendrix::FontToken& font, const wendrix::DynamicColor& color, const char* name,
                      QWidget* parent) {
    auto* label = new wendrix::InkText(qstr(text), wendrix::qFont(font), color, 0, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QIcon check(const QWidget* in) { return wendrix::SymbolPainter::icon("checkmark", wendrix::qColor(wendrix::Ink::primary(), in)); }

} // namespace

// Builds the parts that last, the name field and the footer, and leaves the rest to rebuild. The
// created flag matters only in finish, where it decides whether an empty workspace is dropped.
WorkspaceEditor::WorkspaceEditor(FenroModel& model, std::string id, bool created, std::function<void()> done, QWidget* parent)
    : wendrix::Backdrop(parent), model_(model), id_(std::move(id)), created_(created), doneAction_(std::move(done)) {
    setObjectName(QStringLiteral("workspaceEditor"));
    setFixedWidth(sheetWidth);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(16);

    const auto stored = workspace();
    name_ = new NameField(qstr(Words::yoursName()), stored ? qstr(stored->name) : QString(), this);
    name_->setObjectName(QStringLiteral("workspaceEditor.name"));
    // Qt sends editingFinished on Return and when the field loses focus, so the name is saved then
    // and not at each key.
    connect(name_, &QLineEdit::editingFinished, this, [this] { commitName(); });
    column_->addWidget(name_);

    body_ = new QWidget(this);
    column_->addWidget(body_);

    auto* footer = new QHBoxLayout;
    auto* exportButton = new wendrix::PillButton(qstr(Words::fileExport()), false, false, this);
    exportButton->setObjectName(QStringLiteral("workspaceEditor.export"));
    connect(exportButton, &QAbstractButton::clicked, this, [this] { exportFile(); });
    footer->addWidget(exportButton);
    footer->addStretch(1);
    done_ = new wendrix::PillButton(qstr(Words::onboardingDone()), true, false, this);
    done_->setObjectName(QStringLiteral("workspaceEditor.done"));
    connect(done_, &QAbstractButton::clicked, this, [this] { finish(); });
    footer->addWidget(done_);
    column_->addLayout(footer);

    connect(&model_, &FenroModel::settingsChanged, this, [this] { rebuild(); });
    rebuild();
}

WorkspaceEditor::~WorkspaceEditor() = default;

// Lists the applications that can be added, sorted by name. Those that are not regular, have no id
// or run under the given process id are left out. One without a name goes by its id. The stable
// sort keeps equal names in the order they came in.
std::vector<WorkspaceEditor::AppChoice> WorkspaceEditor::runningChoices(const std::vector<platform::RunningApp>& apps,
                                                                        platform::Pid own) {
    std::vector<AppChoice> out;
    for (const platform::RunningApp& app : apps) {
        if (!app.regular || app.pid == own || !app.appId) continue;
        out.push_back({*app.appId, app.name ? *app.name : *app.appId});
    }
    std::stable_sort(out.begin(), out.end(), [](const AppChoice& a, const AppChoice& b) { return nameBefore(a.name, b.name); });
    return out;
}

// Gives how many numbered displays a menu offers: the attached ones, or more if the entry already
// names a higher number, but at least 1 and at most maxDisplay. With 2 screens and an entry on
// display 3 it gives 3, provided maxDisplay allows it; with no screens and no display it gives 1.
// The screen count is capped before it is narrowed to int.
int WorkspaceEditor::displayCount(std::size_t screens, std::optional<int> display) {
    const int attached = int(std::min<std::size_t>(screens, std::size_t(Workspace::maxDisplay)));
    return std::min(Workspace::maxDisplay, std::max({attached, display.value_or(1), 1}));
}

// Returns a copy, so callers can go on using it after an edit replaces the stored workspace. Empty
// once the id is no longer in the settings.
std::optional<Workspace> WorkspaceEditor::workspace() const {
    if (const Workspace* stored = model_.settings().workspace(id_)) return *stored;
    return std::nullopt;
}

// The way the setters here change the workspace: copy what is stored, change the copy, hand the
// whole of it back. False means the workspace is gone and nothing was changed. True means it was
// handed over, even if the change itself did nothing, as with an index past the end.
bool WorkspaceEditor::edit(const std::function<void(Workspace&)>& change) {
    auto copy = workspace();
    if (!copy) return false;
    change(*copy);
    model_.edits().updateWorkspace(*copy);
    return true;
}

// A text that cleanName rejects is not saved, and the stored name stays. The cleaned text is
// compared with the stored name, so leaving the field without a real change writes nothing and
// causes no rebuild.
void WorkspaceEditor::commitName() {
    const std::string text = stdstr(name_->text());
    if (!CustomLayout::cleanName(text)) return;
    const auto stored = workspace();
    if (!stored || stored->name == CustomLayout::cleanName(text)) return;
    edit([&text](Workspace& w) { w.name = text; });
}

void WorkspaceEditor::setPlace(std::size_t entry, const LayoutRef& place) {
    edit([&](Workspace& w) {
        // The index was fixed when the row and its menu were built, and the entries may have
        // become fewer since, so it is tested against the fresh copy.
        if (entry < w.entries.size()) w.entries[entry].place = place;
    });
}

void WorkspaceEditor::setDisplay(std::size_t entry, std::optional<int> display) {
    edit([&](Workspace& w) {
        if (entry < w.entries.size()) w.entries[entry].display = display;
    });
}

// Entries behind the removed one move down by one: after index 1 goes, the old 2 is the new 1.
// Rows that still carry the old indices are replaced by the rebuild that follows a settings
// change.
void WorkspaceEditor::removeEntry(std::size_t entry) {
    edit([&](Workspace& w) {
        if (entry < w.entries.size()) w.entries.erase(w.entries.begin() + std::ptrdiff_t(entry));
    });
}

// A new entry starts with the full command as its place and no display of its own choice. The
// number of entries is not tested here; addAppRow disables the button once the limit is reached.
void WorkspaceEditor::addApp(const AppChoice& app) {
    edit([&](Workspace& w) { w.entries.push_back({app.appId, app.name, LayoutRef::command(Command::full), std::nullopt}); });
}

void WorkspaceEditor::setLaunch(bool on) {
    edit([on](Workspace& w) { w.launch = on; });
}

// Switching on stores a signature of the displays named at this moment, so a later change of
// displays does not alter it. To take in a new arrangement, switch it off and on again. Switching
// off clears the signature, and its presence is what the switch shows.
void WorkspaceEditor::setRunsByItself(bool on) {
    std::optional<std::vector<std::string>> signature;
    if (on) {
        std::vector<Display> displays;
        for (const auto& screen : model_.namedScreens()) displays.push_back(screen.display);
        signature = WorkspaceAuto::signature(displays);
    }
    edit([&signature](Workspace& w) { w.displays = signature; });
}

void WorkspaceEditor::setHideOthers(bool on) {
    const auto stored = workspace();
    // Without a shelf there is nothing to set, and leaving here avoids handing back an unchanged
    // workspace. The test inside the change is still needed, because edit fetches its own copy.
    if (!stored || !stored->shelf) return;
    edit([on](Workspace& w) {
        if (w.shelf) w.shelf->hideOthers = on;
    });
}

void WorkspaceEditor::exportFile() { model_.workspaces().exportWorkspace(id_); }

// Runs once, however often it is called. The name is saved first, the workspace is read again
// after that, and the caller's action comes last, when the stored state is final.
void WorkspaceEditor::finish() {
    if (finished_) return;
    finished_ = true;
    commitName();
    const auto stored = workspace();
    // Only a workspace just made and still empty goes; one the user emptied keeps its name,
    // shortcut and displays.
    if (created_ && stored && stored->entries.empty() && !stored->shelf) {
        model_.edits().removeWorkspace(id_);
    }
    if (doneAction_) doneAction_();
}

// Offers the places an entry can take: a submenu for each command group that has placing commands,
// then one for custom layouts if there are any. If the entry has gone, the menu comes back empty.
// The present place gets the check mark.
std::unique_ptr<QMenu> WorkspaceEditor::layoutMenu(std::size_t entry) {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("workspaceEditor.layoutMenu"));
    const auto stored = workspace();
    if (!stored || entry >= stored->entries.size()) return menu;
    const LayoutRef current = stored->entries[entry].place;
    // This helper may use its surroundings by reference because it runs only while the menu is
    // built. The triggered handler runs later, so it takes the entry's index and the place by
    // value.
    auto item = [&](QMenu* in, const std::string& title, const LayoutRef& ref) {
        QAction* action = in->addAction(qstr(title));
        if (ref == current) action->setIcon(check(this));
        connect(action, &QAction::triggered, this, [this, entry, ref] { setPlace(entry, ref); });
    };
    for (Command::Group group : Command::Group::allCases()) {
        std::vector<Command> placing;
        for (Command command : group.commands())
            if (Triggers::isPlacing(command)) placing.push_back(command);
        if (placing.empty()) continue;
        QMenu* sub = menu->addMenu(qstr(Words::group(group)));
        for (Command command : placing) item(sub, Words::cmd2(command), LayoutRef::command(command));
    }
    const auto& layouts = model_.settings().customLayouts;
    if (!layouts.empty()) {
        QMenu* sub = menu->addMenu(qstr(Words::yoursCard()));
        for (const CustomLayout& layout : layouts) item(sub, layout.name, LayoutRef::custom(layout.id));
    }
    return menu;
}

std::unique_ptr<QMenu> WorkspaceEditor::displayMenu(std::size_t entry) {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("workspaceEditor.displayMenu"));
    const auto stored = workspace();
    if (!stored || entry >= stored->entries.size()) return menu;
    const std::optional<int> current = stored->entries[entry].display;
    auto item = [&](const std::string& title, std::optional<int> display) {
        QAction* action = menu->addAction(qstr(title));
        if (display == current) action->setIcon(check(this));
        connect(action, &QAction::triggered, this, [this, entry, display] { setDisplay(entry, display); });
    };
    item(Words::wsOwnDisplay(), std::nullopt);
    // The present display is passed in so that a number above the attached screens still has an
    // item to carry the check mark, for example display 3 while 2 screens are connected.
    const int count = displayCount(model_.namedScreens().size(), current);
    for (int n = 1; n <= count; ++n) item(Words::cmdDisplayNumber(n), n);
    return menu;
}

// The running applications are read when the menu is opened. Those already in the workspace are
// offered as well, so one application can have several entries.
std::unique_ptr<QMenu> WorkspaceEditor::addAppMenu() {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("workspaceEditor.addAppMenu"));
    auto& apps = model_.services().layer.apps;
    for (const AppChoice& app : runningChoices(apps.running(), apps.ownPid())) {
        QAction* action = menu->addAction(qstr(app.name));
        connect(action, &QAction::triggered, this, [this, app] { addApp(app); });
    }
    return menu;
}

// Shows a menu without waiting for it. QMenu::popup returns at once, so the menu must not die with
// the unique pointer; it is released, given to the editor and deleted on closing. The parent is
// the editor and not the button, which a rebuild may discard.
void WorkspaceEditor::popup(std::unique_ptr<QMenu> menu, QWidget* under) {
    QMenu* shown = menu.release();
    // The flags are passed again because setParent with a parent alone clears them, and the menu
    // would become a plain child widget instead of a popup.
    shown->setParent(this, shown->windowFlags());
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(under->mapToGlobal(QPoint(0, under->height())));
}

void WorkspaceEditor::rebuild() {
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("workspaceEditor.body"));
    // replaceWidget hands back the layout item of the old widget, which the caller owns; the
    // delete frees that item, not the widget.
    delete column_->replaceWidget(body_, body);
    body_->hide();
    // Deleted later because the rebuild can be set off by a control inside the old body, such as a
    // row's remove button, which is still in its click handler.
    body_->deleteLater();
    body_ = body;
    // The button belonged to the old body. It stays null if the workspace is gone, and otherwise
    // addAppRow sets it again.
    addApp_ = nullptr;

    const auto stored = workspace();
    name_->setVisible(stored.has_value());
    body_->setVisible(stored.has_value());
    if (!stored) return;
    const Workspace& w = *stored;
    const std::string app = model_.context().product().name;

    auto* stack = new QVBoxLayout(body_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    // 2. How entries find their windows.
    stack->addWidget(ink(Words::wsOrder(app), wendrix::Font::detail, wendrix::Ink::secondary(), "workspaceEditor.order", body_));

    // 3. The entries.
    stack->addLayout(entryList(w));

    // 4. Add App.
    stack->addLayout(addAppRow(w));

    // 5. The shelf, when the workspace holds one.
    if (w.shelf) addShelfLines(stack, *w.shelf);

    // 6. Running.
    addRunningSwitches(stack, w);

    // When the editor sits inside a sheet, that window is fitted to the new height. An editor that
    // is its own window is left as it is.
    if (QWidget* sheet = window(); sheet != this) sheet->adjustSize();
}

QVBoxLayout* WorkspaceEditor::entryList(const Workspace& w) {
    auto* list = new QVBoxLayout;
    list->setSpacing(0);
    if (w.entries.empty()) {
        list->addWidget(ink(Words::wsEmpty(), wendrix::Font::detail, wendrix::Ink::tertiary(), "workspaceEditor.empty", body_));
    }
    const auto& layouts = model_.settings().customLayouts;
    // The position in the list is what a row's buttons later pass to the menus and setters, so
    // rows must be built in stored order with none skipped.
    for (std::size_t i = 0; i < w.entries.size(); ++i) list->addWidget(entryRow(w.entries[i], i, layouts));
    return list;
}

QWidget* WorkspaceEditor::entryRow(const Workspace::Entry& entry, std::size_t i, const std::vector<CustomLayout>& layouts) {
    auto* row = new QWidget(body_);
    row->setObjectName(QStringLiteral("workspaceEditor.entry.%1").arg(i));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 3, 0, 3);
    line->setSpacing(8);
    auto* icon = new AppIcon(entry.appId, model_.dialogs.system.findApp, row);
    icon->setFixedSize(20, 20);
    line->addWidget(icon);
    auto* name = new wendrix::InkText(qstr(entry.name), wendrix::qFont(wendrix::Font::bodyText), wendrix::Ink::primary(), 1, row);
    name->setObjectName(QStringLiteral("workspaceEditor.entryName"));
    line->addWidget(name, 1);
    // A place for which the model has no title is shown as saved.
    const std::string title = model_.layoutRefTitle(entry.place).value_or(Words::wsAsSaved());
    auto* place = new LayoutPill(qstr(title), LayoutGlyph::faceForRef(entry.place, false, layouts), row);
    place->setObjectName(QStringLiteral("workspaceEditor.entryLayout"));
    place->setAccessibleName(qstr(Words::wsEntryLayout(entry.name)));
    // The menu is built at the click, so its check mark and custom layouts follow the settings of
    // that moment.
    connect(place, &QAbstractButton::clicked, this, [this, i, place] { popup(layoutMenu(i), place); });
    line->addWidget(place);
    auto* display = new wendrix::PillButton(
        qstr(entry.display ? Words::cmdDisplayNumber(*entry.display) : Words::wsOwnDisplay()), false, false, row);
    display->setObjectName(QStringLiteral("workspaceEditor.entryDisplay"));
    display->setAccessibleName(qstr(Words::wsEntryDisplay(entry.name)));
    connect(display, &QAbstractButton::clicked, this, [this, i, display] { popup(displayMenu(i), display); });
    line->addWidget(display);
    auto* remove = new wendrix::RowIconButton("minus.circle", qstr(Words::settingsRemove(entry.name)), true,
                                              [this, i] { removeEntry(i); }, row);
    remove->setObjectName(QStringLiteral("workspaceEditor.entryRemove"));
    line->addWidget(remove);
    return row;
}

QHBoxLayout* WorkspaceEditor::addAppRow(const Workspace& w) {
    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(8);
    addApp_ = new wendrix::PillButton(qstr(Words::settingsAddApp()), false, false, body_);
    addApp_->setObjectName(QStringLiteral("workspaceEditor.addApp"));
    addApp_->setSymbol("plus");
    // At the limit the button is disabled and its tip tells how many entries are allowed; below it
    // the tip is empty. With a limit of 10, the tenth entry is the last that can be added.
    const bool full = w.entries.size() >= Workspace::maxEntries;
    addApp_->setEnabled(!full);
    addApp_->setToolTip(full ? qstr(Words::yoursAtMost(std::int64_t(Workspace::maxEntries))) : QString());
    connect(addApp_, &QAbstractButton::clicked, this, [this] { popup(addAppMenu(), addApp_); });
    addRow->addWidget(addApp_);
    addRow->addStretch(1);
    return addRow;
}

void WorkspaceEditor::addShelfLines(QVBoxLayout* stack, const ShelfPlan& shelf) {
    stack->addWidget(new CardDivider(body_));
    auto* shelfLine = new QHBoxLayout;
    shelfLine->setSpacing(8);
    shelfLine->addWidget(SymbolText::mark("rectangle.split.3x1", 13, std::nullopt, wendrix::Ink::secondary(), QSize(16, 16), body_),
                         0, Qt::AlignTop);
    shelfLine->addWidget(ink(Words::wsShelfLine(std::int64_t(shelf.columns.size())), wendrix::Font::detail,
                             wendrix::Ink::secondary(), "workspaceEditor.shelfLine", body_),
                         1);
    stack->addLayout(shelfLine);
    // The switch reads the workspace afresh instead of using the shelf passed in, which belongs to
    // a copy that ends with rebuild. If the workspace or its shelf is gone by then, it reads as
    // off.
    auto* hide = new SwitchRow(qstr(Words::wsHideOthers()), qstr(Words::wsHideOthersDetail()),
                               wendrix::Binding<bool>{[this] {
                                                          const auto now = workspace();
                                                          return now && now->shelf && now->shelf->hideOthers;
                                                      },
                                                      [this](const bool& on) { setHideOthers(on); }},
                               body_);
    hide->setObjectName(QStringLiteral("workspaceEditor.hideOthers"));
    stack->addWidget(hide);
}

void WorkspaceEditor::addRunningSwitches(QVBoxLayout* stack, const Workspace& w) {
    stack->addWidget(new CardDivider(body_));
    auto* launch = new SwitchRow(qstr(Words::wsLaunch()), qstr(Words::wsLaunchDetail()),
                                 wendrix::Binding<bool>{[this] {
                                                            const auto now = workspace();
                                                            return now && now->launch;
                                                        },
                                                        [this](const bool& on) { setLaunch(on); }},
                                 body_);
    launch->setObjectName(QStringLiteral("workspaceEditor.launch"));
    stack->addWidget(launch);
    // This text is fixed when the row is built. Turning the switch changes the settings, and the
    // rebuild that follows brings the text for the new state, with the number of displays when it
    // is on.
    const std::string autoDetail =
        w.displays ? Words::wsAutoDetail(std::int64_t(w.displays->size())) : Words::wsAutoOff();
    auto* byItself = new SwitchRow(qstr(Words::wsAuto()), qstr(autoDetail),
                                   wendrix::Binding<bool>{[this] {
                                                              const auto now = workspace();
                                                              return now && now->displays.has_value();
                                                          },
                                                          [this](const bool& on) { setRunsByItself(on); }},
                                   body_);
    byItself->setObjectName(QStringLiteral("workspaceEditor.auto"));
    stack->addWidget(byItself);
}

} // namespace fenro
