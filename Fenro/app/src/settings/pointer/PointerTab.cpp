/*
 * Builds the settings page for pointer gestures, with cards for throwing, for moving and resizing,
 * for the throw targets and for shortcuts under the pointer. The constructor makes all the cards
 * even when the session's input cannot run them, and hides those instead, so refresh() needs no
 * null checks. From then on the settings and paused signals both lead to refresh(), which reads
 * the model again and passes the news on to the key rows, the switches and the slot editor.
 */
#include "fenro/app/settings/pointer/PointerTab.h"

#include "fenro/words/Words.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/app/settings/InputControls.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/pointer/PointerKeysRow.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/pointer/SlotEditor.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

// A card's rows, stacked.
QWidget* rows(std::initializer_list<QWidget*> widgets) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The column is already installed on content, so adding a widget makes content its parent.
    // That is why the callers can create the rows without one.
    for (QWidget* w : widgets) column->addWidget(w);
    return content;
}

} // namespace

PointerTab::PointerTab(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent)
    : QWidget(parent), model_(model), undo_(std::move(undo)), controls_(InputControls::of(model.hooks.inputReach)) {
    setObjectName(QStringLiteral("pointerTab"));
    // A switch writes its one field of the pointer settings.
    const auto switchRow = [this](const std::string& title, const std::string& detail, bool PointerSettings::*member) {
        auto* row = new SwitchRow(qstr(title), qstr(detail),
                                  model_.edits().pointerBinding(member));
        // Kept for the repaint in refresh(); a switch row made without this helper would miss it.
        switches_.push_back(row);
        return row;
    };
    const auto keysRow = [this](PointerGestureKind kind) {
        auto* row = new PointerKeysRow(model_, kind);
        // The kind's number is the index. refresh() calls each entry without a test, so each kind
        // with a place in rows_ needs a row; throwing, move and resize are filled below.
        rows_[std::size_t(static_cast<int>(kind))] = row;
        return row;
    };

    QWidget* throwCard = new SettingsCard(qstr(Words::throwCard()),
                                          rows({switchRow(Words::throwOn(), Words::throwOnDetail(), &PointerSettings::throwOn),
                                                new CardDivider, keysRow(PointerGestureKind::throwing)}));
    auto* stop = SymbolText::note("escape", qstr(Words::pointerStop()), wendrix::Ink::tertiary());
    stop->setObjectName(QStringLiteral("pointerTab.stop"));
    QWidget* moveCard = new SettingsCard(
        qstr(Words::pointerMoveCard()),
        rows({switchRow(Words::pointerMoveOn(), Words::pointerMoveOnDetail(), &PointerSettings::moveOn),
              keysRow(PointerGestureKind::move), new CardDivider,
              switchRow(Words::pointerResizeOn(), Words::pointerResizeOnDetail(), &PointerSettings::resizeOn),
              keysRow(PointerGestureKind::resize), new CardDivider, stop}));
    // Kept in a member as well, since refresh() enables it only while throwing is on.
    showTargets_ = switchRow(Words::throwShowTargets(), Words::throwShowTargetsDetail(), &PointerSettings::showTargets);
    // Starts out dimmed if throwing is off. The editor only reports the click on its reset button;
    // the reset and its undo are done by resetTargets().
    editor_ = new SlotEditor(model_, !model_.settings().pointer.throwOn, [this] { resetTargets(); });
    QWidget* targetsCard = new SettingsCard(qstr(Words::throwTargets()), rows({showTargets_, new CardDivider, editor_}));
    QWidget* underCard = new SettingsCard(
        qstr(Words::underPointerCard()),
        rows({switchRow(Words::underPointerOn(), Words::underPointerDetail(model_.context().product().name),
                        &PointerSettings::shortcutsUnderPointer)}));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    paused_ = SymbolText::note("pause.circle.fill", qstr(Words::pointerPaused()), wendrix::Ink::secondary(), this);
    paused_->setObjectName(QStringLiteral("pointerTab.paused"));
    column->addWidget(paused_);
    // What the session's input cannot run is not shown, and a note says why.
    const std::string why = InputControls::pointerNote(model_.hooks.inputReach, model_.context().product().name);
    auto* inputCard = new wendrix::GlassCard(14, this);
    inputCard->setObjectName(QStringLiteral("pointerTab.input"));
    auto* inputRow = new QHBoxLayout(inputCard);
    inputRow->setContentsMargins(16, 16, 16, 16);
    inputNote_ = SymbolText::note("info.circle", qstr(why), wendrix::Ink::secondary(), inputCard);
    inputNote_->setObjectName(QStringLiteral("pointerTab.inputNote"));
    inputRow->addWidget(inputNote_, 0, Qt::AlignTop);
    // An empty text means there is nothing to explain. This is settled once, as the reach of the
    // input is read only in the constructor.
    inputCard->setVisible(!why.empty());
    column->addWidget(inputCard);
    throwCard->setObjectName(QStringLiteral("pointerTab.throwCard"));
    moveCard->setObjectName(QStringLiteral("pointerTab.moveCard"));
    targetsCard->setObjectName(QStringLiteral("pointerTab.targetsCard"));
    underCard->setObjectName(QStringLiteral("pointerTab.underCard"));
    // Hidden, not shown: a card shown before a page holds it would be a window of its own.
    if (!controls_.pointerGestures)
        for (QWidget* card : {throwCard, moveCard, targetsCard}) card->hide();
    // This card goes by a flag of its own, so it can stay when the three gesture cards are hidden.
    if (!controls_.underPointer) underCard->hide();
    column->addWidget(new Columns({throwCard, moveCard}, {targetsCard, underCard}, this));
    column->addStretch(1);

    // Both connections are kept so that the destructor can end them itself.
    settingsWatch_ = connect(&model_, &FenroModel::settingsChanged, this, [this] { refresh(); });
    pauseWatch_ = connect(&model_, &FenroModel::pausedChanged, this, [this] { refresh(); });
    refresh();
}

