/*
 * Stacks an optional title above an optional detail line; a part that is not given gets no widget
 * and so takes no space.
 */
#include "fenro/app/RowTitle.h"

#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/InkText.h"
#include "wendrix/views/QtTokens.h"

#include <QVBoxLayout>

namespace fenro {

RowTitle::RowTitle(std::optional<QString> title, std::optional<QString> detail, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rowTitle"));
    // Takes the spare width of a row, while the height follows the texts.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Only nullopt leaves the label out; an empty string still makes one.
    if (title) {
        title_ = new wendrix::InkText(*title, wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 0, this);
        title_->setObjectName(QStringLiteral("rowTitle.title"));
        column->addWidget(title_);
    }
    // Without a title this is the only item, so the spacing of 2 does not show.
    if (detail) {
        detail_ = new wendrix::InkText(*detail, wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0, this);
        detail_->setObjectName(QStringLiteral("rowTitle.detail"));
        column->addWidget(detail_);
    }
}

} // namespace fenro
