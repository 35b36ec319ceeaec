/*
 * Lays out a titled row with a switch at its right and lets a click on the row itself work the
 * switch. The switch owns the binding, so both ways of clicking change the value by the same path.
 */
#include "fenro/app/settings/cards/SwitchRow.h"

#include "fenro/app/settings/cards/RowTitle.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace fenro {

SwitchRow::SwitchRow(const QString& title, std::optional<QString> detail, wendrix::Binding<bool> isOn, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("switchRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    title_ = new RowTitle(title, detail, this);
    row->addWidget(title_, 1);
    switch_ = new wendrix::GlowSwitch(title, std::move(isOn), this);
    switch_->setObjectName(QStringLiteral("switchRow.switch"));
    // The row title is the label; the switch shows alone.
    wendrix::ViewEnvironment::setLabelsHidden(switch_, true);
    // The visible label is hidden, so the title and detail are given to assistive technologies
    // here.
    switch_->setAccessibleName(title);
    switch_->setAccessibleDescription(detail.value_or(QString()));
    row->addWidget(switch_, 0, Qt::AlignTop);
}

void SwitchRow::mouseReleaseEvent(QMouseEvent* event) {
    // A left button released outside the row changes nothing, so a press can be abandoned by
    // moving away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) switch_->click();
}

} // namespace fenro
