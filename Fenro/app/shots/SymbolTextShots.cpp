// The symbol-and-text widget in each of its looks: marks in an ink and in the accent, a row's
// mark beside its title, card notes in the tertiary and secondary inks (one wrapping over three
// lines), and the panel's status lines.

#include "AppStage.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/cards/SettingsPage.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QVBoxLayout>

namespace fenro::shots {

namespace {

// Lays out samples of the symbol-and-text widget for the shot book, one function for each kind:
// bare marks in a row, notes inside a settings card, and status lines placed straight on the
// stage. The functions take no arguments and return a new stage, so the book can be given them
// directly as makers.
std::unique_ptr<QWidget> marks() {
    using wendrix::FontWeight;
    // Four marks name their ink, while the two accent marks take none because the accent colours
    // them. The third mark passes no weight, to cover that case too.
    return rowStage({SymbolText::mark("rectangle.3.group", 14, FontWeight::semibold, wendrix::Ink::secondary(), QSize(30, 20)),
                     SymbolText::mark("info.circle", 11, FontWeight::medium, wendrix::Ink::tertiary(), QSize(13, 13)),
                     SymbolText::mark("rectangle.split.3x1", 13, std::nullopt, wendrix::Ink::secondary(), QSize(16, 16)),
                     SymbolText::mark("exclamationmark.triangle.fill", 11, FontWeight::semibold, wendrix::Ink::danger(), QSize(14, 14)),
                     SymbolText::accentMark("checkmark.circle.fill", 15, FontWeight::semibold, QSize(18, 18)),
                     SymbolText::accentMark("plus.circle.fill", 12, FontWeight::semibold, QSize(16, 16))},
                    12);
}

std::unique_ptr<QWidget> notes() {
    QVBoxLayout* column = nullptr;
    // The stage comes back as the result and its column through the pointer, so the column may be
    // used only while the stage lives.
    auto view = appStage(&column);
    column->addWidget(new SettingsCard(
        QStringLiteral("Notes"),
        SettingsPage::stack({SymbolText::note("info.circle", QStringLiteral("A note in the tertiary ink."), wendrix::Ink::tertiary()),
                             SymbolText::note("exclamationmark.triangle.fill",
                                              QStringLiteral("A note in the secondary ink, long enough to wrap onto a second line and "
                                                             "then a third one, its symbol level with the first."),
                                              wendrix::Ink::secondary()),
                             SymbolText::note("pause.circle.fill", QStringLiteral("Paused."), wendrix::Ink::secondary())},
                            8)));
    // The stretch takes the spare height, so the card stays at the top at its natural height.
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> statusLines() {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    column->addWidget(SymbolText::status("pause.circle.fill", QStringLiteral("Paused: no keys or drags move windows.")));
    // The long text sits between two short ones, so the shot also shows how a wrapped line pushes
    // the next one down.
    column->addWidget(SymbolText::status("exclamationmark.triangle.fill",
                                         QStringLiteral("Another program holds two of the shortcuts; they are marked in the list, and "
                                                        "this line wraps below its symbol.")));
    column->addWidget(SymbolText::status("hand.raised.fill", QStringLiteral("Ignoring Terminal.")));
    column->addStretch(1);
    return view;
}

} // namespace

void addSymbolTextShots(wendrix::ShotBook& book) {
    book.addInBothLooks("symbol-text.marks", QSize(320, 60), marks);
    // Where the long texts wrap depends on these widths, so a change of width can alter the number
    // of lines and the height needed.
    book.addInBothLooks("symbol-text.notes", QSize(360, 190), notes);
    book.addInBothLooks("symbol-text.status", QSize(300, 160), statusLines);
}

} // namespace fenro::shots
