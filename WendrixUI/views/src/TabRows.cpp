/*
 * Builds settings rows from a title block that takes the spare width and an optional control after
 * it; the switch row makes its switch and hands it to the plain row.
 */
#include "TabRows.h"

#include "wendrix/views/GlowSwitch.h"
#include "wendrix/views/RowTitle.h"
#include "wendrix/views/ViewEnvironment.h"

#include <QHBoxLayout>

namespace wendrix::TabRows {

QWidget* row(std::optional<QString> title, std::optional<QString> detail, QWidget* trailing) {
    // Returned without a parent, so the caller has to place or own it.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("settingsRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 12, 0, 12);
    line->setSpacing(12);
    line->addWidget(new RowTitle(std::move(title), std::move(detail), row), 1, Qt::AlignVCenter);
    if (trailing) {
        // From here the row owns the control and deletes it with itself.
        trailing->setParent(row);
        line->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return row;
}

QWidget* switchRow(const QString& title, std::optional<QString> detail, Binding<bool> on) {
    auto* toggle = new GlowSwitch(title, std::move(on));
    toggle->setObjectName(QStringLiteral("settingsSwitch"));
    toggle->setAccessibleName(title);
    ViewEnvironment::setLabelsHidden(toggle, true);
    return row(title, std::move(detail), toggle);
}

} // namespace wendrix::TabRows
