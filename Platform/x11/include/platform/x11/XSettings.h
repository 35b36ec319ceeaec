#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::x11 {

// The integer setting `name` in the XSETTINGS blob a settings daemon publishes on its selection
// window (GNOME's, for one, publishes "Gtk/EnableAnimations" there). Nothing when the blob is
// damaged, lacks the setting, or holds it with another type.
std::optional<std::int32_t> xsettingsInteger(const std::vector<std::uint8_t>& blob, std::string_view name);
// The string setting `name` (such as "Net/ThemeName") in the same blob, on the same terms.
std::optional<std::string> xsettingsString(const std::vector<std::uint8_t>& blob, std::string_view name);

} // namespace platform::x11
