#pragma once

#include "fenro/app/settings/shortcuts/ShortcutsTab.h"

#include <QWidget>

#include <vector>

namespace wendrix {
class InkText;
}

namespace fenro {

class MoreButton;
class ShortcutRow;

// A group's block of the Shortcuts tab's command list: its label with the group's menu, its rows
// with hairlines between them and, in the full list, its note.
class ShortcutsTab::GroupSection : public QWidget {
public:
    GroupSection(ShortcutsTab& tab, Command::Group group, QWidget* parent);

    Command::Group group() const { return group_; }
    MoreButton* menu() const { return menu_; }
    QWidget* note() const;
    ShortcutRow* row(Command command) const;

    // Lists `listed` (none: the section is hidden), with the note only in the full list.
    void follow(const std::vector<Command>* listed, bool full);

private:
    ShortcutsTab& tab_;
    Command::Group group_;
    MoreButton* menu_ = nullptr;
    std::vector<ShortcutRow*> rows_;
    std::vector<QWidget*> lines_;
    wendrix::InkText* note_ = nullptr;
};

} // namespace fenro
