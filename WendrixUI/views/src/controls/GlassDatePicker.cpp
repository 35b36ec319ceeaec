/*
 * Puts a date field inside a painted rounded box. The field receives the binding, the earliest
 * date and the time flag, while this widget supplies the background, the edge and the text colour.
 * Painting also serves as the moment to catch up: it refreshes the field from the binding and
 * restyles it if the ink has changed.
 */
#include "wendrix/views/controls/GlassDatePicker.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/DateField.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>

namespace wendrix {

GlassDatePicker::GlassDatePicker(const QString& title, Binding<QDateTime> selection, std::optional<QDateTime> earliest, bool time,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("glassDatePicker"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumHeight(int(minHeight));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(padding), 0, int(padding), 0);
    field_ = new DateField(title, std::move(selection), std::move(earliest), time, this);
    row->addWidget(field_, 0, Qt::AlignVCenter);
}

void GlassDatePicker::paintEvent(QPaintEvent*) {
    // The caller's selection may have moved since the last paint.
    field_->refresh();
    const Appearance look = ViewEnvironment::appearance(this);
    const QColor ink = qColor(Ink::primary(), look);
    // The ink last applied is kept in a property on the field. Setting a style sheet restyles the
    // field and asks for another paint, so doing it on each paint would keep the widget
    // repainting.
    if (field_->property("wendrix.ink").value<QColor>() != ink) {
        field_->setProperty("wendrix.ink", ink);
        // HexArgb keeps the ink's alpha, which the plain colour name would drop.
        field_->setStyleSheet(QStringLiteral("background: transparent; color: %1").arg(ink.name(QColor::HexArgb)));
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    painter.fillPath(Painting::roundedRect(bounds, radius), qColor(Surface::fill(), look));
    Painting::strokeInside(painter, bounds, radius, qColor(Surface::stroke(), look), 1);
}

} // namespace wendrix
