/*
 * Shows a welcome title and one line taken from the onboarding steps. The view does not close
 * itself: finish() only hands the open-at-login choice to the callback, and what follows is up to
 * its owner.
 */
#include "fenro/app/StandInOnboardingView.h"

#include "fenro/Words.h"
#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/InkText.h"
#include "wendrix/views/QtTokens.h"

#include <QVBoxLayout>

namespace fenro {

StandInOnboardingView::StandInOnboardingView(wendrix::Onboarding steps, std::function<void(bool)> finish, QWidget* parent)
    : QWidget(parent), steps_(steps), finish_(std::move(finish)) {
    setObjectName(QStringLiteral("standIn.onboarding"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 48, 32, 32);
    column->setSpacing(8);
    column->addWidget(new wendrix::InkText(QString::fromStdString(Words::welcomeTitle()), wendrix::qFont(wendrix::Font::pageTitle),
                                           wendrix::Ink::primary(), 0, this));
    // The line is read once, so a later change to steps_ would not reach this label.
    auto* page = new wendrix::InkText(QString::fromStdString(steps_.pageLine()), wendrix::qFont(wendrix::Font::detail),
                                      wendrix::Ink::secondary(), 1, this);
    page->setObjectName(QStringLiteral("onboarding.step"));
    column->addWidget(page);
    column->addStretch(1);
}

void StandInOnboardingView::finish() {
    // An empty callback is allowed and makes this a no-op.
    if (finish_) finish_(openAtLogin_);
}

} // namespace fenro
