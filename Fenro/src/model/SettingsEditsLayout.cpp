// The layout options' named edits, each one settings change.
#include "fenro/controller/model/SettingsEdits.h"

#include "fenro/controller/model/FenroModel.h"

#include "fenro/layouts/OptionEdits.h"
#include "fenro/words/GeneralWords.h"

#include <QPointer>

namespace fenro {

void SettingsEdits::setPressAgain(PressAgain mode) {
    change([mode](FenroSettings& s) { OptionEdits::pressAgain(s.layout, mode); });
}

void SettingsEdits::setNotchTopOn(bool on) {
    change([on](FenroSettings& s) { OptionEdits::notchTopOn(s.layout, on); });
}

void SettingsEdits::setNotchTop(std::int64_t points) {
    change([points](FenroSettings& s) { OptionEdits::notchTop(s.layout, points); });
}

// The share comes with a width and a height, and OptionEdits works out from the three what to
// store. The caller picks the kind of saving, as setSplitDown's caller does too; the other setters
// here leave it at the default.
void SettingsEdits::setSplitAcross(std::int64_t share, double width, double height, Saving saving) {
    change([=](FenroSettings& s) { OptionEdits::splitAcross(s.layout, share, width, height); }, saving);
}

void SettingsEdits::setSplitDown(std::int64_t share, double width, double height, Saving saving) {
    change([=](FenroSettings& s) { OptionEdits::splitDown(s.layout, share, width, height); }, saving);
}

void SettingsEdits::setCombineDisplays(bool on) {
    change([on](FenroSettings& s) { OptionEdits::combineDisplays(s.layout, on); });
}

// Gives a note in every case, even when the options were at their defaults already.
UndoNote SettingsEdits::resetLayoutOptions() {
    // Copied before the reset; a reference would show the defaults by the time of the undo.
    const Options saved = settings().layout;
    change([](FenroSettings& s) { OptionEdits::resetLayoutOptions(s.layout); });
    model_.log("layout options reset: back to their defaults");
    QPointer<FenroModel> self(&model_);
    return UndoNote::make(Words::layoutsResetDone(), [self, saved] {
        // The undo gets the options of that moment as well as the saved ones, so OptionEdits can
        // weigh the two. Capturing saved by reference is enough here, since the outer function
        // owns it while the change runs.
        if (self) self->change([&saved](FenroSettings& s) { OptionEdits::undoLayoutReset(s.layout, saved); });
    });
}

void SettingsEdits::forgetSideApp() {
    change([](FenroSettings& s) { OptionEdits::forgetSideApp(s.layout); });
}

// Without a side application there is no unit to change, so that case ends here too, before its
// fields are read.
void SettingsEdits::setSideAppUnit(bool percent) {
    // Choosing the unit the strip has already keeps its width, and saves nothing.
    if (!settings().layout.sideApp || settings().layout.sideApp->percent == percent) return;
    change([percent](FenroSettings& s) { OptionEdits::sideAppUnit(s.layout, percent); });
}

} // namespace fenro
