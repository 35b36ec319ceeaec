// fenro-fake-input SOCKET: the pointer and keys of a test's KWin session, through KWin's
// fake-input Wayland protocol (org_kde_kwin_fake_input), spoken over the session's socket by hand
// so that it needs no protocol headers. It reads one request a line on its input and answers each
// on its output once KWin has taken it: "ok", or "error " and why.
//
//   moveTo X Y | moveBy DX DY | button CODE 0|1 | key CODE 0|1
//
// It starts by answering "ready" once it holds the protocol, or "error " and why.
//
// A program of its own: KWin lends the protocol only to a program a desktop entry names, and reads
// that program whole (twice) to check it is the one running. A test program is a hundred
// megabytes; this one is small (see KWinSession).
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t display = 1;
// wl_display requests and events, wl_registry's, wl_callback's and the fake input's requests, by
// their numbers in the protocols.
constexpr std::uint16_t displaySync = 0, displayGetRegistry = 1;
constexpr std::uint16_t displayError = 0;
constexpr std::uint16_t registryBind = 0;
constexpr std::uint16_t registryGlobal = 0;
constexpr std::uint16_t callbackDone = 0;
constexpr std::uint16_t fakeAuthenticate = 0, fakePointerMotion = 1, fakeButton = 2, fakePointerMotionAbsolute = 9, fakeKeyboardKey = 10;
constexpr const char* fakeInterface = "org_kde_kwin_fake_input";

void putString(std::vector<std::uint32_t>& words, const std::string& text) {
    const std::size_t length = text.size() + 1;
    words.push_back(static_cast<std::uint32_t>(length));
    std::vector<std::uint32_t> padded((length + 3) / 4, 0);
    std::memcpy(padded.data(), text.c_str(), length);
    words.insert(words.end(), padded.begin(), padded.end());
}

std::uint32_t fixed(double v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 256))); }

// A string argument at `at` of an event's words; `at` moves past it.
std::string takeString(const std::vector<std::uint32_t>& words, std::size_t& at) {
    if (at >= words.size()) return {};
    const std::uint32_t length = words[at++];
    const std::size_t count = (length + 3) / 4;
    if (at + count > words.size() || length == 0) return {};
    std::string out(reinterpret_cast<const char*>(&words[at]), length - 1);
    at += count;
    return out;
}

class Connection {
public:
    // Connects and binds the fake input; false, with error(), when it cannot.
    bool open(const std::string& socket);
    ~Connection() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool moveTo(double x, double y) { return send(fake_, fakePointerMotionAbsolute, {fixed(x), fixed(y)}) && roundTrip(); }
    bool moveBy(double dx, double dy) { return send(fake_, fakePointerMotion, {fixed(dx), fixed(dy)}) && roundTrip(); }
    bool button(std::uint32_t b, bool pressed) { return send(fake_, fakeButton, {b, pressed ? 1u : 0u}) && roundTrip(); }
    bool key(std::uint32_t k, bool pressed) { return send(fake_, fakeKeyboardKey, {k, pressed ? 1u : 0u}) && roundTrip(); }
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& reason) {
        error_ = reason;
        return false;
    }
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

bool Connection::open(const std::string& socket) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socket.size() >= sizeof address.sun_path) return fail("the socket's path is too long");
    std::strcpy(address.sun_path, socket.c_str());
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return fail("cannot connect to " + socket + ": " + std::strerror(errno));
    registry_ = nextId_++;
    if (!send(display, displayGetRegistry, {registry_}) || !roundTrip()) return false;
    if (!fakeName_) return fail("the compositor offers no " + std::string(fakeInterface));
    if (fakeVersion_ < 4) return fail(std::string(fakeInterface) + " is older than version 4");
    fake_ = nextId_++;
    std::vector<std::uint32_t> bind{fakeName_};
    putString(bind, fakeInterface);
    bind.push_back(4);
    bind.push_back(fake_);
    std::vector<std::uint32_t> authenticate;
    putString(authenticate, "Fenro's tests");
    putString(authenticate, "drives the pointer and keys of a test session");
    if (!send(registry_, registryBind, bind) || !send(fake_, fakeAuthenticate, authenticate) ||
        !roundTrip())
        return false;
    return true;
}

