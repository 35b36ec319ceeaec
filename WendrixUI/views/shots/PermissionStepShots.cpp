// The permission step off and on, with a three- and a one-element path, and the screen
// recording note.

#include "Stage.h"
#include "wendrix/views/settings/PermissionStep.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QVBoxLayout>

#include <memory>

namespace wendrix::shots {

namespace {

// Builds the permission step for four pictures from one function, which varies the permission,
// whether it is granted and whether a reopen action is passed. The step goes on a stage in a
// padded column, with handlers that do nothing.
std::unique_ptr<QWidget> step(const Permission& permission, bool granted, bool reopen) {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(28, 24, 28, 24);
    Product product;
    product.name = "Fenro";
    // The optional stays empty when there is no reopen action; a function that does nothing still
    // counts as an action.
    std::optional<std::function<void()>> reopenAction;
    if (reopen) reopenAction = [] {};
    column->addWidget(new PermissionStep(permission, product, QStringLiteral("Let Fenro move your windows"),
                                         QStringLiteral("Fenro places windows for you. It needs the Accessibility permission to "
                                                        "move and resize other applications' windows."),
                                         "rectangle.split.2x1.fill", granted, reopenAction, true, [] {}, view.get()));
    // Takes the height left over, so the step keeps to the top.
    column->addStretch(1);
    return view;
}

} // namespace

void addPermissionStepShots(ShotBook& book) {
    const QSize size(640, 520);
    book.addInBothLooks("permission-step-off", size, [] { return step(Permission::accessibilityFor(15), false, true); });
    book.addInBothLooks("permission-step-on", size, [] { return step(Permission::accessibilityFor(15), true, true); });
    // Built by hand to give a path of one element, with neither a grant nor a reopen action.
    book.addInBothLooks("permission-step-one-element", size, [] { return step(Permission{"photos", {"Photos"}}, false, false); });
    book.addInBothLooks("permission-step-screen-recording", size, [] { return step(Permission::screenRecording(), false, false); });
}

} // namespace wendrix::shots
