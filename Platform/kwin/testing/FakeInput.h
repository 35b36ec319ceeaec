#pragma once

// The pointer and keys of a test's KWin session: KWin's fake-input Wayland protocol
// (org_kde_kwin_fake_input), spoken by a small program of the tests' own (fenro-fake-input) that
// the session lends the protocol to (see KWinSession).

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::testing {

class FakeInput {
public:
    // Nothing, with why, when the socket does not answer or KWin lends no fake input.
    static std::unique_ptr<FakeInput> open(const std::filesystem::path& socket, std::string* why);
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    // Linux input codes (linux/input-event-codes.h).
    static constexpr std::uint32_t leftButton = 0x110;  // BTN_LEFT
    static constexpr std::uint32_t metaKey = 125;       // KEY_LEFTMETA
    static constexpr std::uint32_t escapeKey = 1;       // KEY_ESC

    // Each returns once KWin has taken the request (a round trip); false when it was not taken.
    bool moveTo(double x, double y);
    bool moveBy(double dx, double dy);
    bool button(std::uint32_t button, bool pressed);
    bool key(std::uint32_t key, bool pressed);

private:
    FakeInput() = default;
    bool request(const std::string& line);
    // The program's next line of answer; false, with error_, when none came.
    bool answer(std::string* line);
    pid_t program_ = 0;
    // The program's input and output.
    int channel_ = -1;
    std::string pending_;
    std::string error_;
};

} // namespace platform::testing
