/*
 * Lays out one settings row: the title block takes the spare width through its stretch of 1, and
 * the trailing control, which may be null, keeps its own width at the end.
 */
#include "wendrix/views/settings/SettingsRow.h"

#include "wendrix/views/settings/SettingsRowTitle.h"

#include <QHBoxLayout>

namespace wendrix {

SettingsRow::SettingsRow(const QString& title, std::optional<QString> detail, QWidget* trailing, QWidget* parent)
    : QWidget(parent), title_(new SettingsRowTitle(title, std::move(detail), this)), trailing_(trailing) {
    setObjectName(QStringLiteral("settingsRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(12);
    row->addWidget(title_, 1, Qt::AlignVCenter);
    if (trailing_) row->addWidget(trailing_, 0, Qt::AlignVCenter);
}

} // namespace wendrix
