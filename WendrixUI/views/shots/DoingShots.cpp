// The undo line with one and two lines of text, and the doing pieces: the counted confirmation in
// place, danger buttons, busy bars and the file drop area in its three states.

#include "Stage.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/notices/BusyBar.h"
#include "wendrix/views/lists/ConfirmCount.h"
#include "wendrix/views/controls/DangerButton.h"
#include "wendrix/views/filetools/FileDrop.h"
#include "wendrix/views/filetools/FileDropSurface.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/lists/UndoLine.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace wendrix::shots {

namespace {

// Builds sample sheets for the undo line, the confirmation in place, the danger buttons, the busy
// bars and the file drop area, and registers them with the shot book. States that a user would
// normally bring about are set from code: a note is handed to the line, a question is asked, a
// button is put down, a file is delivered. Callbacks are empty, since the samples need just the
// look. Builders that take arguments are wrapped in lambdas that fix them.
std::unique_ptr<QWidget> undoLine(const char* text) {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new UndoLine(new QWidget, true, false, view.get());
    column->addWidget(line);
    line->setNote(UndoNote::make(text, [] {}));
    return view;
}

std::unique_ptr<QWidget> confirmInPlace() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(0, 0, 0, 0);
    // The host comes first because the question is asked through its binding; asking is what fills
    // it.
    auto* host = new ConfirmCount(new QWidget, true, view.get());
    column->addWidget(host);
    // The count of 3 is repeated by hand in the title text, so change the two together.
    CountedConfirm::make(3, QStringLiteral("Delete 3 layouts?"),
                         QStringLiteral("They are removed from the menu and their shortcuts stop working."), QStringLiteral("Delete"),
                         true, [] {})
        .ask(host->binding());
    return view;
}

std::unique_ptr<QWidget> dangerButtons() {
    auto view = stage();
    auto* row = new QHBoxLayout(view.get());
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(16);
    row->addWidget(new DangerButton(QStringLiteral("Delete"), view.get()));
    auto* pressed = new DangerButton(QStringLiteral("Pressed"), view.get());
    pressed->setDown(true);
    // Qt's setDown changes the button's state without emitting pressed, so the signal is sent by
    // hand for whatever listens to it.
    Q_EMIT pressed->pressed();
    row->addWidget(pressed);
    auto* disabled = new DangerButton(QStringLiteral("Disabled"), view.get());
    disabled->setEnabled(false);
    row->addWidget(disabled);
    row->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> busyBars() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    // The three bars differ in the optional parts they get: the first has neither a fraction nor a
    // callback, the second adds a callback, and the third has the fraction 0.5, a callback, a
    // second action called Skip and a further text.
    column->addWidget(new BusyBar(QStringLiteral("Reading the layouts"), std::nullopt, {}, std::nullopt, std::nullopt, view.get()));
    column->addWidget(new BusyBar(QStringLiteral("Reading the layouts"), std::nullopt, [] {}, std::nullopt, std::nullopt, view.get()));
    column->addWidget(new BusyBar(QStringLiteral("Copying 12 files"), 0.5, [] {}, BusyBar::Also{QStringLiteral("Skip"), [] {}},
                                  QStringLiteral("Copying"), view.get()));
    column->addStretch(1);
    return view;
}

// The two flags give the three states: both false is idle, the first alone is targeted and the
// second alone is refused.
std::unique_ptr<QWidget> fileDrop(bool targeted, bool refused) {
    auto view = stage();
    // The test answers false for any URL without looking at it, so whatever is delivered is turned
    // down and the list callback can stay empty. The surface below is built on this object, so the
    // drop has to exist first.
    auto* drop = new FileDrop([](const QUrl&) { return false; }, [](const QList<QUrl>&) {}, view.get());
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new FileDropSurface(*drop, "folder", QStringLiteral("Drop a layout file"),
                                          QStringLiteral("JSON files exported from the settings"),
                                          QStringLiteral("That file is not a layout"), std::nullopt, view.get()));
    drop->setTargeted(targeted);
    // Goes through the drop's own delivery instead of setting a refused state directly. The path
    // is just a sample: the test above does not read it.
    if (refused) drop->deliver({QUrl::fromLocalFile(QStringLiteral("/tmp/picture.png"))});
    return view;
}

} // namespace

void addDoingShots(ShotBook& book) {
    book.addInBothLooks("undo-line.one", QSize(560, 200), [] { return undoLine("Shortcuts reset"); });
    // Has the same size as the one-line shot, so the two differ by their text alone.
    book.addInBothLooks("undo-line.two", QSize(560, 200), [] {
        return undoLine("The shortcuts of every half, third, quarter and grid cell went back to the way they were when "
                        "Fenro was first opened");
    });
    book.addInBothLooks("confirm-in-place", QSize(560, 360), confirmInPlace);
    book.addInBothLooks("danger-button", QSize(420, 90), dangerButtons);
    book.addInBothLooks("busy-bar", QSize(480, 190), busyBars);
    book.addInBothLooks("file-drop.idle", QSize(360, 260), [] { return fileDrop(false, false); });
    book.addInBothLooks("file-drop.targeted", QSize(360, 260), [] { return fileDrop(true, false); });
    book.addInBothLooks("file-drop.refused", QSize(360, 260), [] { return fileDrop(false, true); });
}

} // namespace wendrix::shots
