#pragma once

#include "fenro/settings/TakenKeys.h"
#include "platform/KeyLabels.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// The sentences that say which keys another program holds (see TakenKeys): what is held and by
// whom, what still works, and how to free them; each combination named on the current keyboard
// layout as the desktop writes it ("Ctrl+Alt+←").
struct TakenKeysLines {
    // Who holds a share: the window manager's name, else "Another program".
    static std::string holder(const TakenKeys::Share& share);
    // Who holds the first share; "Another program" when nothing is held.
    static std::string holder(const TakenKeys& taken);
    // One sentence each, in this order: what each share holds; the second keys that still work;
    // that the panel still runs every layout; and, with `freeing`, how to free each window
    // manager's keys. Nothing when nothing is held.
    // Without a layout the keys are named by the kit's table.
    static std::vector<std::string> sentences(const TakenKeys& taken, std::string_view app, platform::KeyLabels* layout,
                                              bool freeing = true);
    // The sentences joined by spaces.
    static QString text(const TakenKeys& taken, std::string_view app, platform::KeyLabels* layout, bool freeing = true);
    // One combination as the sentences name it.
    static std::string keysText(const wendrix::Shortcut& keys, platform::KeyLabels* layout);
};

} // namespace fenro
