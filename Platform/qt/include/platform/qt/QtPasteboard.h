#pragma once

#include "platform/Pasteboard.h"

namespace platform {

// The desktop's clipboard through QClipboard. Needs a QGuiApplication.
class QtPasteboard final : public Pasteboard {
public:
    std::optional<std::string> string() override;
    void setString(std::string_view text) override;
};

} // namespace platform
