/*
 * Shows an application's icon, looked up once on construction, or missingSymbol where there is
 * none. iconOf turns every failed lookup into an empty value, and paintEvent chooses between the
 * two by that alone.
 */
#include "fenro/app/glyphs/AppIcon.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "platform/qt/QtText.h"

#include <QFileInfo>
#include <QPainter>

namespace fenro {

using platform::qt::qstr;

// An empty find is allowed and counts as an application that was not found.
AppIcon::AppIcon(const std::string& appId, const Find& find, QWidget* parent)
    : QWidget(parent), icon_(iconOf(find ? find(appId) : std::nullopt)) {
    setObjectName(QStringLiteral("appIcon"));
    setAttribute(Qt::WA_TranslucentBackground);
}

std::optional<QIcon> AppIcon::iconOf(const std::optional<platform::InstalledApp>& app) {
    if (!app || app->icon.empty()) return std::nullopt;
    const QString icon = qstr(app->icon);
    // An absolute path names the picture itself; anything else is a name in the icon theme.
    if (QFileInfo(icon).isAbsolute()) {
        // A path whose file is gone gives no icon, so the symbol is drawn instead of an empty
        // square.
        if (!QFileInfo::exists(icon)) return std::nullopt;
        QIcon file(icon);
        if (file.isNull()) return std::nullopt;
        return file;
    }
    // Asked first, because a name unknown to the theme could otherwise come back as an empty icon.
    if (!QIcon::hasThemeIcon(icon)) return std::nullopt;
    return QIcon::fromTheme(icon);
}

void AppIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (icon_) {
        icon_->paint(&p, rect());
        return;
    }
    wendrix::SymbolPainter::paint(p, missingSymbol, QRectF(rect()), wendrix::qColor(wendrix::Ink::tertiary(), this));
}

} // namespace fenro
