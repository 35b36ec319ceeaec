#pragma once

namespace wendrix {

// The major version of the system the design's texts and rules refer to. The desktop gives no such
// number, so it is a constant of the build.
inline constexpr int systemMajorVersion = 26;

} // namespace wendrix
