/*
 * Calls a function each time Qt's event loop finds the descriptor readable. The notifier belongs
 * to the watch, so the calls end with it.
 */
#include "platform/qt/QtDescriptorWatch.h"

#include <QSocketNotifier>

namespace platform::qt {

QtDescriptorWatch::QtDescriptorWatch(int descriptor, std::function<void()> onReadable)
    : notifier_(std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read)), onReadable_(std::move(onReadable)) {
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { onReadable_(); });
}

QtDescriptorWatch::~QtDescriptorWatch() = default;

} // namespace platform::qt
