/*
 * Frames a settings section as a glass card with a title label above its content. The closing
 * stretch keeps both at the top when the card is made taller than they need.
 */
#include "fenro/app/settings/cards/SettingsCard.h"

#include "wendrix/views/controls/SectionLabel.h"

#include <QVBoxLayout>

namespace fenro {

SettingsCard::SettingsCard(const QString& title, QWidget* content, QWidget* parent)
    : wendrix::GlassCard(14, parent), content_(content) {
    setObjectName(QStringLiteral("settingsCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    auto* label = new wendrix::SectionLabel(title, this);
    label->setObjectName(QStringLiteral("settingsCard.title"));
    column->addWidget(label);
    // Content may be null, which leaves a card with just its title.
    if (content_) column->addWidget(content_);
    column->addStretch(1);
}

} // namespace fenro
