#pragma once

#include "platform/InstalledApps.h"

#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace fenro {

// An application's icon, looked up by its desktop-file id and stretched to the frame it is given
// (callers give 18 × 18). An application that is not installed, or whose icon the theme does not
// hold, shows the "app.dashed" symbol in tertiary ink.
class AppIcon : public QWidget {
public:
    using Find = std::function<std::optional<platform::InstalledApp>(const std::string& id)>;

    AppIcon(const std::string& appId, const Find& find, QWidget* parent = nullptr);

    static constexpr int side = 18;
    static constexpr const char* missingSymbol = "app.dashed";

    // The icon of an installed application: its entry's icon as a file path or a theme name;
    // none when there is no application or no such icon.
    static std::optional<QIcon> iconOf(const std::optional<platform::InstalledApp>& app);

    bool found() const { return icon_.has_value(); }
    QSize sizeHint() const override { return QSize(side, side); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QIcon> icon_;
};

} // namespace fenro
