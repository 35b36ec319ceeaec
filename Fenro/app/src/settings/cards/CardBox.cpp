/*
 * Makes a glass card that stacks its rows in an inner column. The stretch sits after that column
 * in the outer layout, so rows added later through add() stay packed at the top and spare height
 * gathers below.
 */
#include "fenro/app/settings/cards/CardBox.h"

#include <QVBoxLayout>

namespace fenro {

CardBox::CardBox(const QString& name, QWidget* parent) : wendrix::GlassCard(14, parent) {
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(padding, padding, padding, padding);
    outer->setSpacing(0);
    column_ = new QVBoxLayout;
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(spacing);
    outer->addLayout(column_);
    outer->addStretch(1);
}

void CardBox::add(QWidget* row) { column_->addWidget(row); }

} // namespace fenro
