// The find field empty, typed and focused, and the block shown when nothing matches.

#include "Stage.h"
#include "wendrix/views/controls/FindField.h"
#include "wendrix/views/lists/NothingMatches.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QVBoxLayout>

#include <memory>

namespace wendrix::shots {

namespace {

// Builds a column of find fields and the block for a search without results, and registers both
// sheets with the shot book. The fields take their text from constant bindings, and their order
// goes from empty to typed to focused.
std::unique_ptr<QWidget> findFields() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto add = [&](const char* text, bool focused) {
        auto* box = new FindField(QStringLiteral("Search shortcuts"), Binding<QString>::constant(QString::fromUtf8(text)), std::nullopt,
                                  focused ? std::optional(Binding<bool>::constant(true)) : std::nullopt, view.get());
        // The sheet is 270 wide with margins of 24 on both sides, which leaves 222, so 220 just
        // fits.
        box->setFixedWidth(220);
        column->addWidget(box);
    };
    add("", false);
    add("half", false);
    add("third", true);
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> nothing() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new NothingMatches([] {}, view.get()));
    column->addStretch(1);
    return view;
}

} // namespace

void addFindFieldShots(ShotBook& book) {
    book.addInBothLooks("find-field", QSize(270, 160), findFields);
    book.addInBothLooks("nothing-matches", QSize(400, 280), nothing);
}

} // namespace wendrix::shots
