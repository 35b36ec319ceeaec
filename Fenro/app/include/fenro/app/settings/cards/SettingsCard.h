#pragma once

#include "wendrix/views/controls/GlassCard.h"

#include <QString>

namespace fenro {

// A settings card: its title as a section label over the content, 12 points apart, padded 16
// points on every side, on the kit's glass card of radius 14. It grows without limit both ways
// with its content kept at the top-leading corner, so the last card of a column reaches the
// column's bottom.
class SettingsCard : public wendrix::GlassCard {
public:
    SettingsCard(const QString& title, QWidget* content, QWidget* parent = nullptr);

    static constexpr int padding = 16;
    static constexpr int spacing = 12;

    QWidget* content() const { return content_; }

private:
    QWidget* content_;
};

} // namespace fenro
