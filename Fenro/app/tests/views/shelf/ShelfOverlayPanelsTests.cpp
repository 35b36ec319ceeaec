// The shelf's overlays as the program wires them, over the controller's own shelf on a fake port:
// the strips' clicks and drags reach the running shelf, and ending the shelf takes every strip
// and look away.

#include "fenro/app/shelf/ShelfOverlayPanels.h"

#include "ModelFixture.h"
#include "RecordingPreview.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/app/shelf/ShelfIndicatorView.h"
#include "fenro/app/shelf/ShelfTabsView.h"
#include "FakeShelfPort.h"
#include "platform/sim/SimDisplayLink.h"
#include "platform/sim/SimOverlayStacking.h"
#include "wendrix/views/ViewHarness.h"

#include <QAbstractButton>
#include <QTest>

namespace fenro::test {
namespace {

// Runs the whole model against a fake port, with the overlay panels hooked in as the model's own.
// Time moves only by the queue, which the display link, the watchdog and the panels share.
class ShelfOverlaysInTheProgram : public ModelFixture {
protected:
    ShelfOverlaysInTheProgram() {
        wendrix::ViewHarness::shared().reset();
        arrangeServices = [this](FenroModel::Services& services) { services.displayLink = &link; };
    }
    ~ShelfOverlaysInTheProgram() override {
        // The panels are a member of this class and go before the model, which belongs to the base
        // fixture; without this the model would be left pointing at destroyed panels.
        if (model) model->hooks.shelfOverlays = nullptr;
        wendrix::ViewHarness::shared().reset();
    }
    // Hooks and panels are in place before start(), and the windows are on the port before the
    // settings name a display, so the shelf finds all of them when it begins.
    FenroModel& makeShelf(int windows) {
        auto& m = make();
        // The shelf and the test hold the same port, so calls made by the shelf can be read back
        // here.
        m.hooks.makeShelfPort = [this] { return port; };
        m.hooks.makeShelfWatchdog = [this] {
            // With a check every million seconds, the watchdog cannot step in during the few
            // seconds the tests advance.
            return std::make_unique<ShelfWatchdog>(
                queue, ShelfWatchdog::Options{.checkEvery = 1e6, .stuckAfter = 1e9, .marker = {}, .end = [] {}});
        };
        m.hooks.shelfOverlays = &panels;
        panels.setModel(&m);
        m.start();
        for (int i = 0; i < windows; ++i) {
            ShelfWindow w;
            w.frame = {40.0 + 20 * i, 100, 500, 400};
            w.app = "org.example.app" + std::to_string(i);
            w.name = "App " + std::to_string(i);
            port->add(w, 500 + i, 7000 + i);
        }
        m.change([](FenroSettings& s) {
            // Naming a display is what runs a shelf on it; emptying this list ends the shelf
            // again.
            s.shelf.displays.push_back("main");
            s.shelf.indicator = ShelfSettings::Indicator::always;
            s.shelf.border = true;
        });
        // The fake port holds the shelf's writes until told to land them; the three seconds after
        // that let the layout settle.
        port->landWrites();
        queue.advance(3);
        return m;
    }
    const Shelf& shown(FenroModel& m) { return m.shelf()->state().sets.at("main").current(); }
    // Looked up afresh on each call, and null while the display has no indicator, so a test should
    // check it before use.
    ShelfIndicatorView* indicator() {
        const auto found = panels.look().indicators().find("main");
        return found == panels.look().indicators().end() ? nullptr : found->second.view;
    }

