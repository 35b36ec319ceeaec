/*
 * Flattens sections into one list of menu lines: a divider before each section but the first, a
 * header if it has both title and items, then the items. Items carry their two indexes; dividers
 * and headers carry -1.
 */
#include "wendrix/views/controls/MenuChoices.h"

namespace wendrix {

std::vector<MenuChoices::Entry> MenuChoices::entries(const std::vector<Section>& sections) {
    std::vector<Entry> out;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        if (s > 0) out.push_back(Entry{Entry::Kind::divider, {}, -1, -1, false, false});
        if (section.title && !section.items.empty()) out.push_back(Entry{Entry::Kind::header, *section.title, -1, -1, false, false});
        for (std::size_t i = 0; i < section.items.size(); ++i) {
            const Item& item = section.items[i];
            out.push_back(Entry{Entry::Kind::item, item.text, int(s), int(i), item.checked, item.enabled});
        }
    }
    return out;
}

} // namespace wendrix
