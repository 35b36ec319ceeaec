/*
 * Drives the pointer and keys of a test session by starting a helper program and exchanging lines
 * of text with it over one socket pair. open() spawns the helper and waits for its "ready"; after
 * that each input method formats one line, and request() sends it and blocks until answer() brings
 * the reply. Both work on the same state: pending_ holds bytes received beyond the last line
 * taken, and error_ holds the reason of the last failure.
 */
#include "FakeInput.h"

#include "EndProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>

extern char** environ;

namespace platform::testing {

namespace {

// Longer than the program's own wait on KWin (ten seconds a round trip).
constexpr int answerMilliseconds = 15000;

// Seventeen significant digits bring a double back exactly when the helper parses it; the default
// six would turn 1234.567 into 1234.57.
std::string number(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

} // namespace

std::unique_ptr<FakeInput> FakeInput::open(const std::filesystem::path& socket, std::string* why) {
    std::unique_ptr<FakeInput> input(new FakeInput);
    // One socket both ways (a write to a program that ended then fails instead of raising SIGPIPE).
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        if (why) *why = std::string("no socket pair: ") + std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies at 0 and 1 lose the close-on-exec flag that both ends carry, so the helper keeps
    // just these two and sees end of input once channel_ closes.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    std::string program = FENRO_FAKE_INPUT, path = socket.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // Stored before the spawn's result is looked at, so the destructor closes it on the failing
    // returns below too.
    input->channel_ = ends[0];
    // posix_spawn returns its error number instead of setting errno, hence strerror(spawned).
    if (spawned != 0) {
        if (why) *why = std::string("cannot start ") + FENRO_FAKE_INPUT + ": " + std::strerror(spawned);
        return nullptr;
    }
    input->program_ = pid;
    std::string first;
    if (!input->answer(&first) || first != "ready") {
        if (why) *why = first.rfind("error ", 0) == 0 ? first.substr(6) : input->error_;
        return nullptr;
    }
    return input;
}

FakeInput::~FakeInput() {
    // Closing first gives the helper end of input, on which its loop ends by itself; endProcess()
    // then has little to wait for.
    if (channel_ >= 0) ::close(channel_);
    endProcess(program_);
}

bool FakeInput::moveTo(double x, double y) { return request("moveTo " + number(x) + " " + number(y)); }
bool FakeInput::moveBy(double dx, double dy) { return request("moveBy " + number(dx) + " " + number(dy)); }
bool FakeInput::button(std::uint32_t b, bool pressed) { return request("button " + std::to_string(b) + (pressed ? " 1" : " 0")); }
bool FakeInput::key(std::uint32_t k, bool pressed) { return request("key " + std::to_string(k) + (pressed ? " 1" : " 0")); }

// A request not taken says why on the test's error output, beside the test's own failure.
bool FakeInput::request(const std::string& line) {
    const std::string text = line + "\n";
    const char* at = text.data();
    std::size_t left = text.size();
    bool sent = true;
    while (left > 0 && sent) {
        const ssize_t n = ::send(channel_, at, left, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = "fenro-fake-input ended";
            sent = false;
            break;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    std::string reply;
    if (sent && answer(&reply)) {
        if (reply == "ok") return true;
        error_ = reply.rfind("error ", 0) == 0 ? reply.substr(6) : "fenro-fake-input answered " + reply;
    }
    std::cerr << "fake input \"" << line << "\" not taken: " << error_ << "\n";
    return false;
}

bool FakeInput::answer(std::string* line) {
    // One deadline for the whole line: a reply that comes in pieces does not start the wait anew.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerMilliseconds);
    for (;;) {
        // Looks at the bytes already held before polling, since one chunk may have brought more
        // than one line.
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            *line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{channel_, POLLIN, 0};
        const int ready = left > 0 ? ::poll(&p, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            error_ = "fenro-fake-input did not answer within " + std::to_string(answerMilliseconds / 1000) + " seconds";
            return false;
        }
        char chunk[512];
        const ssize_t n = ::recv(channel_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = "fenro-fake-input ended";
            return false;
        }
        pending_.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace platform::testing
