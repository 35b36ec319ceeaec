// The tray icon's panel over a controller on the simulated desktop: the main page, the "More
// layouts" page at its top and scrolled, each status line (no front application, no access,
// other window managers, paused, ignored entirely and for keys only), a hovered tile, the throw
// hint, the layouts of yours with one hovered, and the workspaces on the second page.

#include "ModelScene.h"
#include "PaintDesk.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/panel/Panel.h"
#include "fenro/app/panel/Tile.h"
#include "fenro/app/panel/TileRow.h"
#include "fenro/app/panel/YourTile.h"
#include "fenro/app/panel/YoursTiles.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimHotKeyService.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimMainQueue.h"
#include "wendrix/system/HotKeys.h"
#include "wendrix/views/panels/MenuBarCard.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fenro::shots {

using platform::qt::stdstr;

namespace {

// A controller over a simulated desktop with one screen and an editor in front.
struct PanelWorld {
    // Members are built in the order they are declared below, not the order written here, so the
    // clock and the service exist before the queue, the desktop and the hot keys that take them.
    PanelWorld() : queue(clock), desktop(&clock), hotKeys(&service) {
        // The one screen is 900 high; its second rectangle starts at 25 and is 875 high, so both
        // end at the same bottom edge.
        desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"}});
        context = sceneContext(stdstr(folder.path()), defaults, {{"CFBundleDisplayName", "Fenro"}});
        model = sceneModel(context, FenroModel::Services{WindowLayer{desktop, desktop, desktop, desktop, clock}, desktop,
                                                         desktop, queue, hotKeys});
        // The model is already running when a shot's arrange step gets the world, so those steps
        // change a live model and some must ask it to look again.
        model->start();
    }
    // An application in front, noted as the panel's target.
    void front(const std::string& id, const std::string& name) {
        // The pid ties the steps together: the application and its window are added first, then
        // launched and activated, and only then is its record looked up and handed to the model as
        // the front application.
        const auto pid = desktop.addApp(id, name);
        desktop.addWindow(pid, {100, 100, 600, 400});
        desktop.launch(pid);
        desktop.activate(pid);
        model->noteFrontApp(desktop.runningApplication(pid));
    }

    // The order matters on the way out too. Members are destroyed from last to first, so the model
    // goes before the context, the hot keys, the desktop and the queue it was given, and the
    // folder goes last.
    QTemporaryDir folder;
    platform::SimClock clock;
    platform::SimMainQueue queue;
    platform::SimDesktop desktop;
    platform::SimHotKeyService service;
    platform::SimKeyLabels keys;
    wendrix::HotKeys hotKeys;
    std::shared_ptr<platform::SimDefaults> defaults = std::make_shared<platform::SimDefaults>();
    std::shared_ptr<wendrix::AppContext> context;
    std::unique_ptr<FenroModel> model;
};

// The panel in its rounded window, hanging 20 points in from the corner of a desktop, with the
// world it shows; the world goes after the panel.
class PanelHolder : public QWidget {
public:
    // The margin counts twice in the picture's width, as the shots below add two insets to the
    // panel's own width.
    static constexpr int inset = 20;

