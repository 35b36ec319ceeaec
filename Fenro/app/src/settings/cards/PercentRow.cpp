/*
 * Narrows ValueRow to percentages by fixing its formatter to Words::layoutsPercent(); the binding,
 * range and step go to the base unchanged.
 */
#include "fenro/app/settings/cards/PercentRow.h"

#include "fenro/words/Words.h"
#include "platform/qt/QtText.h"

namespace fenro {

using platform::qt::qstr;

PercentRow::PercentRow(std::optional<QString> title, std::optional<QString> detail, wendrix::Binding<std::int64_t> value,
                       ClosedRange range, std::int64_t step, QWidget* parent)
    : ValueRow(std::move(title), std::move(detail),
               [](std::int64_t v) { return qstr(Words::layoutsPercent(v)); }, std::move(value), range, step,
               parent) {
    // Runs after the base constructor, so this object name is the one that stays.
    setObjectName(QStringLiteral("percentRow"));
}

} // namespace fenro
