#pragma once

#include "platform/DesktopSwitches.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>
#include <map>

namespace platform::qt {

// Desktop switches on X11: changes of the root window's `_NET_CURRENT_DESKTOP`, read from the Qt
// application's own X connection. On other Qt platforms no notice ever comes.
class X11DesktopSwitches : public DesktopSwitches, private QAbstractNativeEventFilter {
public:
    X11DesktopSwitches();
    ~X11DesktopSwitches() override;

    Subscription onDesktopSwitched(std::function<void()> handler) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::uint32_t root_ = 0;
    std::uint32_t atom_ = 0;
    std::uint64_t next_ = 0;
    std::map<std::uint64_t, std::function<void()>> handlers_;
};

} // namespace platform::qt
