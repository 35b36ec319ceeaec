#pragma once

#include "wendrix/system/Binding.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace wendrix {
class GlowSwitch;
}

namespace fenro {

class RowTitle;

// A setting that is on or off: its row title at the leading edge and the kit's glowing switch at
// the trailing edge; a click anywhere on the row flips the value. Assistive technologies read the
// title as the switch's name and the detail (or nothing) as its hint.
class SwitchRow : public QWidget {
public:
    SwitchRow(const QString& title, std::optional<QString> detail, wendrix::Binding<bool> isOn, QWidget* parent = nullptr);

    wendrix::GlowSwitch* glowSwitch() const { return switch_; }
    RowTitle* rowTitle() const { return title_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RowTitle* title_;
    wendrix::GlowSwitch* switch_;
};

} // namespace fenro
