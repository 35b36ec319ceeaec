// The glass progress bar at nothing, half and all done, and the empty-state block with and
// without its button.

#include "Stage.h"
#include "wendrix/views/lists/EmptyState.h"
#include "wendrix/views/notices/GlassProgress.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QVBoxLayout>

#include <memory>

namespace wendrix::shots {

namespace {

// Pictures progress bars at three values and an empty-state block with and without an action. Each
// builder sets up its own stage and column, and a stretch at the end holds the content at the top.
std::unique_ptr<QWidget> progressBars() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    // Of the picture's 110 points, margins take 48 and the two gaps 36, which leaves 26 for the
    // three bars.
    for (double value : {0.0, 0.5, 1.0}) column->addWidget(new GlassProgress(value, QStringLiteral("Copying"), 6, view.get()));
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> emptyState(bool withAction) {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(0, 0, 0, 0);
    // Left empty, it gives the block without a button; the handler does nothing because the
    // picture needs just the title.
    std::optional<EmptyState::Action> action;
    if (withAction) action = EmptyState::Action{QStringLiteral("New layout"), [] {}};
    column->addWidget(new EmptyState("rectangle.split.3x1", QStringLiteral("No layouts yet"),
                                     QStringLiteral("Layouts you save appear here, each with its own shortcut and a picture of "
                                                    "where its windows go."),
                                     action, true, view.get()));
    column->addStretch(1);
    return view;
}

} // namespace

void addProgressShots(ShotBook& book) {
    book.addInBothLooks("glass-progress", QSize(320, 110), progressBars);
    book.addInBothLooks("empty-state.plain", QSize(480, 260), [] { return emptyState(false); });
    // This picture is 50 points taller than the plain one, to make room for the button.
    book.addInBothLooks("empty-state.action", QSize(480, 310), [] { return emptyState(true); });
}

} // namespace wendrix::shots
