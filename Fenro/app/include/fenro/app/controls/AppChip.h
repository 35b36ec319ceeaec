#pragma once

#include "fenro/app/glyphs/AppIcon.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QAbstractButton;

namespace wendrix {
class InkText;
}

namespace fenro {

// The look of an application in a card's list: a capsule holding its icon, its name on one line,
// the card's own controls and a remove button, 6 points apart.
class AppChip : public QWidget {
public:
    // `controls` (may be none) goes between the name and the remove button.
    AppChip(const std::string& appId, const QString& name, const AppIcon::Find& find, QWidget* controls,
            std::function<void()> remove, QWidget* parent = nullptr);

    static constexpr int spacing = 6;
    static constexpr int leading = 6;
    static constexpr int trailing = 10;
    static constexpr int vertical = 5;

    AppIcon* icon() const { return icon_; }
    wendrix::InkText* nameText() const { return name_; }
    QAbstractButton* removeButton() const { return remove_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon* icon_;
    wendrix::InkText* name_;
    QAbstractButton* remove_;
};

} // namespace fenro
