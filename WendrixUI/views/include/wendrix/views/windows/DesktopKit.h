#pragma once

#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/SystemServices.h"
#include "wendrix/tokens/Appearance.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class QDBusVariant;

namespace wendrix {

// The kit's services on a real desktop, installed for as long as it lives: the program's main
// queue and clock, the desktop's reduced-motion setting, the primary screen's frame rate, and the
// desktop's look, decided from the desktop portal's colour scheme, the XSETTINGS theme name and
// the application palette, and decided again when the portal or the palette changes. Views
// repaint when the look changes.
class DesktopKit : public QObject {
    Q_OBJECT

public:
    DesktopKit(platform::MainQueue& queue, platform::Clock& clock, platform::SystemServices& system);
    ~DesktopKit() override;

    Appearance appearance() const { return appearance_; }

Q_SIGNALS:
    void appearanceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void askPortal();
    void decide();

    platform::SystemServices& system_;
    std::optional<std::uint32_t> portalScheme_;
    Appearance appearance_ = Appearance::light;
};

} // namespace wendrix
