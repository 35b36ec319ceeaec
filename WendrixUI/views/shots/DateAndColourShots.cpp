// The date picker with and without time, and colour wells.

#include "Stage.h"
#include "wendrix/views/controls/GlassColorWell.h"
#include "wendrix/views/controls/GlassDatePicker.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace wendrix::shots {

namespace {

// Builds two sample sheets, one of date pickers and one of colour wells, and gives their builder
// functions to the shot book under a name and a size. The controls are bound to constants, so the
// samples need no variable that outlives the call. The stage owns the controls as their Qt parent.
std::unique_ptr<QWidget> datePickers() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    const QDateTime when(QDate(2026, 12, 12), QTime(21, 30));
    column->addWidget(new GlassDatePicker(QStringLiteral("Start date"), Binding<QDateTime>::constant(when), std::nullopt, false, view.get()));
    column->addWidget(new GlassDatePicker(QStringLiteral("Reminder"), Binding<QDateTime>::constant(when), when, true, view.get()));
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> colourWells() {
    auto view = stage();
    auto* row = new QHBoxLayout(view.get());
    row->setContentsMargins(24, 16, 24, 16);
    row->setSpacing(10);
    for (const QColor& colour : {QColor(0x5B, 0x5B, 0xF0), QColor(0xE8, 0x4D, 0x3D), QColor(255, 255, 255), QColor(20, 160, 90, 128)}) {
        // The last argument is worked out from the colour: the first three have the default alpha
        // of 255 and pass false, the fourth has 128 and passes true.
        row->addWidget(new GlassColorWell(QStringLiteral("Colour"), Binding<QColor>::constant(colour), colour.alpha() < 255, view.get()));
    }
    row->addStretch(1);
    return view;
}

} // namespace

void addDateAndColourShots(ShotBook& book) {
    book.addInBothLooks("date-picker", QSize(260, 110), datePickers);
    book.addInBothLooks("colour-well", QSize(200, 60), colourWells);
}

} // namespace wendrix::shots
