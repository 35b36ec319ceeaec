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

    // Bounds the quit a caught signal asks for: once `seconds` have passed after the first one,
    // a thread of its own logs that the quit was cut short and ends the process with `status`,
    // unless the process is ending by then (its exit handlers have begun); where the event loop
    // never handed the signal on, the bound's line says first which signal the program quits on.
    // The program's own end
    // and the toolkit's teardown may wait on a display server, window manager or bus that no
    // longer answers; the signal is taken even while the main thread waits. Called once, on the
    // main thread, while an instance catches the signals; the bound outlives the instance.
    void boundQuit(double seconds, int status);

private:
    void drain();
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<int> signals_;
};

} // namespace platform
