/*
 * Paints one selectable row for a command group: highlight, layout glyph, title and a count at the
 * trailing edge. setState stores the selection, the dimming and the count, updates what assistive
 * technologies read and asks for a repaint. paintEvent then draws from those stored values through
 * paintRow, straight onto the widget or, for a dimmed row, by way of an off-screen picture.
 */
#include "fenro/app/settings/shortcuts/GroupButton.h"

#include "fenro/app/controls/SidebarHighlight.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "platform/qt/QtText.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace fenro {

using platform::qt::qstr;

ShortcutsTab::GroupButton::GroupButton(Command::Group group, QWidget* parent)
    : QAbstractButton(parent), group_(group), title_(qstr(Words::group(group))) {
    setObjectName(QStringLiteral("groupButton.") + qstr(std::string(group.rawValue())));
    setFixedHeight(groupRowHeight);
    setCursor(Qt::PointingHandCursor);
    wendrix::KitAccessible::describe(this, QAccessible::Button);
    setAccessibleName(title_);
}

// Equal values return early, so repeated calls cost neither a repaint nor an accessibility update.
// The accessible value sets the count against the group's number of commands, while the painted
// row shows the count alone.
void ShortcutsTab::GroupButton::setState(bool selected, bool dimmed, std::int64_t count) {
    if (selected == selected_ && dimmed == dimmed_ && count == count_) return;
    selected_ = selected;
    dimmed_ = dimmed;
    count_ = count;
    wendrix::KitAccessible::setValue(
        this, qstr(Words::settingsShortcutsSet(count, static_cast<std::int64_t>(group_.commands().size()))));
    wendrix::KitAccessible::setSelected(this, selected);
    update();
}

void ShortcutsTab::GroupButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!dimmed_) {
        paintRow(painter);
        return;
    }
    // Dimmed as one picture, so overlapping strokes do not add up.
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels and tagged with the same ratio, so paintRow can go on using widget
    // coordinates: a 200 by 30 row at ratio 2 gets a 400 by 60 picture.
    QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // The block ends this painter before the picture is drawn below.
        QPainter inner(&picture);
        paintRow(inner);
    }
    painter.setOpacity(dimmedOpacity);
    painter.drawImage(QPointF(0, 0), picture);
}

void ShortcutsTab::GroupButton::paintRow(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const auto accent = wendrix::ViewEnvironment::accent(this);
    SidebarHighlight::paint(painter, QRectF(rect()), selected_, accent, look);
    double x = 8;
    LayoutGlyph::paint(painter, QRectF(x, (height() - 16) / 2.0, 24, 16), LayoutGlyph::Face{group_.commands().front(), selected_, {}},
                       accent, look);
    x += 24 + 9;
    double right = width() - 8;
    if (count_ > 0) {
        const QFont font = wendrix::qFont(wendrix::Font::chip);
        const QString text = QString::number(count_);
        const double w = std::ceil(QFontMetricsF(font).horizontalAdvance(text));
        painter.setFont(font);
        painter.setPen(wendrix::qColor(selected_ ? wendrix::Ink::primary() : wendrix::Ink::tertiary(), look));
        painter.drawText(QRectF(right - w, 0, w, height()), Qt::AlignRight | Qt::AlignVCenter, text);
        // The title gives way to the count: at width 200 with digits 14 wide, right goes from 192
        // to 174, and the title, starting at 8 + 24 + 9 = 41, has 133 left. A count of zero is not
        // drawn and takes no room.
        right -= w + 4;
    }
    QFont font = wendrix::qFont(wendrix::Font::bodyText);
    if (selected_) font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(wendrix::qColor(selected_ ? wendrix::Ink::primary() : wendrix::Ink::secondary(), look));
    const double room = std::max(0.0, right - x);
    painter.drawText(QRectF(x, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(title_, Qt::ElideRight, room));
}

} // namespace fenro
