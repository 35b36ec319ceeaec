#pragma once

// The pointer and keys of a test's KWin session: KWin's fake-input Wayland protocol
// (org_kde_kwin_fake_input), spoken over the session's Wayland socket by hand, so the tests need
// no protocol headers of their own. KWin offers the protocol to every client when it runs with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1, as the test session does.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

class FakeInput {
public:
    // Nothing, with why, when the socket does not answer or KWin offers no fake input.
    static std::unique_ptr<FakeInput> open(const std::filesystem::path& socket, std::string* why);
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    // Linux input codes (linux/input-event-codes.h).
    static constexpr std::uint32_t leftButton = 0x110;  // BTN_LEFT
    static constexpr std::uint32_t metaKey = 125;       // KEY_LEFTMETA
    static constexpr std::uint32_t escapeKey = 1;       // KEY_ESC

    // Each returns once KWin has taken the request (a round trip); false when the connection
    // failed.
    bool moveTo(double x, double y);
    bool moveBy(double dx, double dy);
    bool button(std::uint32_t button, bool pressed);
    bool key(std::uint32_t key, bool pressed);

private:
    FakeInput() = default;
    bool send(std::uint32_t object, std::uint16_t opcode, const std::vector<std::uint32_t>& words);
    bool roundTrip();
    bool readEvents(std::uint32_t untilDone);
    int fd_ = -1;
    std::uint32_t nextId_ = 2;
    std::uint32_t registry_ = 0;
    std::uint32_t fake_ = 0;
    std::uint32_t fakeName_ = 0;
    std::uint32_t fakeVersion_ = 0;
    std::string error_;
};

} // namespace platform::testing
