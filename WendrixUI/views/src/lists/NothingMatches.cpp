/*
 * An EmptyState preset for a search without results, whose prominent button runs the given
 * closure.
 */
#include "wendrix/views/lists/NothingMatches.h"

#include "wendrix/texts/Copy.h"
#include "platform/qt/QtText.h"

namespace wendrix {

using platform::qt::qstr;

NothingMatches::NothingMatches(std::function<void()> clear, QWidget* parent)
    : EmptyState("magnifyingglass", qstr(Copy::Find::nothing()), qstr(Copy::Find::nothingLine()),
                 Action{qstr(Copy::Find::clear()), std::move(clear)}, true, parent) {
    // Replaces the name the EmptyState constructor has just set.
    setObjectName(QStringLiteral("nothingMatches"));
}

} // namespace wendrix
