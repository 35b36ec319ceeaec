// The layouts and windows tabs, each whole: the layouts tab as it starts and with its rows that
// come and go shown (sizes to step through, the notch's top gap, three displays left to right,
// no room kept for a side strip); the windows tab without a side app, with one, and in Plasma's
// Wayland session (no mouse buttons, title-bar clicks or stack list). The display map
// alone with one display and with three.

#include "AppStage.h"
#include "ModelWorld.h"
#include "fenro/app/settings/layouts/DisplayMap.h"
#include "fenro/app/settings/layouts/LayoutsTab.h"
#include "fenro/app/settings/windows/WindowsTab.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <functional>

namespace fenro::shots {

namespace {

Display display(double x, double y, double w, double h) { return Display{{x, y, w, h}, {x, y, w, h}, false}; }

// A tab over a world arranged by `arrange`, on the still backdrop.
wendrix::ShotBook::Make tabShot(std::function<void(World&)> arrange, std::function<QWidget*(World&)> tab) {
    return [arrange = std::move(arrange), tab = std::move(tab)] {
        auto holder = std::make_unique<Holder>(std::make_unique<World>());
        World& w = holder->world();
        if (arrange) arrange(w);
        QVBoxLayout* column = nullptr;
        auto stage = appStage(&column);
        column->addWidget(tab(w));
        column->addStretch(1);
        holder->hold(stage.release());
        return holder;
    };
}

const auto noUndo = [] { return wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt); };

QWidget* layouts(World& w) { return new LayoutsTab(*w.model, std::nullopt, noUndo()); }
QWidget* windows(World& w) { return new WindowsTab(*w.model, noUndo()); }

void changedLayouts(World& w) {
    w.desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"},
                          platform::Screen{{1440, 0, 2560, 1440}, {1440, 0, 2560, 1440}, 0, "studio", "Studio Display"},
                          platform::Screen{{-1280, 100, 1280, 800}, {-1280, 100, 1280, 800}, 0, "side", "Side"}});
    FenroModel& m = *w.model;
    m.edits().setPressAgain(PressAgain::cycleSizes);
    m.edits().optionBinding(&Options::edgeTop).set(12);
    m.edits().setNotchTopOn(true);
    m.edits().optionBinding(&Options::gap).set(8);
    m.edits().optionBinding(&Options::stageRoom).set(false);
    m.edits().optionBinding(&Options::displayOrder).set(DisplayOrder::byX);
    m.edits().optionBinding(&Options::moveCentres).set(false);
    m.edits().setSplitAcross(60, 2560, 1440);
}

void sideApp(World& w) {
    w.model->edits().optionBinding(&Options::sideApp).set(SideApp{"org.example.notes", "Notes", true, 30, true, true});
}

std::unique_ptr<QWidget> map(DisplayMap::Named displays) {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    std::vector<std::size_t> order(displays.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    column->addWidget(new DisplayMap(std::move(displays), std::move(order)));
    column->addStretch(1);
    return view;
}

} // namespace

void addSettingsTabsShots(wendrix::ShotBook& book) {
    book.addInBothLooks("settings.layouts", QSize(960, 1560), tabShot({}, layouts));
    book.addInBothLooks("settings.layouts.changed", QSize(960, 1780), tabShot(changedLayouts, layouts));
    book.addInBothLooks("settings.windows", QSize(960, 820), tabShot({}, windows));
    book.addInBothLooks("settings.windows.sideApp", QSize(960, 860), tabShot(sideApp, windows));
    book.addInBothLooks("settings.windows.kwin", QSize(960, 820),
                        tabShot([](World& w) { w.model->hooks.inputReach = InputReach::kwinScript(); }, windows));
    book.addInBothLooks("displayMap.one", QSize(360, 186), [] { return map({{"Built-in Display", display(0, 0, 1512, 982)}}); });
    book.addInBothLooks("displayMap.three", QSize(360, 186), [] {
        return map({{"Main", display(0, 0, 1440, 900)},
                    {"Studio Display", display(1440, -300, 2560, 1440)},
                    {"Side", display(-1280, 100, 1280, 800)}});
    });
}

} // namespace fenro::shots
