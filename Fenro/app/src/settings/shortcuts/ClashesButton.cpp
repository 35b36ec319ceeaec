/*
 * A pill button with a filled warning triangle whose label takes the danger ink, resolved for the
 * widget's appearance each time labelColor is called.
 */
#include "fenro/app/settings/shortcuts/ClashesButton.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/ViewEnvironment.h"

namespace fenro {

ClashesButton::ClashesButton(const QString& text, QWidget* parent) : wendrix::PillButton(text, false, false, parent) {
    setObjectName(QStringLiteral("clashesButton"));
    setSymbol("exclamationmark.triangle.fill");
}

wendrix::Color ClashesButton::labelColor() const { return wendrix::Ink::danger().in(wendrix::ViewEnvironment::appearance(this)); }

} // namespace fenro
