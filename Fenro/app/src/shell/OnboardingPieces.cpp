/*
 * Provides the pieces the guide's pages share: emptying a layout before a rebuild, centred texts,
 * and a card with a column to fill.
 */
#include "fenro/app/shell/OnboardingPieces.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QVBoxLayout>

namespace fenro::onboarding {

void clearPage(QLayout* layout) {
    // takeAt hands over the item but deleting it does not delete its widget, so both are deleted.
    // Spacers and stretches have no widget, and deleting null does nothing.
    while (auto* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

wendrix::InkText* lead(const QString& s, QWidget* parent, int maxWidth) {
    auto* t = new wendrix::InkText(s, wendrix::qFont(wendrix::Font::bodyText), wendrix::Ink::secondary(), 0, parent);
    t->setAlignment(Qt::AlignHCenter);
    t->setMaximumWidth(maxWidth);
    return t;
}

wendrix::InkText* title(const QString& s, QWidget* parent) {
    auto* t = new wendrix::InkText(s, wendrix::qFont(wendrix::Font::pageTitle), wendrix::Ink::primary(), 0, parent);
    t->setAlignment(Qt::AlignHCenter);
    t->setAccessibleDescription(QStringLiteral("heading"));
    return t;
}

// Returns the card and sets column to its layout. The card owns that layout, so the caller fills
// it but does not delete it.
QWidget* card(QWidget* parent, QMargins margins, QBoxLayout*& column, int spacing) {
    auto* c = new wendrix::GlassCard(14, parent);
    column = new QVBoxLayout(c);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    return c;
}

} // namespace fenro::onboarding
