// The click-trigger cards of the windows tab (mouse buttons, title bar, new windows) switched off,
// switched on with nothing listed, and switched on with two bindings and two applications; and
// the key chips off and on, with one- and two-character symbols.

#include "AppStage.h"
#include "ModelWorld.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/app/controls/KeyChip.h"
#include "fenro/app/settings/windows/MouseCardRows.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

namespace fenro::shots {

namespace {

// Five chips off, then the same five on, ten in one row. Their click handlers do nothing.
std::unique_ptr<QWidget> keyChips() {
    std::vector<QWidget*> chips;
    for (const bool on : {false, true})
        for (const char* symbol : {"Ctrl", "Alt", "Shift", "Super", "Fn"}) chips.push_back(new KeyChip(QString::fromUtf8(symbol), on, [] {}));
    return rowStage(chips, 3);
}

enum class Cards { off, empty, filled };

// Each call makes a world of its own, settles the model's settings, and only then builds the cards
// from that model. The holder owns both and deletes the cards before the world they refer to.
wendrix::ShotBook::Make cards(Cards state) {
    return [state] {
        auto holder = std::make_unique<Holder>(std::make_unique<World>());
        World& w = holder->world();
        FenroModel& model = *w.model;
        model.dialogs = Dialogs{};
        // Set in all three states, so the title bar's own action is the same whether the triggers
        // are off or on.
        w.titleBarClick.set(platform::TitleBarAction::maximize);
        // For `off` the settings stay as the world started them.
        if (state != Cards::off) {
            model.change([state](FenroSettings& s) {
                using Mods = wendrix::Shortcut::Modifiers;
                s.triggers.mouseOn = s.triggers.titleBarOn = s.triggers.newWindowsOn = true;
                // `empty` stops here: the three switches are on, while the bindings, commands and
                // ignored applications keep their starting values.
                if (state != Cards::filled) return;
                // Two bindings, the second with two modifiers joined by `|`, so the card shows
                // more than one row and a combined set of keys.
                s.triggers.mouse = {{2, Mods::command, Command::leftHalf}, {4, Mods::control | Mods::option, Command::almostFull}};
                s.triggers.titleBarCommand = Command::center;
                s.triggers.newWindowsCommand = Command::rightHalf;
                s.triggers.titleBarIgnored = {{"org.example.Editor", "Editor", IgnoreScope::keys},
                                              {"org.example.Terminal", "Terminal", IgnoreScope::keys}};
            });
        }
        auto* stage = new wendrix::Backdrop;
        wendrix::ViewEnvironment::setAccent(stage, wendrix::Accent(w.context->accent()));
        wendrix::ViewEnvironment::setOffscreen(stage, true);
        auto* column = new QVBoxLayout(stage);
        column->setContentsMargins(18, 18, 18, 18);
        // The mouse card stands alone in the first list, the title-bar and new-windows cards share
        // the second.
        column->addWidget(new Columns({MouseCardRows::mouseCard(model)},
                                      {MouseCardRows::titleBarCard(model), MouseCardRows::newWindowsCard(model)}));
        // Takes up the height left over, so the cards are not stretched to fill the shot.
        column->addStretch(1);
        holder->hold(stage);
        return holder;
    };
}

} // namespace

void addMouseCardsShots(wendrix::ShotBook& book) {
    book.addInBothLooks("keyChips", QSize(445, 62), keyChips);
    // The heights are fixed by hand for each state, 300, 500 and 520, so a card that grows needs
    // its number raised here.
    book.addInBothLooks("windows.triggerCards.off", QSize(900, 300), cards(Cards::off));
    book.addInBothLooks("windows.triggerCards.empty", QSize(900, 500), cards(Cards::empty));
    book.addInBothLooks("windows.triggerCards.filled", QSize(900, 520), cards(Cards::filled));
}

} // namespace fenro::shots
