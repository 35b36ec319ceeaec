#pragma once

#include "wendrix/system/Binding.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wendrix {

// An action that asks first only when it touches more than one thing: `ask` with a count above 1
// puts the confirmation into the pending binding (a `ConfirmCount` shows it); with 1 or fewer it
// runs the action at once.
struct CountedConfirm {
    std::string id;  // fresh for every confirmation
    std::int64_t count = 0;
    QString title;
    QString line;
    QString button;
    bool returnConfirms = true;
    std::function<void()> run;

    static CountedConfirm make(std::int64_t count, const QString& title, const QString& line, const QString& button,
                               bool returnConfirms, std::function<void()> run);

    void ask(const Binding<std::optional<CountedConfirm>>& pending) const;

    friend bool operator==(const CountedConfirm& a, const CountedConfirm& b) { return a.id == b.id; }
};

} // namespace wendrix
