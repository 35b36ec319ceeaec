/*
 * Gives an application's icon as an image, read from a file when its name starts with a slash and
 * from the icon theme otherwise, or nothing when that fails.
 */
#include "fenro/app/glyphs/AppIconImage.h"
#include "platform/qt/QtText.h"

#include <QIcon>

namespace fenro {

using platform::qt::qstr;

std::optional<QImage> appIconImage(platform::InstalledApps& installed, const std::optional<std::string>& appId, int side) {
    if (!appId || appId->empty()) return std::nullopt;
    const auto name = installed.icon(*appId);
    if (!name || name->empty()) return std::nullopt;
    const QString text = qstr(*name);
    QImage image;
    if (text.startsWith(QLatin1Char('/'))) {
        // The side is not used here: a loaded file keeps its own size.
        image.load(text);
    } else {
        const QIcon icon = QIcon::fromTheme(text);
        if (!icon.isNull()) image = icon.pixmap(side, side).toImage();
    }
    if (image.isNull()) return std::nullopt;
    return image;
}

} // namespace fenro
