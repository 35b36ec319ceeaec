/*
 * Builds the program's real panel and settings widgets over a simulated desktop, lays them out in
 * this process and answers where a control's centre lies. Both twins take the same path: a
 * TwinWorld first, then the widget tree on its model, then stage(), a size and settle(). Lookups
 * by name, tile, cell or row walk that tree and pass over what reachable() rejects, so a point
 * they return lies inside the twin. Whatever changes a page's content has to lay it out again
 * before a point or size is read, which is why more(), show() and setEdgeFlip() end by sizing and
 * settling.
 */
#include "RoadTwins.h"

#include "ModelWorld.h"

#include "fenro/app/panel/GridPicker.h"
#include "fenro/app/panel/Panel.h"
#include "fenro/app/panel/Tile.h"
#include "fenro/app/panel/TileRow.h"
#include "fenro/app/panel/WorkspaceList.h"
#include "fenro/app/shell/AppWindows.h"
#include "fenro/settings/FenroSettings.h"
#include "wendrix/views/controls/ChipRow.h"
#include "wendrix/views/settings/SettingsShell.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/windows/GlassWindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <cmath>

namespace fenro::roads {

// A controller over a simulated desktop with the road desktop's screen and the program's
// settings, an xterm in front.
struct TwinWorld {
    shots::World world;

    // The order counts: the screen and the settings are in place before the model starts, and the
    // xterm comes to the front after that.
    TwinWorld(const std::string& settings, const Frame& usable) {
        world.desktop.setScreens({platform::Screen{{0, 0, 1920, 1080},
                                                   {double(usable.x), double(usable.y), double(usable.width), double(usable.height)},
                                                   0,
                                                   "main",
                                                   "Main"}});
        world.desktop.setPointer(wendrix::Point{960, 540});
        if (!settings.empty()) {
            // Exceptions are off, so malformed text gives a discarded value. In that case, or when
            // fromJson() yields nothing, the model keeps the settings it was made with and the
            // twin is still built.
            const auto json = nlohmann::json::parse(settings, nullptr, false);
            if (!json.is_discarded())
                if (auto decoded = FenroSettings::fromJson(json))
                    world.model->change([&](FenroSettings& s) { s = *decoded; });
        }
        world.model->start();
        const auto pid = world.desktop.addApp("debian-xterm", "XTerm");
        world.desktop.addWindow(pid, {300, 200, 500, 400});
        world.desktop.launch(pid);
        world.desktop.activate(pid);
        world.model->noteFrontApp(world.desktop.runningApplication(pid));
    }
};

namespace {

// Called before a twin's first settle(), so the view is measured with the accent and the offscreen
// setting already on it.
void stage(QWidget* view) {
    wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(wendrix::AccentPair::fenro()));
    wendrix::ViewEnvironment::setOffscreen(view, true);
}

// Lays out `w` and everything in it at its size now.
void settle(QWidget* w) {
    w->ensurePolished();
    // One pass may not be enough: activating a layout can resize children and post further layout
    // requests, which processEvents() then delivers. The children are looked up anew in each pass,
    // so widgets made while events ran are laid out too.
    for (int i = 0; i < 3; ++i) {
        if (QLayout* box = w->layout()) box->activate();
        for (QWidget* child : w->findChildren<QWidget*>())
            if (QLayout* box = child->layout()) box->activate();
        QApplication::processEvents();
    }
}

// Whether `w` shows in `top` and lies within every scroll area's view above it.
bool reachable(const QWidget* w, const QWidget* top) {
    // isVisibleTo() asks whether the widget would show if `top` did. The panel twin is not shown
    // here, so isVisible() would be false for everything in it.
    if (!w->isVisibleTo(top)) return false;
    const QPoint centre = w->mapTo(top, w->rect().center());
    // The centre alone is tested, as it is the point to be clicked; a widget cut off at its edge
    // still passes. Nested scroll areas must each contain it. With a viewport 300 high starting at
    // y 50, rows 50 to 349 are in view, so a centre at y 360 is rejected.
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p)) {
            const QRect view(area->viewport()->mapTo(top, QPoint(0, 0)), area->viewport()->size());
            if (!view.contains(centre)) return false;
        }
    }
    return QRect(QPoint(0, 0), top->size()).contains(centre);
}

