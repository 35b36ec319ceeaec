// The file tools' pieces: the area sidebar with busy, counted and selected tiles, the action bar
// ready and busy, the done card and suggestion cards with and without a tick box.

#include "Stage.h"
#include "wendrix/views/filetools/ActionBar.h"
#include "wendrix/views/filetools/AreaSidebar.h"
#include "wendrix/views/notices/DoneCard.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/notices/SuggestionCard.h"
#include "platform/sim/SimPasteboard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace wendrix::shots {

namespace {

// Builds sample sheets for the file tools: the area sidebar, the action bar, the done card and the
// suggestion cards. Each builder fills a stage with made-up values and returns it, and the last
// function registers the builders with their sizes. Because the sheet lives on after its builder
// returns, the selection and the pasteboard that the pieces are given are static locals, shared by
// all sheets from the same builder.
std::unique_ptr<QWidget> sidebar() {
    auto view = stage();
    auto* row = new QHBoxLayout(view.get());
    row->setContentsMargins(0, 0, 0, 0);
    // Static because the binding below is made over this variable and is used after the function
    // returns. The value 2 matches the id of the Renamed area, so that tile is the selected one;
    // an id missing from the list would match no tile.
    static int selected = 2;
    // The tiles cover different mixes: a count alone, a count with a half-done fraction, busy with
    // no known fraction, a four-digit count with a long title, and a fraction near its start with
    // no count.
    std::vector<FlowArea<int>> areas{
        {1, QStringLiteral("Photos"), "folder", std::nullopt, 12, QStringLiteral("12 photos"), 0},
        {2, QStringLiteral("Renamed"), "checkmark", AreaBusy::fraction(0.5), 3, QStringLiteral("3 files"), 0},
        {3, QStringLiteral("Locked"), "lock.fill", AreaBusy::unknown(), std::nullopt, {}, 0},
        {4, QStringLiteral("Skipped files"), "exclamationmark.triangle.fill", std::nullopt, 1480, QStringLiteral("1480 files"), 0},
        {5, QStringLiteral("Stacks"), "square.stack.3d.down.right", AreaBusy::fraction(0.05), std::nullopt, {}, 0},
    };
    row->addWidget(new AreaSidebar<int>(areas, Binding<int>::over(selected), nullptr, {}, view.get()));
    row->addStretch(1);
    return view;
}

// The bar is the same in both shots apart from its running state, which stays empty unless busy is
// set.
std::unique_ptr<QWidget> actionBar(bool busy) {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(0, 0, 0, 0);
    // The stretch is added before the bar, which pushes the bar to the bottom of the sheet.
    column->addStretch(1);
    std::optional<ActionBar::Busy> running;
    if (busy) running = ActionBar::Busy{QStringLiteral("Renaming 12 files"), 0.4, [] {}, std::nullopt, std::nullopt};
    column->addWidget(new ActionBar(QStringLiteral("Rename 12 files by the date they were taken"), QStringLiteral("Rename"), true, true,
                                    running, ActionBar::Note{QStringLiteral("3 files are skipped"), QStringLiteral("Shows them"), [] {}},
                                    [] {}, view.get()));
    return view;
}

std::unique_ptr<QWidget> doneCard() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(0, 0, 0, 0);
    // A simulated pasteboard stands in for the desktop's clipboard. It is static so that it
    // outlasts this function along with the card that is given it.
    static platform::SimPasteboard board;
    // The formatter gets a double and rounds it to a whole number, so 11.6 reads as 12 files and
    // no decimals show. Two skipped files are listed with their reasons, beside a separate total
    // of 40.
    column->addWidget(new DoneCard(
                          12, [](double v) { return QString::number(std::lround(v)) + QStringLiteral(" files"); },
                          QStringLiteral("Renamed by the date each was taken. The old names are kept in the log."),
                          {{QStringLiteral("IMG_0001.heic"), QStringLiteral("locked")}, {QStringLiteral("notes.txt"), QStringLiteral("no date")}},
                          DoneCard::SkippedAll{40, [] { return QString(); }}, board, [] {}, {QStringLiteral("Done"), [] {}}, view.get()),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> suggestionCards() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    // This card has the optional parts filled in: a size, a path and a tick that is on.
    column->addWidget(new SuggestionCard(QStringLiteral("Old downloads"), 1200000, QStringLiteral("Not opened in a year"),
                                         QStringLiteral("~/Downloads/Archive"), "folder", std::nullopt, QStringLiteral("Open"), true,
                                         SuggestionCard::Tick{TickState::on, true, std::nullopt, [] {}}, [] {}, view.get()));
    // The counterpart leaves out the size, the path and the tick, and passes a note, Still
    // comparing, where the first card has none.
    column->addWidget(new SuggestionCard(QStringLiteral("Duplicate photos"), std::nullopt,
                                         QStringLiteral("Two copies of the same pictures in different folders"), std::nullopt,
                                         "square.stack.3d.down.right", QStringLiteral("Still comparing"), QStringLiteral("Show"), false,
                                         std::nullopt, [] {}, view.get()));
    column->addStretch(1);
    return view;
}

} // namespace

void addFlowShots(ShotBook& book) {
    book.addInBothLooks("area-sidebar", QSize(240, 460), sidebar);
    book.addInBothLooks("action-bar.ready", QSize(520, 110), [] { return actionBar(false); });
    book.addInBothLooks("action-bar.busy", QSize(520, 110), [] { return actionBar(true); });
    book.addInBothLooks("done-card", QSize(460, 480), doneCard);
    book.addInBothLooks("suggestion-card", QSize(460, 260), suggestionCards);
}

} // namespace wendrix::shots
