// The settings window's shortcuts tab: searched, filtered to its clashes (with rows cleared, given
// other keys and a second key), with nothing matching, with an undo note over it, and searched
// for the shelf's keys, and beside icewm, which holds the Super key. The full list is the settings
// window's own shot.

#include "SettingsWorld.h"
#include "fenro/app/settings/cards/MoreButton.h"
#include "fenro/app/settings/shortcuts/ShortcutsTab.h"
#include "wendrix/views/gallery/ShotBook.h"


#include <functional>
#include <memory>
#include <string>

namespace fenro::shots {

namespace {

const wendrix::Shortcut::Modifiers hyper =
    wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option | wendrix::Shortcut::Modifiers::command;

// The tab over a world whose settings `arrange` changed first, then put in a state by `act`.
wendrix::ShotBook::Make tabIn(std::function<void(FenroModel&)> arrange, std::function<void(ShortcutsTab&)> act) {
    return [arrange, act] {
        SettingsRoot* root = nullptr;
        auto holder = settingsWindow(SettingsRoot::Tab::shortcuts, &root);
        if (arrange) arrange(*holder->world().model);
        if (auto* tab = dynamic_cast<ShortcutsTab*>(root->page()); tab && act) act(*tab);
        return holder;
    };
}

// Two commands on the right half's keys, one cleared, one with keys of its own and a second key.
void clashing(FenroModel& model) {
    model.edits().setCommandShortcut(Command::leftHalf, wendrix::Shortcut{124, hyper});
    model.edits().setCommandShortcut(Command::topHalf, std::nullopt);
    model.edits().setCommandShortcut(Command::centerHalf, wendrix::Shortcut{46, hyper});
    model.edits().setSecondShortcut("centerHalf", wendrix::Shortcut{46, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option});
}

} // namespace

void addShortcutsTabShots(wendrix::ShotBook& book) {
    const QSize size(960, 700);
    book.addInBothLooks("settings.shortcuts.searched", size, tabIn(clashing, [](ShortcutsTab& tab) { tab.setQuery(QStringLiteral("half")); }));
    book.addInBothLooks("settings.shortcuts.clashes", size, tabIn(clashing, [](ShortcutsTab& tab) { tab.setFilter(ShortcutsTab::Filter::clashes); }));
    book.addInBothLooks("settings.shortcuts.nothingMatches", size,
                        tabIn({}, [](ShortcutsTab& tab) { tab.setQuery(QStringLiteral("no such words")); }));
    book.addInBothLooks("settings.shortcuts.undoNote", size, tabIn(clashing, [](ShortcutsTab& tab) {
                            MoreButton* menu = tab.groupMenu(Command::Group::halves);
                            menu->items().front().run();
                        }));
    // A second key with every modifier but Shift, shown whole in its slot.
    book.addInBothLooks("settings.shortcuts.secondKey", size, tabIn(
                                                                 [](FenroModel& model) {
                                                                     model.edits().setSecondShortcut("centerHalf", wendrix::Shortcut{12, hyper});
                                                                 },
                                                                 [](ShortcutsTab& tab) { tab.setQuery(QStringLiteral("middle")); }));
    book.addInBothLooks("settings.shortcuts.shelf", size, tabIn(clashing, [](ShortcutsTab& tab) { tab.setQuery(QStringLiteral("Shelf")); }));
    // Beside icewm with its default preferences, which holds the Super key of every layout.
    book.addInBothLooks("settings.shortcuts.heldKeys", size, [] {
        SettingsRoot* root = nullptr;
        auto holder = settingsWindow(SettingsRoot::Tab::shortcuts, &root);
        World& w = holder->world();
        for (const auto& [name, keys] : w.model->settings().bindings(false))
            if (keys.modifiers.contains(wendrix::Shortcut::Modifiers::command)) w.service.refused.insert(keys);
        w.desktop.setWindowManagerName("IceWM 3.3.1 (Linux/x86_64)");
        w.model->readWindowManager();
        return holder;
    });
}

} // namespace fenro::shots
