#pragma once

#include "fenro/app/glyphs/AppIcon.h"
#include "fenro/app/settings/cards/CardBox.h"

#include <string>

namespace fenro {

class FenroModel;

// The general tab's card of fenro:// addresses from other programs: the switch that lets them
// send addresses at all and, while the list is not empty (whatever the switch says), the
// applications allowed so far as removable chips under the caption "Allowed". Built from the
// controller's settings as they are now; the tab builds it again after a change.
class AutomationCard : public CardBox {
public:
    explicit AutomationCard(FenroModel& model, QWidget* parent = nullptr);

    // The name an allowed application is shown by: its desktop entry's, else the id itself.
    static std::string displayName(const AppIcon::Find& find, const std::string& id);
};

} // namespace fenro
