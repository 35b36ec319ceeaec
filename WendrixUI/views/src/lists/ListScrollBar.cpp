/*
 * Styles a scroll bar as a slim, half-transparent grey handle on a clear track, with the arrow
 * buttons collapsed to no height; the rules match vertical bars only.
 */
#include "wendrix/views/lists/ListScrollBar.h"

#include <QScrollBar>

namespace wendrix {

void ListScrollBar::apply(QScrollBar& bar) {
    bar.setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px 2px 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 140); border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
}

} // namespace wendrix