    // The world is moved into its member before the body runs, so the panel can be built on that
    // world's model and key labels. Use world_ in the body, since the parameter is empty by then.
    explicit PanelHolder(std::unique_ptr<PanelWorld> world) : world_(std::move(world)) {
        panel_ = new Panel(*world_->model, {}, world_->keys);
        card_ = new wendrix::MenuBarCard(panel_);
        card_->setParent(this);
        // The accent is read from the world's context and set on the holder, above the card and
        // the panel.
        wendrix::ViewEnvironment::setAccent(this, wendrix::Accent(world_->context->accent()));
        wendrix::ViewEnvironment::setOffscreen(this, true);
    }
    // Without this the card would be deleted by QWidget's own destructor, which runs after world_
    // is gone, and the panel would be left with a reference to a destroyed model.
    ~PanelHolder() override { delete card_; }
    PanelWorld& world() { return *world_; }
    Panel& panel() { return *panel_; }
    // The card takes its size from the panel's hint and not from the holder, so a page that asks
    // for less height leaves more of the desktop in view.
    void fit() { card_->setGeometry(QRect(QPoint(inset, inset), panel_->sizeHint())); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The window starts 80 from the left and 90 above the bottom. It is as wide as the holder
        // and 200 high, so it runs off the right and bottom edges; in a 720-high picture its title
        // bar covers 630 to 652.
        paintDesk(p, rect(), QRect(inset + 60, height() - 90, width(), 200));
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        fit();
    }

private:
    std::unique_ptr<PanelWorld> world_;
    Panel* panel_ = nullptr;
    wendrix::MenuBarCard* card_ = nullptr;
};

using Arrange = std::function<void(PanelWorld&)>;
using After = std::function<void(Panel&)>;

// Each call of the maker builds a new world, so no change made for one picture reaches another.
// The order is fixed: arrange the world, build the panel on it, refresh, then let the after step
// act on the panel.
wendrix::ShotBook::Make panelIn(Arrange arrange, After after = {}) {
    return [arrange = std::move(arrange), after = std::move(after)]() -> std::unique_ptr<QWidget> {
        auto world = std::make_unique<PanelWorld>();
        // An empty std::function throws when called, and the shot without a target passes none, so
        // both steps are checked first.
        if (arrange) arrange(*world);
        auto holder = std::make_unique<PanelHolder>(std::move(world));
        holder->panel().refresh();
        if (after) after(holder->panel());
        // The after step may have switched the page and with it the size hint, and no resize event
        // follows from that by itself, so the card is fitted again.
        holder->fit();
        return holder;
    };
}

void editor(PanelWorld& w) { w.front("org.example.editor", "Editor"); }

// The ignored id has to be the very id that the editor was put in front with, or the panel's
// target would not be the ignored application.
void ignoreEditor(PanelWorld& w, IgnoreScope scope) {
    editor(w);
    w.model->change([scope](FenroSettings& s) { s.ignoreApp(IgnoredApp{"org.example.editor", "Editor", scope}); });
}

// The index sets id, name and position together: index 3 gives the id "00000003", the name "Layout
// 4" and a first frame value of 30 percent. The ids stay unique and eight characters long for up
// to ten layouts.
std::vector<CustomLayout> yours(int count) {
    std::vector<CustomLayout> out;
    for (int i = 0; i < count; ++i) {
        CustomLayout l;
        l.id = "0000000" + std::to_string(i);
        l.name = "Layout " + std::to_string(i + 1);
        l.shape = LayoutShape::frame(LayoutUnit::percent, 10.0 * i, 0, 40, 60);
        out.push_back(l);
    }
    return out;
}

} // namespace

