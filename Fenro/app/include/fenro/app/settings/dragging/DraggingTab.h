#pragma once

#include "fenro/geometry/Display.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "fenro/drag/DragKeys.h"
#include "fenro/drag/DragProblems.h"
#include "fenro/drag/SystemTiling.h"
#include "fenro/app/settings/InputControls.h"
#include "platform/EdgeTiling.h"
#include "platform/RunningApp.h"
#include "wendrix/system/Binding.h"

#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;

namespace wendrix {
class InkText;
}

namespace fenro {

class EdgeGaps;
class FenroModel;
class KeyChip;
class PreviewSample;
class SymbolText;
class SystemLine;
class ZoneEditor;

// The dragging tab: snapping by dragging on or off, the drop zone editor, the zones' sizes, the
// keys that gate snapping, what happens while dragging, the drop preview's look with a live
// sample, the top-edge guard, and the window manager's own edge tiling (read only, with a button to
// its settings tool where one is installed) with a warning while both would tile, and a warning
// naming the window manager's own flip to the next desktop at a screen edge, with how to turn it
// off, while it is on beside snapping. What the session's input cannot run (see InputControls) is
// not shown, and a note says why. Every control reads the drag settings now and writes through the
// controller's change; "Reset Dragging" puts the defaults back (keeping whether snapping is on)
// and offers an undo. When the tab appears it has the system's tiling read again. A line names the
// running applications that `problems` lists as going wrong with snapping.
class DraggingTab : public QWidget {
public:
    using Arrangement = std::vector<std::pair<std::string, Display>>;
    using Undo = wendrix::Binding<std::optional<UndoNote>>;

    DraggingTab(FenroModel& model, std::optional<Arrangement> arrangement, Undo undo,
                DragProblems::Table problems = DragProblems::known(), QWidget* parent = nullptr);

    // Whether a display taller than wide is attached.
    static bool tallShown(const std::vector<Display>& displays);
    // Whether the warning shows: snapping on while the system tiles at the sides or the top.
    static bool showsConflict(bool on, const SystemTiling& tiling);
    // Whether the edge flip's warning shows: snapping on while the window manager flips.
    static bool showsFlip(bool on, const platform::ManagerFlip& flip);
    // How to turn the window manager's edge flip off; empty for one without a flip.
    static std::string flipOff(const platform::ManagerFlip& flip);
    // The names of the running applications `table` lists, in the order they run: each listed
    // identifier once, named by the first application running with it, when that one has a name.
    // The applications are read only when the table lists some.
    static std::vector<std::string> problemNames(const DragProblems::Table& table,
                                                 const std::function<std::vector<platform::RunningApp>()>& running);

    // Every part that depends on the settings or the system's tiling follows them now.
    void refresh();
    // "Reset Dragging": the defaults back, `on` kept, and an undo note.
    void resetDragging();

    QWidget* conflictCard() const { return conflict_; }
    // The edge flip's warning: the line naming the window manager and its setting, how to turn
    // it off, and the button that turns snapping off.
    QWidget* flipCard() const { return flip_; }
    wendrix::InkText* flipLine() const { return flipLine_; }
    wendrix::InkText* flipHow() const { return flipHow_; }
    QAbstractButton* flipTurnOff() const { return flipTurnOff_; }
    SymbolText* problemLine() const { return problems_; }
    // Why the session's input leaves controls out; hidden when it leaves none out.
    SymbolText* inputNote() const { return inputNote_; }
    const InputControls& controls() const { return controls_; }
    wendrix::InkText* conflictBoth() const { return conflictBoth_; }
    wendrix::InkText* conflictOption() const { return conflictOption_; }
    QAbstractButton* turnOffButton() const { return turnOff_; }
    ZoneEditor* zoneEditor() const { return editor_; }
    EdgeGaps* edgeGaps() const { return gaps_; }
    // The window manager's sides and top lines, where its setting lives, how to change it.
    const std::vector<SystemLine*>& managerLines() const { return managerLines_; }
    wendrix::InkText* managerSetting() const { return managerSetting_; }
    wendrix::InkText* managerRead() const { return managerRead_; }
    QAbstractButton* managerOpen() const { return managerOpen_; }
    wendrix::InkText* conflictManager() const { return conflictManager_; }
    QAbstractButton* conflictOpen() const { return conflictOpen_; }
    wendrix::InkText* keysSummary() const { return keysSummary_; }
    const std::vector<KeyChip*>& keyChips() const { return chips_; }
    SymbolText* clashLine() const { return clash_; }
    PreviewSample* sample() const { return sample_; }
    QAbstractButton* resetButton() const { return reset_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* leftColumnConflict();
    QWidget* flipWarning();
    // A warning card: the mark beside a column whose first line is the title; the column takes
    // the card's further lines.
    struct WarningCard {
        QWidget* card;
        QVBoxLayout* lines;
    };
    WarningCard warningCard(const QString& name, const std::string& title);
    // The button that turns snapping off, on `card`.
    QAbstractButton* makeTurnOff(QWidget* card, const QString& name);
    void refreshFlip();
    QWidget* inputCard();
    QWidget* problemCard();
    void refreshProblems();
    QWidget* zonesCard(bool tall);
    QWidget* sizesCard();
    QWidget* managerCard();
    void refreshManager();
    QWidget* keysCard();
    QWidget* whileCard();
    QWidget* previewCard();
    QWidget* missionCard();
    std::string appName() const;

    FenroModel& model_;
    Undo undo_;
    DragProblems::Table problemTable_;
    InputControls controls_;
    SymbolText* inputNote_ = nullptr;
    QWidget* conflict_ = nullptr;
    QWidget* flip_ = nullptr;
    wendrix::InkText* flipLine_ = nullptr;
    wendrix::InkText* flipHow_ = nullptr;
    QAbstractButton* flipTurnOff_ = nullptr;
    QWidget* problemCard_ = nullptr;
    SymbolText* problems_ = nullptr;
    wendrix::InkText* conflictBoth_ = nullptr;
    wendrix::InkText* conflictOption_ = nullptr;
    QAbstractButton* turnOff_ = nullptr;
    ZoneEditor* editor_ = nullptr;
    EdgeGaps* gaps_ = nullptr;
    std::vector<SystemLine*> managerLines_;
    wendrix::InkText* managerSetting_ = nullptr;
    wendrix::InkText* managerRead_ = nullptr;
    QAbstractButton* managerOpen_ = nullptr;
    wendrix::InkText* conflictManager_ = nullptr;
    QAbstractButton* conflictOpen_ = nullptr;
    wendrix::InkText* keysSummary_ = nullptr;
    std::vector<KeyChip*> chips_;
    std::vector<DragKeys> chipKeys_;
    SymbolText* clash_ = nullptr;
    PreviewSample* sample_ = nullptr;
    QAbstractButton* reset_ = nullptr;
};

} // namespace fenro
