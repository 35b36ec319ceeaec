#pragma once

#include "fenro/app/SettingsCard.h"

#include <QString>

namespace fenro {

// The place of a card another part of the settings provides and that is not there yet: a settings
// card with its title and nothing in it. Named "standIn.<name>" so tests and the gallery can tell
// it from the real card.
class StandInCard : public SettingsCard {
public:
    StandInCard(const QString& title, const QString& name, QWidget* parent = nullptr);
};

} // namespace fenro