void addPanelShots(wendrix::ShotBook& book) {
    const QSize nominal(Panel::panelWidth + 2 * PanelHolder::inset, 720);
    book.addInBothLooks("panel.main", nominal, panelIn(editor));
    book.addInBothLooks("panel.more", nominal, panelIn(editor, [](Panel& p) { p.actions().setMore(true); }));
    book.addInBothLooks("panel.more.scrolled", nominal, panelIn(editor, [](Panel& p) {
        p.actions().setMore(true);
        // The scroll area is checked because it is returned as a pointer that may be null. A
        // scroll bar keeps its value within its range, so a page shorter than 420 simply ends at
        // its bottom.
        if (QScrollArea* s = p.moreScroll()) s->verticalScrollBar()->setValue(420);
    }));
    // With no arrange step no application is ever put in front, so the model has no target.
    book.addInBothLooks("panel.noTarget", nominal, panelIn({}));
    book.addInBothLooks("panel.noAccess", nominal, panelIn([](PanelWorld& w) {
        editor(w);
        w.desktop.setWindowManagerPresent(false);
        // The model started while a window manager was present, so it is told to look again after
        // the desktop's flag changes.
        w.model->managerPresence().refresh();
    }));
    book.addInBothLooks("panel.conflict", nominal, panelIn([](PanelWorld& w) {
        // Both are launched before the editor comes to the front, so the editor stays the panel's
        // target; the check is then asked for once, when both are running.
        for (auto [id, name] : {std::pair{"quicktile", "QuickTile"}, std::pair{"cortile", "Cortile"}}) {
            const auto pid = w.desktop.addApp(id, name);
            w.desktop.launch(pid);
        }
        editor(w);
        w.model->checkOtherManagers();
    }));
    // Beside icewm with its default preferences: it holds the Super key of every layout shortcut.
    book.addInBothLooks("panel.keysHeld", nominal, panelIn([](PanelWorld& w) {
        // The refused keys are picked from the model's own bindings, so the picture follows a
        // change of the shortcuts without a second list here. Shortcuts without that modifier are
        // left out of the set.
        for (const auto& [name, keys] : w.model->settings().bindings(false))
            if (keys.modifiers.contains(wendrix::Shortcut::Modifiers::command)) w.service.refused.insert(keys);
        w.desktop.setWindowManagerName("IceWM 3.3.1 (Linux/x86_64)");
        editor(w);
    }));
    book.addInBothLooks("panel.paused", nominal, panelIn([](PanelWorld& w) {
        editor(w);
        w.model->setPaused(true);
    }));
    book.addInBothLooks("panel.ignored", nominal, panelIn([](PanelWorld& w) { ignoreEditor(w, IgnoreScope::everything); }));
    book.addInBothLooks("panel.ignoredKeys", nominal, panelIn([](PanelWorld& w) { ignoreEditor(w, IgnoreScope::keys); }));
    // Hover is set on the tile directly, as no pointer moves over an offscreen picture.
    book.addInBothLooks("panel.hovered", nominal, panelIn(editor, [](Panel& p) { p.tileRows().front()->tiles().front()->setHover(true); }));
    book.addInBothLooks("panel.throwHint", nominal, panelIn([](PanelWorld& w) {
        editor(w);
        w.model->change([](FenroSettings& s) { s.pointer.throwOn = true; });
    }));
    book.addInBothLooks("panel.yours", nominal, panelIn([](PanelWorld& w) {
        editor(w);
        w.model->change([](FenroSettings& s) { s.customLayouts = yours(8); });
    }));
    // The second tile of the first group is hovered, which needs at least two layouts; eight are
    // made here.
    book.addInBothLooks("panel.yours.hovered", nominal, panelIn([](PanelWorld& w) {
        editor(w);
        w.model->change([](FenroSettings& s) { s.customLayouts = yours(8); });
    }, [](Panel& p) { p.yoursTiles().front()->tiles()[1]->setHover(true); }));
    book.addInBothLooks("panel.more.workspaces", nominal, panelIn([](PanelWorld& w) {
        editor(w);
        w.model->change([](FenroSettings& s) {
            // The entry names the same id as the simulated editor, so this workspace refers to an
            // application that is running. The second workspace has neither shortcut nor entries,
            // to show the empty case beside the filled one.
            const Workspace::Entry entry{"org.example.editor", "Editor", LayoutRef::command(Command::leftHalf), std::nullopt};
            s.workspaces = {Workspace::make("0000000a", "Writing", wendrix::Shortcut{18, wendrix::Shortcut::Modifiers::control |
                                                                                        wendrix::Shortcut::Modifiers::option},
                                            {entry}),
                            Workspace::make("0000000b", "Not filled yet", std::nullopt, {})};
        });
    }, [](Panel& p) { p.actions().setMore(true); }));
}

} // namespace fenro::shots