bool Connection::send(std::uint32_t object, std::uint16_t opcode, const std::vector<std::uint32_t>& words) {
    std::vector<std::uint32_t> message{object, static_cast<std::uint32_t>(((8 + words.size() * 4) << 16) | opcode)};
    message.insert(message.end(), words.begin(), words.end());
    const char* at = reinterpret_cast<const char*>(message.data());
    std::size_t left = message.size() * 4;
    while (left > 0) {
        const ssize_t n = ::send(fd_, at, left, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = std::string("the compositor's socket: ") + std::strerror(errno);
            return false;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Connection::roundTrip() {
    const std::uint32_t callback = nextId_++;
    return send(display, displaySync, {callback}) && readEvents(callback);
}

// Reads events until the callback `untilDone` is done, noting the fake input's global on the way;
// false on a protocol error, a closed socket or ten seconds without the answer.
bool Connection::readEvents(std::uint32_t untilDone) {
    std::vector<char> buffer;
    for (;;) {
        while (buffer.size() >= 8) {
            std::uint32_t header[2];
            std::memcpy(header, buffer.data(), 8);
            const std::size_t size = header[1] >> 16;
            const std::uint16_t opcode = header[1] & 0xffff;
            if (size < 8) {
                error_ = "a malformed event";
                return false;
            }
            if (buffer.size() < size) break;
            std::vector<std::uint32_t> words((size - 8) / 4);
            std::memcpy(words.data(), buffer.data() + 8, size - 8);
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
            std::size_t at = 0;
            if (header[0] == display && opcode == displayError) {
                at = 2;
                error_ = "the compositor refused a request: " + takeString(words, at);
                return false;
            }
            if (header[0] == registry_ && opcode == registryGlobal && words.size() >= 2) {
                const std::uint32_t name = words[0];
                at = 1;
                const std::string interface = takeString(words, at);
                if (interface == fakeInterface && at < words.size()) {
                    fakeName_ = name;
                    fakeVersion_ = words[at];
                }
            }
            if (header[0] == untilDone && opcode == callbackDone) return true;
        }
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, 10000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            error_ = "the compositor did not answer within ten seconds";
            return false;
        }
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = "the compositor closed the connection";
            return false;
        }
        buffer.insert(buffer.end(), chunk, chunk + n);
    }
}

// One request of a line; false, with why, for a line that is none.
bool serve(Connection& input, const std::string& line, std::string* why) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    double a = 0, b = 0;
    if (!(in >> a >> b) || !(in >> std::ws).eof()) {
        *why = "not a request: " + line;
        return false;
    }
    // A button's or key's code: a whole number that fits, and a state of 0 or 1.
    const bool code = a >= 0 && a <= 0xffff && a == std::floor(a) && (b == 0 || b == 1);
    // A place or a step: what a fixed-point number of the protocol holds (24 bits before the point).
    const bool place = std::abs(a) < 8e6 && std::abs(b) < 8e6;
    bool done = false;
    if (verb == "moveTo" && place) done = input.moveTo(a, b);
    else if (verb == "moveBy" && place) done = input.moveBy(a, b);
    else if (verb == "button" && code) done = input.button(static_cast<std::uint32_t>(a), b == 1);
    else if (verb == "key" && code) done = input.key(static_cast<std::uint32_t>(a), b == 1);
    else {
        *why = "not a request: " + line;
        return false;
    }
    if (!done) *why = input.error();
    return done;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " SOCKET\n";
        return 2;
    }
    Connection input;
    if (!input.open(argv[1])) {
        std::cout << "error " << input.error() << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        std::string why;
        if (serve(input, line, &why)) std::cout << "ok" << std::endl;
        else std::cout << "error " << why << std::endl;
    }
    return 0;
}
