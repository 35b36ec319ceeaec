/*
 * Keeps the set of covered windows and tells of a change only after the set is updated, so a
 * listener that asks canBeSeen gets the new answer.
 */
#include "wendrix/views/FakeWindowVisibility.h"

#include <QWidget>

namespace wendrix {

bool FakeWindowVisibility::canBeSeen(const QWidget* window) const {
    return window && window->isVisible() && !window->isMinimized() && !covered_.contains(window);
}

void FakeWindowVisibility::setCovered(QWidget* window, bool covered) {
    if (covered) covered_.insert(window);
    else covered_.remove(window);
    tell(window);
}

} // namespace wendrix