// Qt would drop these connections only in QObject's destructor, when the members of this class are
// already gone. Ending them here keeps a late signal from running refresh() on destroyed members.
PointerTab::~PointerTab() {
    disconnect(settingsWatch_);
    disconnect(pauseWatch_);
}

void PointerTab::refresh() {
    const PointerSettings& pointer = model_.settings().pointer;
    // The paused note needs all three: gestures the session can run, a paused model and anyOn()
    // true. With the gestures switched off, a pause brings up no note.
    paused_->setVisible(controls_.pointerGestures && model_.paused() && pointer.anyOn());
    showTargets_->setEnabled(pointer.throwOn);
    // The editor is dimmed but not disabled, so targets can still be chosen while throwing is off.
    editor_->setDim(!pointer.throwOn);
    editor_->refresh();
    for (PointerKeysRow* row : rows_) row->refresh();
    // The switches read their fields when they paint.
    for (SwitchRow* row : switches_) row->glowSwitch()->update();
}

void PointerTab::resetTargets() {
    // A copy, taken before the reset. A reference into the settings would show the reset targets
    // by the time the undo runs.
    const PointerSettings::Slots before = model_.settings().pointer.slots;
    model_.edits().resetSlots();
    // The undo note can outlive this tab, so its callback holds no pointer to the tab, and the
    // guarded pointer makes it do nothing once the model is gone.
    QPointer<FenroModel> model(&model_);
    // The undo puts back the targets alone: switches and keys changed since stay as they are.
    undo_.set(UndoNote::make(Words::throwResetDone(), [model, before] {
        if (!model) return;
        PointerSettings pointer = model->settings().pointer;
        pointer.slots = before;
        model->edits().setPointerSettings(pointer);
    }));
}

} // namespace fenro
