// The dragging tab beside xfwm4 with and without the warning that the window manager tiles too,
// beside a window manager that has no edge tiling, and with the line naming
// a running application known to go wrong with snapping; the wide and the tall zone maps with no
// zone hovered and with one, the drop preview sample at a faint and a strong fill, and the splits
// along each edge; the tab in Plasma's Wayland session and on an X server without its input
// extension.

#include "AppStage.h"
#include "ModelWorld.h"
#include "fenro/app/glyphs/AlongGlyph.h"
#include "fenro/app/settings/dragging/DraggingTab.h"
#include "fenro/app/settings/dragging/PreviewSample.h"
#include "fenro/app/settings/dragging/ZoneEditor.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <string>

namespace fenro::shots {

namespace {

// A stage over a world of its own, showing `content` made from the world's controller.
wendrix::ShotBook::Make withWorld(std::function<void(World&)> arrange, std::function<QWidget*(World&)> content) {
    return [arrange = std::move(arrange), content = std::move(content)] {
        auto holder = std::make_unique<Holder>(std::make_unique<World>());
        World& w = holder->world();
        w.model->dialogs = Dialogs{};
        if (arrange) arrange(w);
        auto* stage = new wendrix::Backdrop;
        wendrix::ViewEnvironment::setAccent(stage, wendrix::Accent(w.context->accent()));
        wendrix::ViewEnvironment::setOffscreen(stage, true);
        auto* column = new QVBoxLayout(stage);
        column->setContentsMargins(18, 18, 18, 18);
        column->addWidget(content(w));
        column->addStretch(1);
        holder->hold(stage);
        return holder;
    };
}

// Beside xfwm4, its tiling on (`system`) or off, its settings tool installed.
void tiles(World& w, bool system) {
    w.edgeTiling.set({"xfwm4", "xfconf xfwm4 /general/tile_on_move", system, system, true});
    w.model->change([](FenroSettings& s) {
        s.drag.on = true;
        s.drag.keys = DragKeys::option();
    });
    w.model->refreshSystemTiling();
}

QWidget* tab(World& w) { return new DraggingTab(*w.model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)); }

// The tab told that the running "Clash" goes wrong with snapping.
QWidget* tabWithProblem(World& w) {
    w.desktop.addApp("org.example.clash", "Clash");
    return new DraggingTab(*w.model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt), {"org.example.clash"});
}

QWidget* draggingEditor(World& w, bool tall, std::optional<Zone> hovered) {
    w.model->change([](FenroSettings& s) {
        s.drag.setAction(Zone::bottom, ZoneAction::nothing(), false);
        s.drag.setAction(Zone::top, ZoneAction::divided(Along::thirdsTwoThirds), true);
    });
    auto* e = new ZoneEditor(*w.model, true);
    e->setTall(tall);
    e->setHovered(hovered);
    return e;
}

std::unique_ptr<QWidget> samples() {
    return rowStage({new PreviewSample(DragLook{0, true, true, true}), new PreviewSample(DragLook{30, false, false, true})}, 18);
}

std::unique_ptr<QWidget> alongs() {
    std::vector<QWidget*> glyphs;
    for (const Along along : allAlongs)
        for (const Zone zone : {Zone::left, Zone::right, Zone::top, Zone::bottom}) {
            auto* glyph = new AlongGlyph(along, zone, zone == Zone::top);
            glyph->setFixedSize(34, 23);
            glyphs.push_back(glyph);
        }
    return rowStage(glyphs, 6);
}

} // namespace

void addDraggingTabShots(wendrix::ShotBook& book) {
    book.addInBothLooks("dragging.tab", QSize(960, 1500), withWorld([](World& w) { tiles(w, false); }, tab));
    book.addInBothLooks("dragging.tab.conflict", QSize(960, 1500), withWorld([](World& w) { tiles(w, true); }, tab));
    book.add("dragging.tab.openbox", QSize(960, 1500), withWorld([](World& w) {
        w.edgeTiling.set({"Openbox", "", std::nullopt, std::nullopt, false});
        w.model->change([](FenroSettings& s) { s.drag.on = true; });
    }, tab));
    // Beside openbox flipping to the next desktop at an edge (its default).
    book.addInBothLooks("dragging.tab.flip", QSize(960, 1500), withWorld([](World& w) {
        w.edgeTiling.set({"Openbox", "", std::nullopt, std::nullopt, false});
        w.edgeTiling.setFlip({platform::ManagerFlip::Store::openboxRc, "Openbox", "screenEdgeWarpTime in ~/.config/openbox/rc.xml",
                              "~/.config/openbox/rc.xml", true});
        w.model->change([](FenroSettings& s) { s.drag.on = true; });
    }, tab));
    // Beside xfwm4 with both its tiling and its flip on.
    book.add("dragging.tab.flip.xfwm4", QSize(960, 1500), withWorld([](World& w) {
        tiles(w, true);
        w.edgeTiling.setFlip({platform::ManagerFlip::Store::xfconf, "xfwm4", "xfconf xfwm4 /general/wrap_windows", "", true});
    }, tab));
    book.add("dragging.tab.problem", QSize(960, 1500), withWorld([](World& w) { tiles(w, false); }, tabWithProblem));
    // In Plasma's Wayland session, KWin's own tiling off: the drag without its keys and the
    // top-edge guard. On an X server without its input extension: no part of the drag.
    book.addInBothLooks("dragging.tab.kwin", QSize(960, 1200), withWorld([](World& w) {
        w.edgeTiling.set({"KWin", "kwinrc [Windows] ElectricBorderTiling, ElectricBorderMaximize", false, false, false});
        w.model->change([](FenroSettings& s) { s.drag.on = true; });
        w.model->refreshSystemTiling();
        w.model->hooks.inputReach = InputReach::kwinScript();
    }, tab));
    book.add("dragging.tab.noInput", QSize(960, 600), withWorld([](World& w) {
        tiles(w, false);
        w.model->hooks.inputReach = InputReach::withoutInputExtension();
    }, tab));
    for (const bool tall : {false, true})
        for (const bool hovered : {false, true}) {
            const std::string name = std::string("dragging.zones.") + (tall ? "tall" : "wide") + (hovered ? ".hovered" : "");
            book.addInBothLooks(name, QSize(480, tall ? 480 : 420), withWorld({}, [tall, hovered](World& w) {
                return draggingEditor(w, tall, hovered ? std::optional<Zone>(Zone::top) : std::nullopt);
            }));
        }
    book.addInBothLooks("dragging.previewSample", QSize(680, 174), samples);
    book.add("dragging.alongGlyphs", QSize(900, 60), alongs);
}

} // namespace fenro::shots
