/*
 * Shows a heading and nothing else for one settings tab; the tab goes into the object name, the
 * title into the text.
 */
#include "fenro/app/StandInSettingsPage.h"

#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/InkText.h"
#include "wendrix/views/QtTokens.h"

#include <QVBoxLayout>

namespace fenro {

StandInSettingsPage::StandInSettingsPage(const QString& tab, const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("standIn.") + tab);
    auto* column = new QVBoxLayout(this);
    // No side margins, so the heading starts at the page's own edge.
    column->setContentsMargins(0, 8, 0, 24);
    column->addWidget(new wendrix::InkText(title, wendrix::qFont(wendrix::Font::heading), wendrix::Ink::secondary(), 1, this));
}

} // namespace fenro
