/*
 * Draws a clickable folder symbol with a name beside it, in the ink of the current accent. The
 * constructor fixes the name, font and spoken description, and QAbstractButton turns clicks and
 * keys into signals for the owner. The size hints and the painting assume the same row of symbol,
 * gap and text, so a change to one needs the same change in the other.
 */
#include "wendrix/views/controls/FolderLink.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

using platform::qt::qstr;
using platform::qt::stdstr;

FolderLink::FolderLink(const QString& name, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("folderLink"));
    setText(name);
    QFont font = qFont(Font::detail);
    font.setWeight(QFont::Medium);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    KitAccessible::describe(this, QAccessible::Link);
    const QString says = qstr(Copy::Doing::showFolder(stdstr(name)));
    setAccessibleName(says);
    setToolTip(says);
}

QSize FolderLink::sizeHint() const {
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(symbolSide + spacing + metrics.horizontalAdvance(text()))),
                 int(std::ceil(std::max(symbolSide, metrics.height()))));
}

// Leaves out the name, so a layout may squeeze the link down to its symbol and gap.
QSize FolderLink::minimumSizeHint() const { return QSize(int(symbolSide + spacing), sizeHint().height()); }

void FolderLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = qColor(ViewEnvironment::accent(this).ink, this);
    SymbolPainter::paint(painter, "folder", QRectF(0, (height() - symbolSide) / 2, symbolSide, symbolSide), ink, FontWeight::medium);
    // The width stops at zero when the widget is narrower than symbol and gap; elidedText then
    // shortens the name to the room left.
    const QRectF label(symbolSide + spacing, 0, std::max(0.0, width() - symbolSide - spacing), height());
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, label.width()));
}

} // namespace wendrix
