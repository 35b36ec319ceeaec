/*
 * Turns a text style into a pixel size and then into the application's font at that size; headline
 * shares body's 13 pixels and stands out only by its demi-bold weight.
 */
#include "wendrix/views/paint/PlainTextStyle.h"

#include <QApplication>

namespace wendrix {

double plainTextSize(PlainTextStyle style) {
    switch (style) {
    case PlainTextStyle::title: return 22;
    case PlainTextStyle::title3: return 15;
    case PlainTextStyle::headline:
    case PlainTextStyle::body: return 13;
    case PlainTextStyle::callout: return 12;
    case PlainTextStyle::caption: return 10;
    }
    // A style matched by no case gets the body size.
    return 13;
}

QFont plainFont(PlainTextStyle style) {
    QFont font = QApplication::font();
    font.setPixelSize(int(plainTextSize(style)));
    if (style == PlainTextStyle::headline) font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace wendrix
