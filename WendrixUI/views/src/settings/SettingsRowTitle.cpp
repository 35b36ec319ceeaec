/*
 * Stacks an optional title above an optional detail line and hands the same texts to assistive
 * technologies as the widget's name and description. A part that is left out gets no widget, so it
 * takes up no height.
 */
#include "wendrix/views/settings/SettingsRowTitle.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QVBoxLayout>

namespace wendrix {

SettingsRowTitle::SettingsRowTitle(std::optional<QString> title, std::optional<QString> detail, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rowTitle"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (title) {
        title_ = new InkText(*title, qFont(Font::rowTitle), Ink::primary(), 0, this);
        title_->setObjectName(QStringLiteral("rowTitle.title"));
        column->addWidget(title_);
        setAccessibleName(*title);
    }
    // An empty detail counts as none, while an empty title that was passed in still gets its line.
    if (detail && !detail->isEmpty()) {
        detail_ = new InkText(*detail, qFont(Font::detail), Ink::secondary(), 0, this);
        detail_->setObjectName(QStringLiteral("rowTitle.detail"));
        column->addWidget(detail_);
        setAccessibleDescription(*detail);
    }
}

} // namespace wendrix
