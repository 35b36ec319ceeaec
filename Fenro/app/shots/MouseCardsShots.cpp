// The click-trigger pieces of the windows tab: key chips off and on, with one- and two-character
// symbols.

#include "AppStage.h"
#include "fenro/app/KeyChip.h"
#include "wendrix/views/ShotBook.h"

namespace fenro::shots {

namespace {

std::unique_ptr<QWidget> keyChips() {
    std::vector<QWidget*> chips;
    for (const bool on : {false, true})
        for (const char* symbol : {"⌃", "⌥", "⇧", "⌘", "fn"}) chips.push_back(new KeyChip(QString::fromUtf8(symbol), on, [] {}));
    return rowStage(chips, 3);
}

} // namespace

void addMouseCardsShots(wendrix::ShotBook& book) { book.addInBothLooks("keyChips", QSize(420, 62), keyChips); }

} // namespace fenro::shots
