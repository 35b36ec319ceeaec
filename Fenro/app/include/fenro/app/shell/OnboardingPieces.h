#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QLayout;

namespace wendrix {
class InkText;
}

namespace fenro::onboarding {

// What the guide's three pages are built of.

// The pages' inset from the window's sides.
constexpr int pageInset = 44;

// Takes every item out of a page's layout and deletes it with its widget, for the page to be
// built again.
void clearPage(QLayout* layout);

// A centred, wrapping lead at most `maxWidth` wide.
wendrix::InkText* lead(const QString& s, QWidget* parent, int maxWidth = 420);

wendrix::InkText* title(const QString& s, QWidget* parent);

// A card of the guide's glass; `column` is set to its column of content.
QWidget* card(QWidget* parent, QMargins margins, QBoxLayout*& column, int spacing);

} // namespace fenro::onboarding
