#include "fenro/url/FenroURL.h"

#include "fenro/layouts/CustomLayout.h"

#include "wendrix/basics/Log.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace fenro::FenroURL {

namespace {

// ---- RFC 3986 split ------------------------------------------------------------------------
// Our own, so that the host keeps its letter case and nothing is guessed or repaired.

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects a character that isHex accepted; anything else gives a meaningless number.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Unreserved, reserved and '%' (escapes are checked when decoding).
bool isUriChar(char c) {
    if (isAlpha(c) || isDigit(c)) return true;
    switch (c) {
    case '-': case '.': case '_': case '~':
    case ':': case '/': case '?': case '#': case '[': case ']': case '@':
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
    case '%':
        return true;
    default:
        return false;
    }
}

// Each escape becomes one raw byte, so "%41" gives "A" and control characters can come out too. A
// '+' stays a '+', which lets smallNumber see the sign in "+3".
std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: "%4" has i + 2 equal to or past the size and is
        // refused before text[i + 2] is read.
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
        out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
        i += 2;
    }
    return out;
}

struct Components {
    std::string host;
    std::string path;
    std::vector<std::pair<std::string, std::string>> query;  // in order, duplicates kept
};

// The scheme: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) before the first ':'.
std::optional<std::string_view> schemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view scheme = address.substr(0, colon);
    if (!isAlpha(scheme[0])) return std::nullopt;
    for (const char c : scheme) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return scheme;
}

// The host of an authority ("userinfo@host:port"); nothing when the port is not digits or an
// IP literal is not closed.
std::optional<std::string_view> hostOf(std::string_view authority) {
    // Userinfo and port are dropped, so "x@do:80" yields the host "do".
    if (const std::size_t at = authority.find('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view rest;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // The brackets stay part of the host. Colons inside them belong to the literal, so only a
        // colon right after ']' can start a port.
        host = authority.substr(0, close + 1);
        rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return std::nullopt;
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        rest = authority.substr(colon);
    }
    if (!rest.empty()) {
        // Skips the colon itself. An empty port, as in "do:", passes because there is no character
        // left to fail.
        for (const char c : rest.substr(1)) {
            if (!isDigit(c)) return std::nullopt;
        }
    }
    // Brackets are allowed only around a whole literal, so a host such as "a[b" is refused.
    if (host.find_first_of("[]") != std::string_view::npos && !(host.size() >= 2 && host.front() == '[')) {
        return std::nullopt;
    }
    return host;
}

std::optional<Components> split(std::string_view address, std::size_t schemeLength) {
    // Checks the whole address before any cutting, so spaces, control characters and non-ASCII
    // bytes must arrive as escapes.
    for (const char c : address) {
        if (!isUriChar(c)) return std::nullopt;
    }
    // The one extra character is the colon, which schemeOf has already found at this position.
    std::string_view rest = address.substr(schemeLength + 1);
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        // The fragment may not hold another '#'; nothing of it is used.
        if (rest.find('#', hash + 1) != std::string_view::npos) return std::nullopt;
        rest = rest.substr(0, hash);
    }
    std::string_view query;
    bool hasQuery = false;
    // The query is cut off before the host and path are looked for, so a slash inside a query
    // value cannot be taken for the start of the path.
    if (const std::size_t q = rest.find('?'); q != std::string_view::npos) {
        query = rest.substr(q + 1);
        hasQuery = true;
        rest = rest.substr(0, q);
    }
    Components out;
    // Without "//" the host stays empty, so "fenro:do" passes here but parse refuses it as an
    // unknown action.
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t end = rest.find('/');
        const std::string_view authority = rest.substr(0, end);
        // With no slash after the host the path is empty; otherwise it keeps its leading slash.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        const auto host = hostOf(authority);
        if (!host) return std::nullopt;
        auto decoded = percentDecode(*host);
        if (!decoded) return std::nullopt;
        out.host = std::move(*decoded);
    }
    auto path = percentDecode(rest);
    if (!path) return std::nullopt;
    out.path = std::move(*path);
    if (hasQuery && !query.empty()) {
        std::size_t start = 0;
        // The test is <= so that a trailing '&' still yields its empty last item: "a=1&" gives two
        // entries, the second with an empty name and value.
        while (start <= query.size()) {
            const std::size_t amp = query.find('&', start);
            const std::string_view item = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
            const std::size_t eq = item.find('=');
            // Decoding comes after the cuts at '&' and '=', so "%26" and "%3D" can stand inside a
            // value. Only the first '=' separates: "a=b=c" has the value "b=c", and an item
            // without one gets an empty value.
            auto name = percentDecode(item.substr(0, eq));
            auto value = percentDecode(eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1));
            if (!name || !value) return std::nullopt;
            out.query.emplace_back(std::move(*name), std::move(*value));
            if (amp == std::string_view::npos) break;
            start = amp + 1;
        }
    }
    return out;
}

// ---- Reading the pieces --------------------------------------------------------------------

const std::string* item(const Components& c, std::string_view name) {
    for (const auto& [key, value] : c.query) {
        if (key == name) return &value;  // the first of a repeated name counts
    }
    return nullptr;
}

