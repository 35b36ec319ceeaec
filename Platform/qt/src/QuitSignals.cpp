#include "platform/qt/QuitSignals.h"

#include <wendrix/basics/Log.h>

#include <QSocketNotifier>

#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform {

namespace {

// The pipe's write end, for the handler; -1 while no instance lives.
std::atomic<int> writeEnd{-1};
int readEnd = -1;

// The quit's bound (see boundQuit): posted by the handler, waited on by the bound's thread.
sem_t quitAsked;
std::atomic<bool> bounded{false};
// Set once the process's exit handlers run: the bound lets that end finish.
std::atomic<bool> ending{false};
// The first signal caught, and whether the event loop has handed it on.
std::atomic<int> caughtSignal{0};
std::atomic<bool> handedOn{false};

extern "C" void markEnding() { ending.store(true); }

extern "C" void onQuitSignal(int signal) {
    const int saved = errno;
    int none = 0;
    caughtSignal.compare_exchange_strong(none, signal);
    if (bounded.load()) ::sem_post(&quitAsked);
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t n = ::write(fd, &number, 1);
    }
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(std::initializer_list<int> caught) : signals_(caught) {
    int fds[2];
    if (writeEnd.load() >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd = fds[0];
    writeEnd.store(fds[1]);
    notifier_ = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : signals_) ::sigaction(s, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    if (!notifier_) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : signals_) ::sigaction(s, &action, nullptr);
    notifier_.reset();
    ::close(writeEnd.exchange(-1));
    ::close(readEnd);
    readEnd = -1;
}

void QuitSignals::boundQuit(double seconds, int status) {
    if (!notifier_ || bounded.exchange(true)) return;
    if (::sem_init(&quitAsked, 0, 0) != 0) {
        bounded.store(false);
        return;
    }
    std::atexit(markEnding);
    std::thread([seconds, status] {
        while (::sem_wait(&quitAsked) != 0 && errno == EINTR) {
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        if (ending.load()) return;
        // A main thread that never came back to its event loop has not said why the program ends.
        if (!handedOn.load()) {
            const int s = caughtSignal.load();
            wendrix::Log::writeUnlocked("fenro", std::string("quitting on ") + (s == SIGINT ? "SIGINT" : s == SIGTERM ? "SIGTERM" : "a signal"));
        }
        wendrix::Log::writeUnlocked("quit", "quit cut short: not done " + std::to_string(std::lround(seconds * 1000)) +
                                                " ms after the signal; ending without the rest of it");
        ::_exit(status);
    }).detach();
}

void QuitSignals::drain() {
    unsigned char number = 0;
    while (::read(readEnd, &number, 1) == 1) {
        handedOn.store(true);
        if (onSignal) onSignal(number);
    }
}

} // namespace platform
