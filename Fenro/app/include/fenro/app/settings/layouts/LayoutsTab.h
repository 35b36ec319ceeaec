#pragma once

#include "fenro/app/settings/layouts/DisplayMap.h"
#include "fenro/app/settings/cards/SettingsPage.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "wendrix/system/Binding.h"

#include <optional>

namespace wendrix {
class PillButton;
}

namespace fenro {

class FenroModel;

// The layouts tab: what pressing a shortcut again does, gaps and edge gaps, the sizes of the
// almost-full, large and set-size layouts, where halves meet on each screen, stepping and its
// notes, gliding, the display cards, and your layouts; two columns of cards over the Reset Layouts
// button. Every row edits one layout option through the controller; only the reset writes the
// settings window's undo line. `arrangement`, when given, is drawn by the display map in place of
// the live screens (the halves card always lists the live screens).
class LayoutsTab : public SettingsPage {
public:
    LayoutsTab(FenroModel& model, std::optional<DisplayMap::Named> arrangement,
               wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent = nullptr);

    wendrix::PillButton* resetButton() const { return reset_; }

private:
    QWidget* pressAgainCard();
    QWidget* gapsCard();
    QWidget* sizesCard();
    QWidget* halvesCard();
    QWidget* steppingCard();
    QWidget* motionCard();

    wendrix::Binding<std::optional<UndoNote>> undo_;
    wendrix::PillButton* reset_ = nullptr;
};

} // namespace fenro
