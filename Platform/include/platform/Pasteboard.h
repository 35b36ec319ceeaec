#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The desktop's general clipboard, as text. Main thread only.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // The text on the clipboard; nothing when it holds no text.
    virtual std::optional<std::string> string() = 0;
    // Replaces whatever the clipboard holds with `text`.
    virtual void setString(std::string_view text) = 0;
};

} // namespace platform
