#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace platform {

// Turns termination signals (SIGTERM, SIGINT...) into a call on the main thread's event loop, so
// that the application quits through its normal path instead of dying inside a signal handler.
// The handler only writes the signal number to a pipe; the event loop reads it.
// One instance per process.
class QuitSignals final {
public:
    explicit QuitSignals(std::initializer_list<int> caught);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether the signals are caught (false when the pipe could not be made).
    bool active() const { return notifier_ != nullptr; }

    // Told the signal number, from the event loop.
    std::function<void(int signal)> onSignal;

private:
    void drain();
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<int> signals_;
};

} // namespace platform
