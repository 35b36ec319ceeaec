// The shelf settings' named edits, each one settings change.
#include "fenro/controller/model/SettingsEdits.h"

#include "fenro/controller/model/FenroModel.h"

#include "fenro/commands/FractionSteps.h"
#include "fenro/shelf/ShelfEdits.h"
#include "fenro/words/ShelfWords.h"

#include <QPointer>

namespace fenro {

namespace {

// One edit of the rules, saved only when it changes them: the rule of an application no longer
// listed, or a choice of the value it has, saves nothing.
void editShelfRules(FenroModel& model, const std::function<void(ShelfSettings&)>& edit) {
    ShelfSettings probe = model.settings().shelf;
    edit(probe);
    if (probe.rules == model.settings().shelf.rules) return;
    model.change([&probe](FenroSettings& s) { s.shelf.rules = probe.rules; });
}

} // namespace

void SettingsEdits::setShelfDisplay(const std::string& display, bool on) {
    change([&display, on](FenroSettings& s) { ShelfEdits::display(s.shelf, display, on); });
}

void SettingsEdits::toggleSwipeKey(wendrix::Shortcut::Modifiers key) {
    const auto keys = ShelfEdits::toggledSwipeKeys(settings().shelf.swipeKeys, key);
    if (!keys) return;
    change([keys](FenroSettings& s) { s.shelf.swipeKeys = *keys; });
}

void SettingsEdits::toggleShelfWidthStep(bool lit, Fraction fraction) {
    std::vector<Fraction> steps = settings().shelf.widthSteps;
    FractionSteps::toggle(steps, lit, fraction);
    // A refused press (one of the last two) saves nothing.
    if (steps == settings().shelf.widthSteps) return;
    change([&steps](FenroSettings& s) { s.shelf.widthSteps = steps; });
}

void SettingsEdits::shelfOffEverywhere() {
    change([](FenroSettings& s) { ShelfEdits::offEverywhere(s.shelf); });
}

UndoNote SettingsEdits::resetShelf() {
    const ShelfSettings saved = settings().shelf;
    change([](FenroSettings& s) { ShelfEdits::reset(s.shelf); });
    model_.log("shelf settings reset: back to their defaults");
    QPointer<FenroModel> self(&model_);
    return UndoNote::make(Words::shelfResetDone(), [self, saved] {
        if (self) self->edits().undoShelfSettings(saved);
    });
}

void SettingsEdits::undoShelfSettings(const ShelfSettings& saved) {
    change([&saved](FenroSettings& s) { s.shelf = ShelfEdits::undoneReset(saved, s.shelf); });
}

void SettingsEdits::addShelfRule(const std::string& appId, const std::string& name) {
    ShelfSettings probe = settings().shelf;
    // An application already listed, or a full list, saves nothing.
    if (!ShelfEdits::addRule(probe, appId, name)) return;
    change([&probe](FenroSettings& s) { s.shelf.rules = probe.rules; });
}

void SettingsEdits::changeShelfRule(const std::string& appId, const std::function<void(ShelfRule&)>& edit) {
    editShelfRules(model_, [&](ShelfSettings& shelf) { ShelfEdits::changeRule(shelf, appId, edit); });
}

void SettingsEdits::removeShelfRule(const std::string& appId) {
    editShelfRules(model_, [&](ShelfSettings& shelf) { ShelfEdits::removeRule(shelf, appId); });
}

} // namespace fenro