// Several widgets may share a name; hidden or scrolled-out ones are passed over for the first that
// can be reached.
std::optional<QPoint> firstNamed(const QWidget* top, const std::string& name) {
    for (const QWidget* w : top->findChildren<QWidget*>(QString::fromStdString(name)))
        if (reachable(w, top)) return w->mapTo(top, w->rect().center());
    return std::nullopt;
}

} // namespace

// ---- the panel ----

PanelTwin::PanelTwin(const std::string& settings, const Frame& usable) : world_(std::make_unique<TwinWorld>(settings, usable)) {
    // The panel's own actions are empty, so triggering them in the twin does nothing.
    Panel::Actions actions{[] {}, [] {}, [] {}};
    panel_ = std::make_unique<Panel>(*world_->world.model, actions, world_->world.keys);
    stage(panel_.get());
    panel_->resize(panel_->sizeHint());
    settle(panel_.get());
}

// Defined here, where TwinWorld is a complete type. The panel was built on the world's model and
// keys, so it goes first.
PanelTwin::~PanelTwin() {
    panel_.reset();
    world_.reset();
}

Panel& PanelTwin::panel() { return *panel_; }

QSize PanelTwin::size() const { return panel_->size(); }

QPoint PanelTwin::centreOf(const QWidget* w) const { return w->mapTo(panel_.get(), w->rect().center()); }

std::optional<QPoint> PanelTwin::centre(const std::string& name) const { return firstNamed(panel_.get(), name); }

std::optional<QPoint> PanelTwin::tile(Command command) const {
    for (TileRow* row : panel_->tileRows())
        for (Tile* t : row->tiles())
            if (t->command() == command && reachable(t, panel_.get())) return centreOf(t);
    return std::nullopt;
}

std::optional<QPoint> PanelTwin::gridCell(std::size_t index) const {
    const GridPicker* grid = panel_->gridPicker();
    // The index is checked before the cell is read, so an index past the end gives none, as does a
    // cell on a page not shown.
    if (!grid || index >= grid->cells().size() || !reachable(grid->cells()[index], panel_.get())) return std::nullopt;
    return centreOf(grid->cells()[index]);
}

// Pairs cell and command by position: with grid() at 1, index 2 gives the third member of the
// second family. Unlike gridCell() it does not ask whether the cell can be reached.
std::optional<Command> PanelTwin::gridCommand(std::size_t index) const {
    const GridPicker* grid = panel_->gridPicker();
    if (!grid) return std::nullopt;
    const auto families = Command::gridFamilies();
    if (grid->grid() < 0 || std::size_t(grid->grid()) >= families.size()) return std::nullopt;
    const auto& members = families[std::size_t(grid->grid())].members;
    if (index >= members.size()) return std::nullopt;
    return members[index];
}

std::optional<QPoint> PanelTwin::workspaceRow(std::size_t index) const {
    const WorkspaceList* list = panel_->workspaceList();
    if (!list || index >= list->rows().size() || !reachable(list->rows()[index], panel_.get())) return std::nullopt;
    return centreOf(list->rows()[index]);
}

void PanelTwin::more(bool on) {
    panel_->actions().setMore(on);
    // Sized twice: the first hint may date from before the new page was laid out, and the second
    // is read once it has settled.
    panel_->resize(panel_->sizeHint());
    settle(panel_.get());
    panel_->resize(panel_->sizeHint());
    settle(panel_.get());
}

// ---- the settings window ----

SettingsTwin::SettingsTwin(const std::string& settings, const Frame& usable, SettingsRoot::Tab tab)
    : world_(std::make_unique<TwinWorld>(settings, usable)), visible_(usable.x, usable.y, usable.width, usable.height) {
    shots::World& w = world_->world;
    // The tab is not passed to the root's constructor; it is stored beforehand, in the same place
    // show() writes it.
    SettingsRoot::storeTab(*w.defaults, tab);
    window_ = std::make_unique<QWidget>();
    // root_ lives inside window_ and goes with it, so it is not deleted separately.
    root_ = new SettingsRoot(*w.model, w.updater, {}, QString(), std::nullopt, window_.get());
    stage(window_.get());
    window_->resize(AppWindows::settingsWidth, AppWindows::settingsHeight);
    root_->setGeometry(window_->rect());
    // Shown (offscreen), so its scroll areas lay out their content as the window's do.
    window_->show();
    settle(window_.get());
    fit();
}

