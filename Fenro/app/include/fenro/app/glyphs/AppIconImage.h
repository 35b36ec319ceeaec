#pragma once

#include "platform/InstalledApps.h"

#include <QImage>

#include <optional>
#include <string>

namespace fenro {

// An application's icon by its id: the picture its desktop entry names, from the icon theme or
// the file the entry gives, `side` pixels square when the theme has sizes. None without an id,
// an entry, an icon named in it, or a picture found for that name. Nothing is kept: every call
// asks again, so icons installed later are found.
std::optional<QImage> appIconImage(platform::InstalledApps& installed, const std::optional<std::string>& appId, int side = 64);

} // namespace fenro
