/*
 * Holds the content of an empty state and mirrors its title and line into the accessible name and
 * description.
 */
#include "wendrix/views/StandInEmptyState.h"

namespace wendrix {

StandInEmptyState::StandInEmptyState(std::string symbol, const QString& title, const QString& line, std::optional<Action> action,
                                     bool prominent, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), title_(title), action_(std::move(action)), prominent_(prominent) {
    setAccessibleName(title);
    // The setter keeps the stored line and the accessible description equal.
    setLine(line);
}

void StandInEmptyState::setLine(const QString& line) {
    line_ = line;
    setAccessibleDescription(line);
}

} // namespace wendrix
