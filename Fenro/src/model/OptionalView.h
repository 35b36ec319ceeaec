#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fenro {

// A view of the text, if there is any; the model's parts hand application ids to the settings this way.
inline std::optional<std::string_view> optionalView(const std::optional<std::string>& s) {
    return s ? std::optional<std::string_view>(*s) : std::nullopt;
}

} // namespace fenro
