// Tool rows at three widths, the menu-bar icon card on and off, and row icon buttons.

#include "Stage.h"
#include "wendrix/views/settings/MenuBarIconCard.h"
#include "wendrix/views/filetools/OverflowToolRow.h"
#include "wendrix/views/controls/RowIconButton.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wendrix::shots {

namespace {

// The same three tools and one pinned tool are repeated at shrinking widths, to show how the row
// copes as room runs out. The widest, 560, just fits the 564 left between the margins of a
// 600-wide shot.
std::unique_ptr<QWidget> toolRows() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);
    const std::vector<OverflowToolRow::Tool> tools{{QStringLiteral("Rename"), "pencil", true, {}},
                                                   {QStringLiteral("Duplicate"), "doc.on.doc", true, {}},
                                                   {QStringLiteral("Remove"), "trash", false, {}}};
    const std::vector<OverflowToolRow::Tool> pinned{{QStringLiteral("Done"), "checkmark", true, {}}};
    for (const int width : {560, 330, 200}) {
        // The row is created without a parent; adding it to the column hands it to the view, which
        // then owns it.
        auto* row = new OverflowToolRow(tools, pinned);
        row->setFixedWidth(width);
        column->addWidget(row);
    }
    // The case without ordinary tools: only the pinned one remains, and the width is left to the
    // layout.
    column->addWidget(new OverflowToolRow({}, pinned));
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> iconCards() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);
    // The bindings are made over these variables, so they are static and outlive this function
    // along with the returned cards. Each call uses the same two, so a value changed through one
    // sheet would also show in the next.
    static bool on = true;
    static bool off = false;
    column->addWidget(new MenuBarIconCard(QStringLiteral("Fenro"), Binding<bool>::over(on), SystemCalls{}));
    column->addWidget(new MenuBarIconCard(QStringLiteral("Fenro"), Binding<bool>::over(off), SystemCalls{}));
    // This layout has no parent until addLayout() puts it into the column, and at that point its
    // buttons become children of the view.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new RowIconButton("arrow.uturn.backward", QStringLiteral("Back to default"), true, {}));
    buttons->addWidget(new RowIconButton("pencil", QStringLiteral("Change Work"), true, {}));
    buttons->addWidget(new RowIconButton("trash", QStringLiteral("Remove Work"), false, {}));
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    return view;
}

} // namespace

void addWindowPiecesShots(ShotBook& book) {
    book.addInBothLooks("tool-rows", QSize(600, 220), toolRows);
    book.addInBothLooks("menu-bar-icon-card", QSize(460, 300), iconCards);
}

} // namespace wendrix::shots
