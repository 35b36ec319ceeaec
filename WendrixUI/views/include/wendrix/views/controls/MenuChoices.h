#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace wendrix {

// The lines of a menu of choices grouped in sections: a divider before every section but the
// first, a header for a titled section that has items, then one line per item.
struct MenuChoices {
    struct Item {
        QString text;
        bool checked = false;
        bool enabled = true;
    };
    struct Section {
        std::optional<QString> title;
        std::vector<Item> items;
    };
    struct Entry {
        enum class Kind { divider, header, item };
        Kind kind = Kind::item;
        QString text;
        // The item's place: its section and its index in it; -1 for dividers and headers.
        int section = -1;
        int item = -1;
        bool checked = false;
        bool enabled = true;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static std::vector<Entry> entries(const std::vector<Section>& sections);
};

} // namespace wendrix