    platform::SimDisplayLink link{queue};
    std::shared_ptr<FakeShelfPort> port = std::make_shared<FakeShelfPort>();
    platform::SimOverlayStacking stacking;
    testing::RecordingPreview mark;
    // Declared last because it is built from the members above it, and so it is also destroyed
    // before them.
    ShelfOverlayPanels panels{mark, {desktop, queue, &stacking}};
};

TEST_F(ShelfOverlaysInTheProgram, AClickOnAnIconFocusesItsColumnAndADragMovesIt) {
    auto& m = makeShelf(3);
    ASSERT_NE(indicator(), nullptr);
    ASSERT_TRUE(panels.look().border() && panels.look().border()->isVisible());
    // A column is known here by its first key, which shows the order of columns in a single list.
    const auto firstKeys = [&] {
        std::vector<int> out;
        for (const auto& column : shown(m).columns) out.push_back(column.keys.front());
        return out;
    };
    const auto before = firstKeys();

    // Forgets the calls made while the shelf was set up, so the last one found below comes from
    // the click.
    port->clearCalls();
    QTest::mouseClick(indicator()->cells()[2], Qt::LeftButton);
    EXPECT_EQ(shown(m).focus, 2);
    ASSERT_FALSE(port->calls().empty());
    EXPECT_EQ(port->calls().back().kind, FakeShelfPort::Call::Kind::raise);
    EXPECT_EQ(port->calls().back().key, before[2]);

    QWidget* cell = indicator()->cells()[0];
    // The path of the drag is kept in global coordinates and turned into the cell's own at each
    // step, so both positions stay in agreement even if the cell moves under the pointer.
    const QPointF start = cell->mapToGlobal(QPointF(14, 15));
    // As Qt reports a drag: a move names no button of its own but lists the left one as held, and
    // the release lists none. Travelling 42 to the right carries the first icon past the other
    // two.
    for (const auto& [type, at, button, buttons] :
         {std::tuple{QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseMove, start + QPointF(20, 0), Qt::NoButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseMove, start + QPointF(42, 0), Qt::NoButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseButtonRelease, start + QPointF(42, 0), Qt::LeftButton, Qt::MouseButtons()}}) {
        QMouseEvent event(type, cell->mapFromGlobal(at), at, button, buttons, {});
        QApplication::sendEvent(cell, &event);
    }
    EXPECT_EQ(firstKeys(), (std::vector<int>{before[1], before[2], before[0]})) << "the first column moved to the end";
}

TEST_F(ShelfOverlaysInTheProgram, ATabClickFocusesItsWindowAndEndingTheShelfTakesEverythingAway) {
    auto& m = makeShelf(3);
    // Taken before any joining, while the keys still stand in column order.
    const auto keys = shown(m).keys();
    // Each window in turn joins the column on its left: the second joins the first, then the third
    // joins both, leaving one column of three.
    for (int key : {keys[1], keys[2]}) {
        m.shelf()->send(ShelfEvent::Focused{key});
        m.shelf()->send(ShelfEvent::Command{ShelfCommand::joinLeft, "main", key});
    }
    // Turns the joined column into a stack, and only a stacked column has a tab strip.
    m.shelf()->send(ShelfEvent::Command{ShelfCommand::stackOrSplit, "main", keys[0]});
    port->landWrites();
    queue.advance(3);
    ASSERT_EQ(panels.tabs().panels().size(), 1u);
    const auto& strip = panels.tabs().panels().begin()->second;
    ASSERT_TRUE(strip.panel->isVisible());
    const auto tabs = strip.view->tabs();
    ASSERT_EQ(tabs.size(), 3u);
    // Read before the click, which may change the strip's items.
    const int chosen = strip.state->items()[0].key;
    port->clearCalls();
    QTest::mouseClick(tabs[0], Qt::LeftButton);
    EXPECT_EQ(shown(m).columns[0].frontKey(), chosen);
    ASSERT_FALSE(port->calls().empty());
    EXPECT_EQ(port->calls().back().kind, FakeShelfPort::Call::Kind::raise);
    EXPECT_EQ(port->calls().back().key, chosen);

    m.change([](FenroSettings& s) { s.shelf.displays.clear(); });
    ASSERT_FALSE(m.shelf());
    EXPECT_TRUE(panels.tabs().panels().empty());
    EXPECT_TRUE(panels.look().indicators().empty());
    // The border's panel is kept and only hidden, unlike the strips and indicators, which are
    // removed.
    EXPECT_FALSE(panels.look().border()->isVisible());
    queue.advance(0);
}

} // namespace
} // namespace fenro::test
