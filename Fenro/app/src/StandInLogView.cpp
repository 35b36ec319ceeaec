/*
 * Puts a single heading on an otherwise empty page; no log lines are read or shown here.
 */
#include "fenro/app/StandInLogView.h"

#include "fenro/Words.h"
#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/InkText.h"
#include "wendrix/views/QtTokens.h"

#include <QVBoxLayout>

namespace fenro {

StandInLogView::StandInLogView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("standIn.log"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 40, 24, 24);
    column->addWidget(new wendrix::InkText(QString::fromStdString(Words::logTitle()), wendrix::qFont(wendrix::Font::heading),
                                           wendrix::Ink::secondary(), 1, this));
    // Takes the spare height, so the heading stays at the top instead of being given a share of
    // it.
    column->addStretch(1);
}

} // namespace fenro
