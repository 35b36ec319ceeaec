/*
 * Shows the section label alone. The layouts, the hover binding and the action are stored as
 * members, and the constructor builds no tile from them.
 */
#include "fenro/app/StandInYoursTiles.h"

#include "wendrix/views/SectionLabel.h"

#include <QVBoxLayout>

namespace fenro {

StandInYoursTiles::StandInYoursTiles(const QString& title, std::vector<CustomLayout> layouts, Hovered hovered,
                                     std::function<void(const CustomLayout&)> action, QWidget* parent)
    : QWidget(parent), layouts_(std::move(layouts)), hovered_(std::move(hovered)), action_(std::move(action)) {
    setObjectName(QStringLiteral("standInYoursTiles"));
    auto* column = new QVBoxLayout(this);
    // The label starts at the widget's own edge.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new wendrix::SectionLabel(title, this));
}

} // namespace fenro
