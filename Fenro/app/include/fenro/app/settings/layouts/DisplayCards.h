#pragma once

#include "fenro/layouts/Options.h"
#include "fenro/app/settings/layouts/DisplayMap.h"
#include "wendrix/system/Binding.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

namespace fenro {

class FenroModel;
class SettingsPage;
class SwitchRow;

// The layouts tab's cards about several displays: how displays are counted (with the display
// map), moving to another display, and all displays as one screen. Each card's rows edit the layout options through the controller and follow the settings
// on `page`.
struct DisplayCards {
    // The arrangement when one is given, else the screens now with their names.
    static DisplayMap::Named namedDisplays(const std::optional<DisplayMap::Named>& arrangement, FenroModel& model);
    // The map's numbering: the displays in the options' display order.
    static std::vector<std::size_t> mapOrder(const DisplayMap::Named& displays, const Options& options);

    static QWidget* orderCard(FenroModel& model, DisplayMap::Named displays, SettingsPage& page);
    static QWidget* movingCard(FenroModel& model, SettingsPage& page);
    static QWidget* allDisplaysCard(FenroModel& model);

    // A switch row whose detail follows its value: `on` while on, else `off`.
    static SwitchRow* switchWithDetails(const QString& title, QString on, QString off, wendrix::Binding<bool> value,
                                        SettingsPage& page);
};

} // namespace fenro
