#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>

namespace fenro {

// One entity of an automation query on the bus, as the structure (sss): id, title and subtitle
// (empty when there is none).
struct AutomationRow {
    QString id;
    QString title;
    QString subtitle;

    friend bool operator==(const AutomationRow&, const AutomationRow&) = default;

    // Makes the structure and its list known to the bus machinery; once per process.
    static void registerTypes();
};

using AutomationRows = QList<AutomationRow>;

QDBusArgument& operator<<(QDBusArgument& argument, const AutomationRow& row);
const QDBusArgument& operator>>(const QDBusArgument& argument, AutomationRow& row);

} // namespace fenro

Q_DECLARE_METATYPE(fenro::AutomationRow)
