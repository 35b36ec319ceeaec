#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform::qt {

// Calls `onReadable` on the main thread, from the Qt event loop, whenever a file descriptor has
// data waiting: how a service with a connection of its own (the X11 hot keys) is served there.
class QtDescriptorWatch {
public:
    QtDescriptorWatch(int descriptor, std::function<void()> onReadable);
    ~QtDescriptorWatch();
    QtDescriptorWatch(const QtDescriptorWatch&) = delete;
    QtDescriptorWatch& operator=(const QtDescriptorWatch&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onReadable_;
};

} // namespace platform::qt
