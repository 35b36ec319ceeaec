#pragma once

#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"
#include "wendrix/tokens/Color.h"
#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/tokens/FontToken.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QRectF>

class QLineEdit;
class QWidget;

// The design tokens as Qt values. Views resolve their colours when they paint, in the look of the
// widget they paint (see `ViewEnvironment::appearance`).
namespace wendrix {

QColor qColor(const Color& color);
QColor qColor(const DynamicColor& token, Appearance appearance);
QColor qColor(const DynamicColor& token, const QWidget* in);

// The application font at the token's size (a design point is a device-independent pixel) and
// weight. There is no rounded face: the rounded tokens use the same family.
QFont qFont(const FontToken& token);

// The gradient from its top colour at the top edge of `rect` to its bottom colour at the bottom.
QLinearGradient qGradient(const VerticalGradient& gradient, const QRectF& rect, Appearance appearance);

// Gives a text input the primary ink for its text and the tertiary ink for its prompt in a look;
// the palette is set only when it differs.
void inkInput(QLineEdit& input, Appearance appearance);

} // namespace wendrix
