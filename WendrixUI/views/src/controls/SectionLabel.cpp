/*
 * Turns a title into capitals with 0.6 of extra letter spacing in tertiary ink, leaves showing it
 * to InkText, and marks the widget as a heading for assistive technologies.
 */
#include "wendrix/views/controls/SectionLabel.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/QtTokens.h"

namespace wendrix {

namespace {
QFont tracked() {
    QFont font = qFont(Font::sectionLabel);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}
} // namespace

SectionLabel::SectionLabel(const QString& text, QWidget* parent) : InkText(text.toUpper(), tracked(), Ink::tertiary(), 1, parent) {
    KitAccessible::describe(this, QAccessible::Heading);
}

} // namespace wendrix
