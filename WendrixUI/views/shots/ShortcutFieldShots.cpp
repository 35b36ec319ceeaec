// The shortcut recorder idle, set, clashing, with its clear button and shown as recording;
// recording; and refused.

#include "Stage.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QKeyEvent>

#include <memory>

namespace wendrix::shots {

namespace {

const Shortcut leftHalf{123, Shortcut::Modifiers::control | Shortcut::Modifiers::option};

ShortcutField* field(QWidget* parent, std::optional<Shortcut> shortcut, bool clashes, ShortcutField::Services services = {}) {
    return new ShortcutField(QStringLiteral("Left half"), shortcut, clashes, false, [](std::optional<Shortcut>) {},
                             std::move(services), parent);
}

std::unique_ptr<QWidget> states() {
    auto view = stage();
    auto* grid = new QGridLayout(view.get());
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->addWidget(field(view.get(), std::nullopt, false), 0, 0);
    grid->addWidget(field(view.get(), leftHalf, false), 0, 1);
    grid->addWidget(field(view.get(), leftHalf, true), 1, 0);
    auto* hovered = field(view.get(), leftHalf, false);
    grid->addWidget(hovered, 1, 1);
    QEnterEvent enter(QPointF(60, 13), QPointF(60, 13), QPointF(60, 13));
    QCoreApplication::sendEvent(hovered, &enter);
    auto* shows = field(view.get(), std::nullopt, false);
    ViewEnvironment::setShowsShortcutRecording(shows, true);
    grid->addWidget(shows, 2, 0);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return view;
}

// A field that records, after a refused key press when asked.
std::unique_ptr<QWidget> recording(bool refused) {
    auto view = stage();
    // No bell in the gallery, and no registry of the program's.
    static HotKeys quiet;
    ShortcutField::Services services;
    services.hotKeys = &quiet;
    services.beep = [] {};
    auto* f = field(view.get(), leftHalf, false, services);
    f->move(20, 16);
    f->startRecording();
    if (refused) {
        // K alone (its X keycode).
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, 45, 0, 0);
        QCoreApplication::sendEvent(f, &press);
    }
    return view;
}

} // namespace

void addShortcutFieldShots(ShotBook& book) {
    book.addInBothLooks("shortcut-field", QSize(408, 130), states);
    book.addInBothLooks("shortcut-field-recording", QSize(170, 58), [] { return recording(false); });
    book.addInBothLooks("shortcut-field-refused", QSize(170, 58), [] { return recording(true); });
}

} // namespace wendrix::shots
