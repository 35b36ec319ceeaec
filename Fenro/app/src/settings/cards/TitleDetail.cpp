/*
 * Stacks a title over a detail line and presents the pair to assistive technologies as a single
 * element. Both texts are set once, in the constructor.
 */
#include "fenro/app/settings/cards/TitleDetail.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QVBoxLayout>

namespace fenro {

TitleDetail::TitleDetail(const QString& title, const QString& detail, QWidget* parent)
    : QWidget(parent),
      title_(new wendrix::InkText(title, wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 0, this)),
      detail_(new wendrix::InkText(detail, wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0, this)) {
    setObjectName(QStringLiteral("titleDetail"));
    title_->setObjectName(QStringLiteral("titleDetail.title"));
    detail_->setObjectName(QStringLiteral("titleDetail.detail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addWidget(title_);
    column->addWidget(detail_);
    // One element for assistive technologies: the two lines read together.
    setAccessibleName(title + QStringLiteral(", ") + detail);
    // The names of the two lines are cleared because the joined name above already holds both, as
    // in "Title, Detail".
    title_->setAccessibleName(QString());
    detail_->setAccessibleName(QString());
    // A narrower column may wrap the lines and need more height, so the layout must ask for the
    // height that fits a given width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace fenro
