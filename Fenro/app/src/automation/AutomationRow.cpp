/*
 * Carries a row over D-Bus as one structure of id, title and subtitle, and registers the row and
 * its list with Qt.
 */
#include "fenro/app/automation/AutomationRow.h"

#include <QDBusMetaType>

namespace fenro {

void AutomationRow::registerTypes() {
    qDBusRegisterMetaType<AutomationRow>();
    qDBusRegisterMetaType<AutomationRows>();
}

QDBusArgument& operator<<(QDBusArgument& argument, const AutomationRow& row) {
    argument.beginStructure();
    argument << row.id << row.title << row.subtitle;
    argument.endStructure();
    return argument;
}

// Must read in the writer's order; three strings swapped would raise no type error.
const QDBusArgument& operator>>(const QDBusArgument& argument, AutomationRow& row) {
    argument.beginStructure();
    argument >> row.id >> row.title >> row.subtitle;
    argument.endStructure();
    return argument;
}

} // namespace fenro
