#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/views/controls/GlowSwitch.h"

#include <QString>

#include <optional>

namespace wendrix {

class SettingsRowTitle;

// A settings row that is a switch: the row's title and optional detail at the leading edge, the
// kit's switch at the trailing edge at least 32 points away, 12 points above and below. The whole
// row flips the value; assistive technologies read one switch named by the title.
class SettingsSwitch : public GlowSwitch {
public:
    SettingsSwitch(const QString& title, std::optional<QString> detail, Binding<bool> isOn, QWidget* parent = nullptr);

    SettingsRowTitle* rowTitle() const { return title_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    SettingsRowTitle* title_;
};

} // namespace wendrix
