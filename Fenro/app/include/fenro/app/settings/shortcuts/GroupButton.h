#pragma once

#include "fenro/app/settings/shortcuts/ShortcutsTab.h"

#include <QAbstractButton>
#include <QString>

#include <cstdint>

class QPainter;

namespace fenro {

// One group in the Shortcuts tab's side list: its first command's picture, its title and how
// many of its commands have keys, on the sidebar highlight while it is the lit group; dimmed while
// the narrowed list shows none of it.
class ShortcutsTab::GroupButton : public QAbstractButton {
public:
    GroupButton(Command::Group group, QWidget* parent);

    Command::Group group() const { return group_; }
    bool selected() const { return selected_; }
    bool isDimmed() const { return dimmed_; }
    std::int64_t count() const { return count_; }

    void setState(bool selected, bool dimmed, std::int64_t count);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintRow(QPainter& painter);

    Command::Group group_;
    QString title_;
    bool selected_ = false;
    bool dimmed_ = false;
    std::int64_t count_ = -1;
};

} // namespace fenro
