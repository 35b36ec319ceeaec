#pragma once

#include "wendrix/basics/Json.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Reading the top level of a settings or workspace file.
namespace fenro::filejson {

// Deeper than any record we write; a file nested further is refused before it is parsed, so
// nothing that walks the value can run out of stack.
inline constexpr int maxDepth = 64;

// The bytes as JSON; nothing when they are longer than `maxBytes`, nested deeper than
// `maxDepth` or not JSON.
std::optional<wendrix::json::Json> parse(std::string_view bytes, std::size_t maxBytes);

// A "version" that is a whole number above 1 (a whole number past the 64-bit range counts as the
// largest); nothing for a missing, non-numeric or fractional version, or 1 and below.
std::optional<std::int64_t> newerVersion(const wendrix::json::Json& top);

} // namespace fenro::filejson
