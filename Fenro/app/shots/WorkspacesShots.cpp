// Workspaces: the card with none and with three (two sharing a shortcut), the workspace editor
// with entries and with a shelf plan, the tiles of your layouts with one hovered, and the list of
// workspaces, scrolling past four.

#include "AppStage.h"
#include "ModelWorld.h"
#include "fenro/app/settings/windows/WorkspaceEditor.h"
#include "fenro/app/panel/WorkspaceList.h"
#include "fenro/app/settings/windows/WorkspacesCard.h"
#include "fenro/app/panel/YourTile.h"
#include "fenro/app/panel/YoursTiles.h"
#include "wendrix/views/gallery/ShotBook.h"

namespace fenro::shots {

namespace {

// Keys named by the kit's own table, as a desktop without a keyboard layout names them.
struct NoKeyNames final : platform::KeyLabels {
    std::optional<std::string> keyText(std::uint16_t) override { return std::nullopt; }
};

// Morning always has these keys; Studio gets them too when stock is called with clash, which gives
// the card its duplicate.
const wendrix::Shortcut morningKeys{3, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::command};

Workspace::Entry entry(std::string id, std::string name, LayoutRef place, std::optional<int> display = std::nullopt) {
    return {std::move(id), std::move(name), std::move(place), display};
}

// Three workspaces: one empty, one that runs by itself, and two sharing a shortcut.
void stock(FenroModel& model, bool clash) {
    model.change([clash](FenroSettings& s) {
        // The Notes entry below refers to this layout by its id, so the two strings have to stay
        // equal.
        s.addCustomLayout({"0000000a", "Reading", LayoutShape::frame(LayoutUnit::percent, 20, 0, 60, 100), std::nullopt});
        s.addWorkspace(Workspace::make("00000001", "Morning",
                                       morningKeys,
                                       {entry("org.example.mail", "Mail", LayoutRef::command(Command::leftHalf)),
                                        entry("org.example.notes", "Notes", LayoutRef::custom("0000000a"), 2),
                                        entry("org.example.terminal", "Terminal", LayoutRef::shape(LayoutShape::frame(
                                                                                          LayoutUnit::percent, 60, 50, 40, 50)))}));
        // Without clash Studio has no shortcut at all. Only the card asks for the clash; the
        // editor and the list are stocked without it.
        Workspace studio = Workspace::make("00000002", "Studio", clash ? std::optional(morningKeys) : std::nullopt,
                                           {entry("org.example.editor", "Editor", LayoutRef::command(Command::full))});
        // The displays are no argument of the make call above, so they are filled in on the local
        // value before it is handed to the settings.
        studio.displays = std::vector<std::string>{"1440x900", "2560x1440"};
        s.addWorkspace(studio);
        s.addWorkspace(Workspace::make("00000003", "Empty", std::nullopt, {}));
    });
}

std::unique_ptr<QWidget> card(bool withWorkspaces) {
    // The holder takes the World with the model in it, and later the view as well. The views work
    // on a reference to that model, so the two have to be kept together for as long as the shot
    // lives.
    auto holder = std::make_unique<Holder>(std::make_unique<World>());
    FenroModel& model = *holder->world().model;
    if (withWorkspaces) stock(model, true);
    QVBoxLayout* column = nullptr;
    auto stage = appStage(&column);
    // The binding reads as no undo note every time, so the card is drawn without one.
    column->addWidget(new WorkspacesCard(model, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    // The stretch takes the spare height below the card, which keeps the card at the top instead
    // of letting it spread over the whole shot.
    column->addStretch(1);
    holder->hold(stage.release());
    return holder;
}

std::unique_ptr<QWidget> workspacesEditor(bool shelf) {
    auto holder = std::make_unique<Holder>(std::make_unique<World>());
    FenroModel& model = *holder->world().model;
    stock(model, false);
    if (shelf) {
        model.change([](FenroSettings& s) {
            // Studio is copied, edited and put back under the same id. The dereference relies on
            // stock having added 00000002 just before, so the order of the two calls matters.
            Workspace w = *s.workspace("00000002");
            w.shelf = ShelfPlan::make({ShelfPlan::Column{}, ShelfPlan::Column{}, ShelfPlan::Column{}}, std::nullopt, true);
            w.launch = true;
            s.updateWorkspace(w);
        });
    }
    // With shelf the editor opens Studio, which has just been given its plan; otherwise it opens
    // Morning, whose three entries use a command, a custom layout and a frame of their own.
    auto* view = new WorkspaceEditor(model, shelf ? "00000002" : "00000001", false, {});
    wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(wendrix::AccentPair::fenro()));
    wendrix::ViewEnvironment::setOffscreen(view, true);
    holder->hold(view, true);
    return holder;
}

std::unique_ptr<QWidget> workspacesTiles() {
    std::vector<CustomLayout> layouts;
    for (int i = 0; i < 8; ++i) {
        // Eight hex digits and the closing zero fill the nine bytes exactly; i = 7 gives 00000008.
        char id[9];
        std::snprintf(id, sizeof id, "%08x", i + 1);
        // Each layout is one cell of a grid of 4 columns and 2 rows: i = 5 gives column 5 % 4 = 1
        // and row 5 / 4 = 1, so the eight layouts cover the grid without overlapping.
        layouts.push_back({id, "Layout " + std::to_string(i + 1), LayoutShape::grid(Cell{4, 2, i % 4, i / 4, 1, 1}), std::nullopt});
    }
    auto* view = new YoursTiles(QStringLiteral("Your layouts"), layouts, {});
    // The hovered look is set by a call, so it doesn't depend on where a pointer is. Index 2 is
    // the third tile and needs at least three layouts above.
    view->tiles()[2]->setHover(true);
    return rowStage({view}, 0, Qt::AlignTop);
}

std::unique_ptr<QWidget> workspacesList() {
    auto holder = std::make_unique<Holder>(std::make_unique<World>());
    FenroModel& model = *holder->world().model;
    stock(model, false);
    // Two more on top of the three from stock make five, one past the four after which the list
    // scrolls.
    model.change([](FenroSettings& s) {
        s.addWorkspace(Workspace::make("00000004", "Evening", std::nullopt, {entry("org.example.music", "Music", LayoutRef::command(Command::center))}));
        s.addWorkspace(Workspace::make("00000005", "Review", std::nullopt, {entry("org.example.editor", "Editor", LayoutRef::command(Command::leftHalf))}));
    });
    // Static because the list is handed this object itself and lives on after the function
    // returns; a local would be gone when the list next asked for a key name. It holds no state,
    // so several lists can share it.
    static NoKeyNames keys;
    QVBoxLayout* column = nullptr;
    auto stage = appStage(&column);
    auto* view = new WorkspaceList(model, keys);
    view->setFixedWidth(300);
    column->addWidget(view);
    column->addStretch(1);
    holder->hold(stage.release());
    return holder;
}

} // namespace

void addWorkspacesShots(wendrix::ShotBook& book) {
    // The book takes makers without arguments, so the lambdas fix the flag for the card and the
    // editor. The tiles and the list need no flag and are passed as plain functions.
    book.addInBothLooks("workspaces.card.empty", QSize(640, 180), [] { return card(false); });
    book.addInBothLooks("workspaces.card.rows", QSize(640, 330), [] { return card(true); });
    book.addInBothLooks("workspaces.editor.entries", QSize(520, 440), [] { return workspacesEditor(false); });
    book.addInBothLooks("workspaces.editor.shelf", QSize(520, 490), [] { return workspacesEditor(true); });
    book.addInBothLooks("workspaces.tiles", QSize(360, 140), workspacesTiles);
    book.addInBothLooks("workspaces.list", QSize(340, 230), workspacesList);
}

} // namespace fenro::shots
