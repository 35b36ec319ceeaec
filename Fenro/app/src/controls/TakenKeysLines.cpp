/*
 * Puts keyboard shortcuts that others already hold into sentences for the user. text joins with
 * spaces what sentences collects, and sentences names each holder through holder and words each
 * shortcut through keysText. The order of the sentences is fixed: what is held, share by share,
 * then the keys in stillWork, then the remark on layouts, and last the advice on freeing keys.
 */
#include "fenro/app/controls/TakenKeysLines.h"

#include "fenro/words/PanelWords.h"
#include "wendrix/system/KeyboardLayout.h"
#include "wendrix/texts/Formatting.h"
#include "platform/qt/QtText.h"

#include <QStringList>

namespace fenro {

using platform::qt::qstr;

std::string TakenKeysLines::holder(const TakenKeys::Share& share) {
    // A missing name and an empty one both fall back to the general word, so no sentence gets a
    // blank holder.
    return share.manager && !share.manager->empty() ? *share.manager : Words::keysSomeone();
}

std::string TakenKeysLines::holder(const TakenKeys& taken) {
    // With several shares only the first one's holder is given. The empty list is caught first
    // because front() on it is undefined.
    return taken.shares.empty() ? Words::keysSomeone() : holder(taken.shares.front());
}

std::string TakenKeysLines::keysText(const wendrix::Shortcut& keys, platform::KeyLabels* layout) {
    // A null layout is allowed; the shortcut then gives its own display text.
    return layout ? wendrix::KeyboardLayout::text(*layout, keys.keyCode, keys.modifiers) : keys.displayText();
}

std::vector<std::string> TakenKeysLines::sentences(const TakenKeys& taken, std::string_view app, platform::KeyLabels* layout,
                                                   bool freeing) {
    auto named = [&](const wendrix::Shortcut& keys) { return keysText(keys, layout); };
    std::vector<std::string> out;
    for (const TakenKeys::Share& share : taken.shares) {
        const std::string who = holder(share);
        // wholeKey and combos are tested separately, so one share can add two sentences, one, or
        // none.
        if (share.wholeKey) out.push_back(Words::keysHeldKey(who, share.wholeKey->text(), app));
        if (!share.combos.empty()) {
            std::vector<std::string> combos;
            for (const auto& keys : share.combos) combos.push_back(named(keys));
            out.push_back(Words::keysHeldCombos(who, wendrix::Formatting::list(combos), app));
        }
    }
    if (!taken.stillWork.empty()) {
        std::vector<std::string> seconds;
        for (const auto& second : taken.stillWork) seconds.push_back(named(second.keys));
        out.push_back(Words::keysHeldSecond(wendrix::Formatting::list(seconds)));
    }
    if (taken.layouts) out.push_back(Words::keysHeldPanel());
    // A second pass over the shares keeps the advice behind all statements about what is held.
    if (freeing)
        for (const TakenKeys::Share& share : taken.shares)
            if (share.freeing) out.push_back(Words::keysFree(*share.freeing));
    return out;
}

QString TakenKeysLines::text(const TakenKeys& taken, std::string_view app, platform::KeyLabels* layout, bool freeing) {
    QStringList parts;
    for (const auto& sentence : sentences(taken, app, layout, freeing)) parts << qstr(sentence);
    return parts.join(QLatin1Char(' '));
}

} // namespace fenro
