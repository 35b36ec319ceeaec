// Refusals are reported in one way: a log line, the beep and, when the user wants it, a toast.
#include "fenro/controller/model/FenroModel.h"

#include "fenro/words/PanelWords.h"

namespace fenro {

namespace {
constexpr double repeatAfter = 10; // seconds between two reports of a throttled refusal
}

void FenroModel::toast(const std::string& text, const std::string& symbol, const std::optional<wendrix::Rect>& frame) {
    if (hooks.note) hooks.note(text, symbol, frame ? *frame : pointerScreenArea());
}

wendrix::Rect FenroModel::pointerScreenArea() {
    const auto screens = services_.screens.screens();
    if (screens.empty()) return {};
    const auto pointer = services_.screens.pointer();
    const platform::Screen* chosen = &screens.front();
    if (pointer) {
        for (const auto& s : screens) {
            if (s.frame.contains(*pointer)) {
                chosen = &s;
                break;
            }
        }
    }
    // Screens are already in the top-left space here.
    return chosen->visibleFrame;
}

Intent::Outcome FenroModel::refuse(const std::string& reason, std::optional<Command> command,
                                   const std::optional<Refusal>& refusal, const std::optional<wendrix::Rect>& frame) {
    std::string line = "refused: " + reason;
    if (command) line += " (" + std::string(command->rawValue()) + ")";
    log(line);
    beep();
    // The asker hears the note's words whether or not the note shows; a refusal without a note,
    // the reason the log gives.
    if (!refusal) return Intent::Outcome::refused(reason);
    const std::string words = Words::refusal(*refusal, context_->product().name);
    if (explains()) toast(words, "exclamationmark.circle", frame);
    return Intent::Outcome::refused(words);
}

Intent::Outcome FenroModel::refuseNoAccess() {
    const std::string words = Words::refusal(Refusal::of(Refusal::Case::noAccess), context_->product().name);
    log("refused: no window manager moves windows");
    if (!accessAsked_) {
        accessAsked_ = true;
        if (hooks.needsAccess) hooks.needsAccess();
        return Intent::Outcome::refused(words);
    }
    beep();
    const double t = now();
    if (accessSaid_ && t - *accessSaid_ < repeatAfter) return Intent::Outcome::refused(words);
    accessSaid_ = t;
    toast(words, "lock.fill", std::nullopt);
    return Intent::Outcome::refused(words);
}

Intent::Outcome FenroModel::refuseFullScreen(const std::optional<wendrix::Rect>& frame) {
    const std::string words = Words::refusal(Refusal::of(Refusal::Case::fullScreen), context_->product().name);
    const double t = now();
    if (fullScreenSaid_ && t - *fullScreenSaid_ < repeatAfter) return Intent::Outcome::refused(words);
    fullScreenSaid_ = t;
    log("refused: full screen");
    beep();
    if (explains()) toast(words, "exclamationmark.circle", frame);
    return Intent::Outcome::refused(words);
}

} // namespace fenro
