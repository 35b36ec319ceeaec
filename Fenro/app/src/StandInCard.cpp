/*
 * A settings card that adds only an object name, "standIn." plus the given name.
 */
#include "fenro/app/StandInCard.h"

namespace fenro {

StandInCard::StandInCard(const QString& title, const QString& name, QWidget* parent) : SettingsCard(title, nullptr, parent) {
    setObjectName(QStringLiteral("standIn.") + name);
}

} // namespace fenro
