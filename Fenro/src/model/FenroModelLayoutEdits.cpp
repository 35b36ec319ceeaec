// The layout options' named edits, each one settings change.
#include "fenro/controller/model/FenroModel.h"

#include "fenro/layouts/OptionEdits.h"
#include "fenro/words/GeneralWords.h"

#include <QPointer>

namespace fenro {

// Each edit here passes change() a lambda that applies one OptionEdits function to the layout part
// of the settings, so what an edit does to the options is decided there and not in the model. The
// reset also hands back an undo note, and the side app's unit is checked before any change is
// made.
void FenroModel::setPressAgain(PressAgain mode) {
    change([mode](FenroSettings& s) { OptionEdits::pressAgain(s.layout, mode); });
}

void FenroModel::setNotchTopOn(bool on) {
    change([on](FenroSettings& s) { OptionEdits::notchTopOn(s.layout, on); });
}

void FenroModel::setNotchTop(std::int64_t points) {
    change([points](FenroSettings& s) { OptionEdits::notchTop(s.layout, points); });
}

void FenroModel::setSplitAcross(std::int64_t share, double width, double height) {
    change([=](FenroSettings& s) { OptionEdits::splitAcross(s.layout, share, width, height); });
}

void FenroModel::setSplitDown(std::int64_t share, double width, double height) {
    change([=](FenroSettings& s) { OptionEdits::splitDown(s.layout, share, width, height); });
}

void FenroModel::setCombineDisplays(bool on) {
    change([on](FenroSettings& s) { OptionEdits::combineDisplays(s.layout, on); });
}

UndoNote FenroModel::resetLayoutOptions() {
    // Copied before the reset, because the undo needs the options as they stood until now.
    const Options saved = settings_.layout;
    change([](FenroSettings& s) { OptionEdits::resetLayoutOptions(s.layout); });
    // The note can outlive the model. QPointer turns null once the model is destroyed, and a late
    // undo then does nothing.
    QPointer<FenroModel> self(this);
    return UndoNote::make(Words::layoutsResetDone(), [self, saved] {
        if (self) self->change([&saved](FenroSettings& s) { OptionEdits::undoLayoutReset(s.layout, saved); });
    });
}

void FenroModel::forgetSideApp() {
    change([](FenroSettings& s) { OptionEdits::forgetSideApp(s.layout); });
}

void FenroModel::setSideAppUnit(bool percent) {
    // Choosing the unit the strip has already keeps its width, and saves nothing.
    if (!settings_.layout.sideApp || settings_.layout.sideApp->percent == percent) return;
    // Reached only with a side app set whose unit differs from the one asked for.
    change([percent](FenroSettings& s) { OptionEdits::sideAppUnit(s.layout, percent); });
}

} // namespace fenro