// Skips empty pieces, so "//leftHalf/x" gives "leftHalf". A path made only of slashes, or an empty
// one, gives an empty string.
std::string firstPathPiece(std::string_view path) {
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) return std::string(path.substr(start, end - start));
        start = end + 1;
    }
    return {};
}

// A decimal whole number ("+3" and "03" are 3) within the signed 64-bit range, from 1 to 9.
std::optional<int> smallNumber(std::string_view text) {
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a '+'.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Digits too many for 64 bits end here as a range error, while leading zeros do no harm.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    if (negative || magnitude < 1 || magnitude > 9) return std::nullopt;
    return static_cast<int>(magnitude);
}

// The number item `name`: absent is fine; present must pass `smallNumber`.
bool readNumber(const Components& c, std::string_view name, std::optional<int>& out, const std::string*& bad) {
    const std::string* value = item(c, name);
    if (!value) return true;
    // A present but empty item, as in "display=", fails as well. On failure `bad` is set to the
    // offending text, so callers may dereference it whenever this returns false.
    out = smallNumber(*value);
    if (!out) bad = value;
    return out.has_value();
}

Refusal refuse(Refusal::Reason reason, std::string text) { return Refusal{reason, std::move(text)}; }

std::optional<std::string> app(const Components& c) {
    const std::string* value = item(c, "app");
    // An empty name counts the same as none at all.
    if (!value || value->empty()) return std::nullopt;
    return *value;
}

} // namespace

Result parse(std::string_view address) {
    const auto scheme = schemeOf(address);
    if (!scheme || scheme->size() != 5) return refuse(Refusal::Reason::notFenro, {});
    for (std::size_t i = 0; i < 5; ++i) {
        const char c = (*scheme)[i];
        // Setting bit 0x20 lowers a letter's case, as 'F' 0x46 becomes 'f' 0x66. The digits and
        // signs a scheme may hold already have that bit, so none of them can turn into a letter.
        if (static_cast<char>(c | 0x20) != "fenro"[i]) return refuse(Refusal::Reason::notFenro, {});
    }
    const auto parts = split(address, scheme->size());
    if (!parts) return refuse(Refusal::Reason::notFenro, {});
    const Components& c = *parts;
    const std::string& host = c.host;
    const std::string* bad = nullptr;

    // Hosts are compared with their case kept, so "Do" is not an action, although the scheme may
    // be written in either case.
    if (host == "do") {
        const std::string name = firstPathPiece(c.path);
        const auto command = Command::fromRaw(name);
        // The command is judged before the numbers, so an address wrong in both is refused for its
        // command.
        if (!command) return refuse(Refusal::Reason::unknownCommand, name);
        Run run{*command, std::nullopt, false};
        if (!readNumber(c, "display", run.display, bad)) return refuse(Refusal::Reason::badDisplay, *bad);
        const std::string* window = item(c, "window");
        // Any other value of "window" is ignored rather than refused.
        run.underPointer = window && *window == "pointer";
        return Request{run};
    }
    if (host == "shelf") {
        const std::string name = firstPathPiece(c.path);
        const auto command = ShelfCommand::fromRaw(name);
        if (!command) return refuse(Refusal::Reason::unknownCommand, name);
        RunShelf run{*command, std::nullopt, std::nullopt};
        if (!readNumber(c, "display", run.display, bad)) return refuse(Refusal::Reason::badDisplay, *bad);
        if (!readNumber(c, "column", run.column, bad)) return refuse(Refusal::Reason::badColumn, *bad);
        return Request{run};
    }
    // These two are never refused once the address is split: a missing app is passed on as empty,
    // and the path is not looked at.
    if (host == "ignore") return Request{Ignore{app(c)}};
    if (host == "listen") return Request{Listen{app(c)}};
    if (host == "layout") {
        std::string id = firstPathPiece(c.path);
        if (!CustomLayout::isValidId(id)) return refuse(Refusal::Reason::unknownLayout, std::move(id));
        return Request{ApplyLayout{std::move(id)}};
    }
    if (host == "workspace") {
        std::string id = firstPathPiece(c.path);
        // Workspace ids go by the same validity test as layout ids.
        if (!CustomLayout::isValidId(id)) return refuse(Refusal::Reason::unknownWorkspace, std::move(id));
        return Request{RunWorkspace{std::move(id)}};
    }
    return refuse(Refusal::Reason::unknownAction, host);
}

std::string Refusal::message() const {
    // The texts come from the decoded address and may hold line breaks or other control
    // characters, hence the escaping. With no default case, compilers that check switches can
    // point out a new reason left without a message.
    switch (reason) {
    case Reason::unknownAction: return "no action named " + wendrix::Log::escaped(text);
    case Reason::unknownCommand: return "no command named " + wendrix::Log::escaped(text);
    case Reason::badDisplay: return "display must be 1 to 9, not " + wendrix::Log::escaped(text);
    case Reason::unknownLayout: return "no layout of yours with the id " + wendrix::Log::escaped(text);
    case Reason::unknownWorkspace: return "no workspace with the id " + wendrix::Log::escaped(text);
    case Reason::badColumn: return "column must be 1 to 9, not " + wendrix::Log::escaped(text);
    case Reason::notFenro: break;
    }
    return "not a fenro:// address";
}

} // namespace fenro::FenroURL