void SettingsTwin::fit() {
    // The program's window takes its content's height (it cannot be resized), within the screen's
    // usable height, as it shows and whenever its content asks for another layout.
    const int wanted = root_->hasHeightForWidth() ? root_->heightForWidth(window_->width()) : root_->sizeHint().height();
    // The width stays as it is and the height alone is taken from the result, rounded to the
    // nearest pixel: 640.6 becomes 641. Without a result the window keeps its size.
    const auto fitted = wendrix::GlassWindow::fittedFrame(QRectF(visible_.topLeft(), QSizeF(window_->size())), 0, wanted, visible_);
    if (!fitted) return;
    window_->resize(window_->width(), static_cast<int>(std::lround(fitted->height())));
    // The window is given no layout here, so the root has to be resized by hand along with it.
    root_->setGeometry(window_->rect());
    settle(window_.get());
}

SettingsTwin::~SettingsTwin() {
    window_.reset();
    world_.reset();
}

QSize SettingsTwin::size() const { return window_->size(); }

void SettingsTwin::show(SettingsRoot::Tab tab) {
    SettingsRoot::storeTab(*world_->world.defaults, tab);
    root_->followStoredTab();
    // Settled before fit(), which would otherwise measure a page not yet laid out.
    settle(window_.get());
    fit();
}

void SettingsTwin::setEdgeFlip(const platform::ManagerFlip& flip) {
    world_->world.edgeTiling.setFlip(flip);
    settle(window_.get());
    fit();
}

QPoint SettingsTwin::centreOf(const QWidget* w) const { return w->mapTo(window_.get(), w->rect().center()); }

std::optional<QPoint> SettingsTwin::chip(SettingsRoot::Tab tab) const {
    const auto& tabs = SettingsRoot::tabs();
    const auto at = std::find(tabs.begin(), tabs.end(), tab);
    if (at == tabs.end() || !root_->shell() || !root_->shell()->chips()) return std::nullopt;
    // Chips are found by their tab's position in tabs(): the third tab is chip 2.
    const QAbstractButton* chip = root_->shell()->chips()->chip(int(at - tabs.begin()));
    if (!chip) return std::nullopt;
    return centreOf(chip);
}

std::optional<QPoint> SettingsTwin::centre(const std::string& name) const { return firstNamed(window_.get(), name); }

} // namespace fenro::roads

namespace fenro::roads {

// The name may belong to a button or to a widget around one. A match without a reachable button is
// passed over, and the search goes on to the next widget of that name.
std::optional<QPoint> SettingsTwin::press(const std::string& name) {
    for (QWidget* named : window_->findChildren<QWidget*>(QString::fromStdString(name))) {
        if (!reachable(named, window_.get())) continue;
        auto* button = qobject_cast<QAbstractButton*>(named);
        if (!button)
            for (QAbstractButton* inside : named->findChildren<QAbstractButton*>())
                if (reachable(inside, window_.get())) {
                    button = inside;
                    break;
                }
        if (!button) continue;
        // Read before the click, which may move or hide the button; the running program is to be
        // clicked where the button stood beforehand.
        const QPoint at = centreOf(button);
        button->click();
        settle(window_.get());
        return at;
    }
    return std::nullopt;
}

std::string SettingsTwin::settingsJson() const { return world_->world.model->settings().toJson().dump(); }

// Lists the named widgets that can be reached, one a line, and marks the buttons among them: a
// QPushButton named "apply" centred at 120,48 gives "apply (QPushButton) at 120,48 button".
std::string SettingsTwin::describe() const {
    std::string out;
    for (const QWidget* w : window_->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !reachable(w, window_.get())) continue;
        const QPoint c = centreOf(w);
        out += w->objectName().toStdString() + " (" + w->metaObject()->className() + ") at " + std::to_string(c.x()) + "," +
               std::to_string(c.y()) + (qobject_cast<const QAbstractButton*>(w) ? " button" : "") + "\n";
    }
    return out;
}

} // namespace fenro::roads
