#pragma once

#include <QFont>

namespace wendrix {

// The desktop's standard text styles, for views that do not draw the kit's glass look: the
// application font at the style's size (title 22, title3 15, headline 13 semibold, body 13,
// callout 12, caption 10).
enum class PlainTextStyle { title, title3, headline, body, callout, caption };

double plainTextSize(PlainTextStyle style);
QFont plainFont(PlainTextStyle style);

} // namespace wendrix
