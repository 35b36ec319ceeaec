#pragma once

#include <QString>

namespace fenro {

class FenroModel;
class LiveRows;
class SettingsCard;

// The click-trigger cards of the windows tab: mouse buttons that run commands, the double-click
// on a title bar, and the placement of every new window. Each card's rows are made afresh from
// the controller's settings whenever they change and write every edit through the controller's
// change, which saves and applies it at once; no edit here makes an undo note. `model` must
// outlive the rows.
struct MouseCardRows {
    // The rows of each card, top to bottom.
    static LiveRows* mouseCardRows(FenroModel& model);
    static LiveRows* titleBarCardRows(FenroModel& model);
    static LiveRows* newWindowsCardRows(FenroModel& model);

    // The whole cards, titled "Mouse buttons", "Title bar" and "New windows".
    static SettingsCard* mouseCard(FenroModel& model);
    static SettingsCard* titleBarCard(FenroModel& model);
    static SettingsCard* newWindowsCard(FenroModel& model);
};

} // namespace fenro
