#pragma once

#include <string_view>

namespace fenro {

// Orders names the way the file browser lists them in the user's formatting locale: by the
// locale's collation, with runs of digits compared by their value ("Tool 9" before "Tool 10").
bool nameBefore(std::string_view a, std::string_view b);

} // namespace fenro
