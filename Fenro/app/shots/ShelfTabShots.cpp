// The shelf tab as it starts; with a shelf on the upper of two stacked displays, whose bottom
// corners the lower one covers, while another window manager and a screen reader
// run (its issues, the corner's with the button to the desktop's display settings, the border and
// dimming in the sample, the icons off); with a shelf beside openbox, which holds its focus keys; the Apps card with rules; the panel's shelf row off, and on with a
// running shelf whose focus is on the third of five columns.

#include "../../tests/IdleShelf.h"
#include "AppStage.h"
#include "ModelWorld.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/shelf/ShelfAppsCard.h"
#include "fenro/app/panel/ShelfPanelRow.h"
#include "fenro/app/settings/shelf/ShelfTab.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "platform/qt/QtText.h"

#include <functional>
#include <optional>
#include <string>

namespace fenro::shots {

using platform::qt::qstr;

namespace {

// A shelf runtime that shows one shelf of five columns on the main display, the third in focus
// and half as wide as the screen.
class ShownShelf : public test::IdleShelf {
public:
    ShownShelf() {
        std::vector<ShelfColumn> columns;
        for (int i = 0; i < 5; ++i) columns.emplace_back(std::vector<int>{i + 1}, ShelfWidth::share(i == 2 ? 0.5 : 1.0 / 3.0));
        Shelf shelf(std::move(columns));
        shelf.focus = 2;
        ShelfSet set;
        set.setCurrent(std::move(shelf));
        state_.sets["main"] = std::move(set);
    }
    const ShelfState* state() const override { return &state_; }

private:
    ShelfState state_;
};

const auto shelfTabNoUndo = [] { return wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt); };

// A view over a world arranged by `arrange`, on the still backdrop.
wendrix::ShotBook::Make shot(std::function<std::unique_ptr<World>()> world, std::function<void(World&)> arrange,
                             std::function<QWidget*(World&)> view) {
    return [world = std::move(world), arrange = std::move(arrange), view = std::move(view)] {
        auto holder = std::make_unique<Holder>(world());
        World& w = holder->world();
        if (arrange) arrange(w);
        QVBoxLayout* column = nullptr;
        auto stage = appStage(&column);
        column->addWidget(view(w));
        column->addStretch(1);
        holder->hold(stage.release());
        return holder;
    };
}

std::unique_ptr<World> plainWorld() { return std::make_unique<World>(); }
std::unique_ptr<World> runningWorld() { return std::make_unique<World>(std::make_shared<ShownShelf>()); }

QWidget* shelfTabIn(World& w) { return new ShelfTab(*w.model, std::nullopt, shelfTabNoUndo()); }

void withIssues(World& w) {
    w.desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"},
                          platform::Screen{{-560, 900, 2560, 1440}, {-560, 900, 2560, 1440}, 0, "studio", "Studio Display"}});
    // Xfce's display settings installed: the missing corner's row opens them.
    w.model->dialogs.system.findApp = [](const std::string& id) -> std::optional<platform::InstalledApp> {
        if (id != "xfce-display-settings") return std::nullopt;
        return platform::InstalledApp{id, "Display", "org.xfce.settings.display"};
    };
    w.desktop.screenReaderOn = true;
    w.desktop.addApp("quicktile", "QuickTile");
    w.model->checkOtherManagers();
    w.model->edits().setShelfDisplay("main", true);
    w.model->change([](FenroSettings& s) {
        s.shelf.border = true;
        s.shelf.borderWidth = 4;
        s.shelf.dim = 40;
        s.shelf.indicator = ShelfSettings::Indicator::off;
        s.shelf.widthSteps = {Fraction::third, Fraction::half};
    });
}

// Beside openbox with its own rc.xml: the shelf's focus keys Ctrl+Alt+arrows are its desktop keys.
void withHeldKeys(World& w) {
    const auto ctrlAlt = wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option;
    for (std::uint16_t arrow : {123, 124, 125, 126}) w.service.refused.insert(wendrix::Shortcut{arrow, ctrlAlt});
    w.model->readWindowManager();
    w.model->edits().setShelfDisplay("main", true);
}

void withRules(World& w) {
    w.model->edits().addShelfRule("org.example.notes", "Notes");
    w.model->edits().addShelfRule("org.gnome.Terminal", "Terminal");
    w.model->edits().changeShelfRule("org.gnome.Terminal", [](ShelfRule& r) {
        r.floats = false;
        r.width = Fraction::third;
        r.opensAt = ShelfRule::OpensAt::end;
    });
    w.model->edits().addShelfRule("org.example.mail", "Mail");
    w.model->edits().changeShelfRule("org.example.mail", [](ShelfRule& r) { r.floats = false; });
}

QWidget* apps(World& w) {
    auto* card = new SettingsCard(qstr(Words::shelfAppsCard()), new ShelfAppsCard(*w.model));
    card->setFixedWidth(440);
    return card;
}

QWidget* panelRow(World& w) {
    auto* row = new ShelfPanelRow(*w.model);
    row->setFixedWidth(300);
    return row;
}

} // namespace

void addShelfTabShots(wendrix::ShotBook& book) {
    book.addInBothLooks("settings.shelf", QSize(960, 1180), shot(plainWorld, {}, shelfTabIn));
    book.addInBothLooks("settings.shelf.issues", QSize(960, 1400), shot(plainWorld, withIssues, shelfTabIn));
    book.addInBothLooks("settings.shelf.heldKeys", QSize(960, 1400), shot(plainWorld, withHeldKeys, shelfTabIn));
    book.addInBothLooks("shelfTab.apps", QSize(480, 260), shot(plainWorld, withRules, apps));
    book.addInBothLooks("shelfRow.off", QSize(340, 80), shot(plainWorld, {}, panelRow));
    book.addInBothLooks("shelfRow.on", QSize(340, 150), shot(runningWorld, [](World& w) { w.model->edits().setShelfDisplay("main", true); },
                                                             panelRow));
}

} // namespace fenro::shots
