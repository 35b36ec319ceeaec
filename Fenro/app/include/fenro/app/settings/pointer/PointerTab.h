#pragma once

#include "fenro/app/settings/InputControls.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "wendrix/system/Binding.h"

#include <QMetaObject>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

namespace fenro {

class FenroModel;
class PointerKeysRow;
class SlotEditor;
class SwitchRow;
class SymbolText;

// The settings window's pointer tab: a note while shortcuts are paused with a gesture on; the
// Throw card (its switch and keys) and the Move and resize card (two switches with their keys and
// how to stop) on the left; the Targets card (the ring's switch, disabled while throwing is off,
// and the target editor, its guides faded then) and the Under the pointer card on the right. Every
// control writes one field of the pointer settings through the controller; the tab follows the
// controller's notices in place, so a key row's refusal lasts until its next change. Resetting
// the targets leaves a note whose undo puts back the targets alone. The cards the session's input
// cannot run (see InputControls) are not shown, and a note says why. Main thread.
class PointerTab : public QWidget {
public:
    PointerTab(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent = nullptr);
    ~PointerTab() override;

    // Puts the default targets back and leaves the undo note.
    void resetTargets();
    // Reads the settings and the pause again.
    void refresh();

    SymbolText* pausedNote() const { return paused_; }
    // Why the session's input leaves controls out; hidden when it leaves none out.
    SymbolText* inputNote() const { return inputNote_; }
    PointerKeysRow* keysRow(int index) const { return rows_[std::size_t(index)]; }
    SwitchRow* showTargetsRow() const { return showTargets_; }
    SlotEditor* slotEditor() const { return editor_; }
    // Every switch of the tab, card by card.
    const std::vector<SwitchRow*>& switches() const { return switches_; }

private:
    FenroModel& model_;
    wendrix::Binding<std::optional<UndoNote>> undo_;
    InputControls controls_;
    SymbolText* paused_;
    SymbolText* inputNote_ = nullptr;
    std::array<PointerKeysRow*, 3> rows_{};
    std::vector<SwitchRow*> switches_;
    SwitchRow* showTargets_;
    SlotEditor* editor_;
    QMetaObject::Connection settingsWatch_;
    QMetaObject::Connection pauseWatch_;
};

} // namespace fenro
