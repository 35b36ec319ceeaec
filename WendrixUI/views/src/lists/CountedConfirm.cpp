/*
 * Builds confirmations with a fresh id each and decides whether to ask at all: a count of 2 or
 * more puts a copy into the caller's binding, while 1 or less runs the action at once.
 */
#include "wendrix/views/lists/CountedConfirm.h"

#include "wendrix/basics/UndoNote.h"

namespace wendrix {

CountedConfirm CountedConfirm::make(std::int64_t count, const QString& title, const QString& line, const QString& button,
                                    bool returnConfirms, std::function<void()> run) {
    return CountedConfirm{UndoNote::freshId(), count, title, line, button, returnConfirms, std::move(run)};
}

void CountedConfirm::ask(const Binding<std::optional<CountedConfirm>>& pending) const {
    if (count > 1) {
        pending.set(*this);
        return;
    }
    if (run) run();
}

} // namespace wendrix
