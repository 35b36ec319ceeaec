// The menu-bar panel's pieces at the panel's 288-point width: a tile row with one tile hovered
// and one just clicked, the grid picker on each family with a cell hovered, the hover line in each
// of its states and the access banner.

#include "AppStage.h"
#include "fenro/commands/Command.h"
#include "fenro/words/Words.h"
#include "fenro/app/panel/AccessBanner.h"
#include "fenro/app/panel/GridPicker.h"
#include "fenro/app/panel/HoverLine.h"
#include "fenro/app/panel/TileRow.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "platform/qt/QtText.h"

#include <string>

namespace fenro::shots {

using platform::qt::qstr;

namespace {

// Every picture in this file is 324 wide, the panel's 288 plus 36 more, so a piece placed in the
// stage has room beside it; only the heights are chosen piece by piece.
constexpr int panelWidth = 288 + 36;

std::unique_ptr<QWidget> pieceTiles() {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    // Both rows get this one value. Right half is listed in the halves row alone, so the thirds
    // row has no tile that matches it and shows only its clicked tile.
    auto hovered = kept<std::optional<Command>>(Command::rightHalf);
    auto* halves = new TileRow(qstr(Words::group(Command::Group::halves)),
                               {{Command::leftHalf, Command::rightHalf, Command::topHalf, Command::bottomHalf, Command::full,
                                 Command::center}},
                               hovered, [](Command) {});
    column->addWidget(halves);
    // Each inner list is a group of its own: here three single thirds and then the two two-thirds,
    // where the halves above pass all six commands as one group.
    auto* thirds = new TileRow(qstr(Words::group(Command::Group::thirds)),
                               {{Command::leftThird, Command::centerThird, Command::rightThird},
                                {Command::leftTwoThirds, Command::rightTwoThirds}},
                               hovered, [](Command) {});
    column->addWidget(thirds);
    // The tile just clicked, before the fade back.
    thirds->tiles().front()->flash();
    // The stretch takes the spare height of the 190-point picture, so the rows stay together at
    // the top instead of being spread apart.
    column->addStretch(1);
    return view;
}

// Returns a maker, not a widget, so nothing is built until the book calls it. Both arguments are
// captured by value because the loop that passes them has ended by then.
auto grid(int family, std::optional<Command> hover) {
    return [family, hover] {
        QVBoxLayout* column = nullptr;
        auto view = appStage(&column);
        auto* picker = new GridPicker(kept<std::optional<Command>>(hover), [](Command) {});
        // The family is an index into Command::gridFamilies(), the same list the loop below counts
        // through, and is chosen after the picker is made since its constructor does not take one.
        picker->choose(family);
        column->addWidget(picker);
        column->addStretch(1);
        return view;
    };
}

// The labels are a function-local static, made on first use and kept until the program ends, so a
// hover line still has them after the maker that built it has returned.
platform::KeyLabels& keys() {
    static platform::SimKeyLabels labels;
    return labels;
}

// The state is copied into the maker, so the temporary states and shortcuts written in the calls
// below may go before the picture is made.
auto line(HoverLine::State state) {
    return [state] {
        QVBoxLayout* column = nullptr;
        auto view = appStage(&column);
        column->addWidget(new HoverLine(state, keys()));
        column->addStretch(1);
        return view;
    };
}

// The button's action is empty: the picture needs the banner's look, and pressing it here would do
// nothing.
std::unique_ptr<QWidget> banner() {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    column->addWidget(new AccessBanner("Fenro", [] {}));
    column->addStretch(1);
    return view;
}

} // namespace

void addPanelPiecesShots(wendrix::ShotBook& book) {
    book.addInBothLooks("tile-row", QSize(panelWidth, 190), pieceTiles);
    const auto families = Command::gridFamilies();
    // The families are numbered, not named, so the first gives "grid-picker.0". Reordering the
    // families in Command changes which picture carries which name.
    for (int i = 0; i < int(families.size()); ++i) {
        const auto& members = families[std::size_t(i)].members;
        // The second member is the hovered cell. A family with one member, or none, gets no hover,
        // which also keeps index 1 from being read past the end.
        book.addInBothLooks("grid-picker." + std::to_string(i), QSize(panelWidth, 270),
                            grid(i, members.size() > 1 ? std::optional<Command>(members[1]) : std::nullopt));
    }
    const wendrix::Shortcut keysLeft{0x7B, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};
    const wendrix::Shortcut keysU{0x20, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};
    book.addInBothLooks("hover-line.hint", QSize(panelWidth, 60),
                        line({std::nullopt, std::nullopt, std::nullopt, qstr(Words::panelHint())}));
    book.addInBothLooks("hover-line.empty", QSize(panelWidth, 60), line({}));
    book.addInBothLooks("hover-line.command", QSize(panelWidth, 60), line({Command::leftHalf, std::nullopt, keysLeft, std::nullopt}));
    book.addInBothLooks("hover-line.no-shortcut", QSize(panelWidth, 60),
                        line({Command::centerThird, std::nullopt, std::nullopt, std::nullopt}));
    // The command stays empty and the custom layout takes its place. Its shortcut is written
    // twice, in the layout and in the state's own field, and the two should stay equal.
    book.addInBothLooks("hover-line.yours", QSize(panelWidth, 60),
                        line({std::nullopt, CustomLayout{"0a1b2c3d", "Notes column", LayoutShape::grid(Cell{3, 1, 2, 0, 1, 1}), keysU},
                              keysU, std::nullopt}));
    book.addInBothLooks("access-banner", QSize(panelWidth, 150), banner);
}

} // namespace fenro::shots
