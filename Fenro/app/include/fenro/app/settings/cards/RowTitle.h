#pragma once

#include "wendrix/views/settings/SettingsRowTitle.h"

namespace fenro {

// A settings row's text: the title (when given) in the row-title font and primary ink over the
// detail (when given) in the detail font and secondary ink, 2 points apart, wrapped onto as many
// lines as they need; it takes all the width its row leaves. The kit's row title draws exactly
// this; the application names its own so its settings pieces stay together.
class RowTitle : public wendrix::SettingsRowTitle {
public:
    using wendrix::SettingsRowTitle::SettingsRowTitle;
};

} // namespace fenro
