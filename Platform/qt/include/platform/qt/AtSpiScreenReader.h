#pragma once

#include <QDBusConnection>

#include <memory>

namespace platform::qt {

// Whether the desktop's screen reader runs: the accessibility bus's status on the session bus
// (org.a11y.Bus, property ScreenReaderEnabled of org.a11y.Status), asked for without waiting and
// kept current by its PropertiesChanged signal from the peer that answered; asked again when the
// accessibility bus is replaced. Off until it answers and while the status cannot be read. Main
// thread.
class AtSpiScreenReader {
public:
    explicit AtSpiScreenReader(QDBusConnection bus = QDBusConnection::sessionBus());
    ~AtSpiScreenReader();
    AtSpiScreenReader(const AtSpiScreenReader&) = delete;
    AtSpiScreenReader& operator=(const AtSpiScreenReader&) = delete;

    bool enabled() const;

    class Receiver;

private:
    std::unique_ptr<Receiver> receiver_;
};

} // namespace platform::qt
