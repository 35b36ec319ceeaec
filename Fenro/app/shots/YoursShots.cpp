// Layouts of your own: the card with none and with three (one clashing with a command), the
// layout editor on a grid and on a percent frame that goes past the screen, and the cell picker
// with a first corner waiting.

#include "AppStage.h"
#include "ModelWorld.h"
#include "fenro/app/settings/layouts/CellPicker.h"
#include "fenro/app/settings/layouts/LayoutEditor.h"
#include "fenro/app/settings/layouts/YourLayoutsCard.h"
#include "wendrix/views/gallery/ShotBook.h"

namespace fenro::shots {

namespace {

std::unique_ptr<QWidget> yoursCard(bool withLayouts) {
    auto holder = std::make_unique<Holder>(std::make_unique<World>());
    FenroModel& model = *holder->world().model;
    if (withLayouts) {
        // Read from the model's own settings instead of being written out, so Reading still
        // clashes with Left Half if that command's default keys change. It needs the command to
        // have a shortcut.
        const wendrix::Shortcut leftHalf = *model.settings().shortcut(Command::leftHalf);
        const wendrix::Shortcut own{12, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::command};
        // The two shortcuts are captured by reference, which relies on the change being carried
        // out before this block ends.
        model.change([&](FenroSettings& s) {
            // A block 2 columns wide from column 0 of a 3 by 1 grid: the left two thirds.
            s.addCustomLayout({"0000000a", "Wide left", LayoutShape::grid(Cell{3, 1, 0, 0, 2, 1}), own});
            s.addCustomLayout({"0000000b", "Reading", LayoutShape::frame(LayoutUnit::percent, 20, 0, 60, 100), leftHalf});
            s.addCustomLayout({"0000000c", "Small corner", LayoutShape::frame(LayoutUnit::points, 0, 0, 640, 400), std::nullopt});
        });
    }
    QVBoxLayout* column = nullptr;
    auto stage = appStage(&column);
    column->addWidget(new YourLayoutsCard(model, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    column->addStretch(1);
    holder->hold(stage.release());
    return holder;
}

std::unique_ptr<QWidget> yoursEditor(bool percentTooBig) {
    auto holder = std::make_unique<Holder>(std::make_unique<World>());
    LayoutDraft draft = LayoutDraft::fresh("0000000d", "Layout 1");
    // The grid shot uses the fresh draft untouched. The percent shot turns it into an existing
    // layout with a name of its own and switches its kind.
    if (percentTooBig) {
        draft.isNew = false;
        draft.name = "Reading";
        draft.kind = LayoutDraft::Kind::percent;
        // The frame starts at 60 percent and is 50 wide, so it ends at 110, past the screen's
        // right edge at 100. Vertically it fits exactly, from 0 to 100.
        draft.percent = {60, 0, 50, 100};
    }
    auto* view = new LayoutEditor(*holder->world().model, draft, {});
    wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(wendrix::AccentPair::fenro()));
    wendrix::ViewEnvironment::setOffscreen(view, true);
    holder->hold(view, true);
    return holder;
}

std::unique_ptr<QWidget> picker() {
    // Both halves of the binding hold a share of this cell, so it outlives the function and lasts
    // as long as the view keeps the binding.
    auto cell = std::make_shared<Cell>(Cell{4, 3, 1, 0, 2, 2});
    auto* view = new CellPicker(wendrix::Binding<Cell>{[cell] { return *cell; }, [cell](const Cell& c) { *cell = c; }});
    // The 3 is the row count of the cell above; change the two together.
    view->setFixedSize(380, CellPicker::heightFor(3));
    // One click sets only the first corner, and the picker then waits for the second. Counted from
    // zero, {3, 2} is the last column and last row of the 4 by 3 grid.
    view->clickCell({3, 2});
    return rowStage({view}, 0);
}

} // namespace

void addYoursShots(wendrix::ShotBook& book) {
    book.addInBothLooks("yours.card.empty", QSize(560, 200), [] { return yoursCard(false); });
    book.addInBothLooks("yours.card.layouts", QSize(560, 330), [] { return yoursCard(true); });
    book.addInBothLooks("yours.editor.grid", QSize(460, 550), [] { return yoursEditor(false); });
    book.addInBothLooks("yours.editor.percent-too-big", QSize(460, 410), [] { return yoursEditor(true); });
    book.addInBothLooks("yours.cell-picker.first-corner", QSize(420, 210), picker);
}

} // namespace fenro::shots
