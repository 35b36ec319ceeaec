// The glass stepper at its lower bound, in the middle of its range, focused, and typed.

#include "Stage.h"
#include "wendrix/views/controls/GlassStepper.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QHBoxLayout>

#include <cstdint>
#include <memory>

namespace wendrix::shots {

namespace {

QString plain(std::int64_t v) { return QString::number(v); }

// The view comes back laid out but not shown. The stepper is built with 1, 6 and 1 as its fixed
// numbers, so the value 1 used by the "min" shot sits on the lower bound, while 3 and 4 lie inside
// the range.
std::unique_ptr<QWidget> stepper(std::int64_t value, bool typed, bool focused) {
    auto view = stage();
    auto* row = new QHBoxLayout(view.get());
    row->setContentsMargins(24, 18, 24, 18);
    auto* control = new GlassStepper(QStringLiteral("Border width"), Binding<std::int64_t>::constant(value), 1, 6, 1, typed, plain,
                                     view.get());
    row->addWidget(control);
    row->addStretch(1);
    // Qt gives keyboard focus only to a visible widget, so the view is shown before the stepper
    // asks for focus. The other shots leave showing the view to their caller.
    if (focused) {
        view->show();
        control->setFocus();
    }
    return view;
}

} // namespace

void addStepperShots(ShotBook& book) {
    book.addInBothLooks("glass-stepper.min", QSize(160, 62), [] { return stepper(1, false, false); });
    book.addInBothLooks("glass-stepper.middle", QSize(160, 62), [] { return stepper(3, false, false); });
    book.addInBothLooks("glass-stepper.focused", QSize(160, 62), [] { return stepper(3, false, true); });
    book.addInBothLooks("glass-stepper.typed", QSize(160, 62), [] { return stepper(4, true, false); });
}

} // namespace wendrix::shots
