#include "wendrix/views/lists/NothingMatches.h"

#include "wendrix/texts/Copy.h"

namespace wendrix {

NothingMatches::NothingMatches(std::function<void()> clear, QWidget* parent)
    : EmptyState("magnifyingglass", QString::fromStdString(Copy::Find::nothing()), QString::fromStdString(Copy::Find::nothingLine()),
                 Action{QString::fromStdString(Copy::Find::clear()), std::move(clear)}, true, parent) {
    setObjectName(QStringLiteral("nothingMatches"));
}

} // namespace wendrix
