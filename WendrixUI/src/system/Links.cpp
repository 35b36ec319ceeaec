/*
 * Builds mailto links from the owner's support address. Each part is percent-encoded by its own
 * rule before it is joined, so no character of an address, subject or body can be taken for a
 * separator.
 */
#include "wendrix/system/Links.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/identity/Product.h"

namespace wendrix {
namespace {

// The characters RFC 3986 lets stand unencoded anywhere in a URL.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Percent-encodes every byte `keep` does not accept.
template <class Keep>
std::string encode(std::string_view text, Keep keep) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned so that both hex digits index the table correctly. A space
    // becomes %20, and an é in UTF-8 becomes %C3%A9.
    for (const unsigned char c : text) {
        if (keep(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

} // namespace

std::optional<Url> Links::supportMail(const OwnerConfig& config) {
    const auto address = config.supportEmail();
    // Without an address there is no link at all, whereas `mail` below still builds one with the
    // recipient left open.
    if (!address) return std::nullopt;
    // The address is the path, encoded as a path is; the subject is a query item's value.
    const auto inPath = [](unsigned char c) {
        return unreserved(c) || std::string_view("!$&'()*+,;=:@/").find(static_cast<char>(c)) != std::string_view::npos;
    };
    const auto inValue = [](unsigned char c) { return unreserved(c); };
    std::string text = "mailto:" + encode(*address, inPath) + "?subject=" +
                       encode(Copy::Settings::supportSubject(Product::from(config)), inValue);
    return Url::parse(text);
}

std::string Links::mail(const OwnerConfig& config, std::string_view subject, std::string_view body) {
    std::string lines;
    lines.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Mail bodies use CRLF line ends. A lone newline gains a carriage return and an existing
        // pair is left alone, so "a\nb" ends up as "a%0D%0Ab".
        if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r')) lines.push_back('\r');
        lines.push_back(body[i]);
    }
    // Stricter than the path rule above: besides unreserved characters only @ stays, so a plus
    // sign becomes %2B.
    const auto inAddress = [](unsigned char c) { return unreserved(c) || c == '@'; };
    const auto inValue = [](unsigned char c) { return unreserved(c); };
    std::string out = "mailto:";
    if (const auto address = config.supportEmail()) out += encode(*address, inAddress);
    out += "?subject=" + encode(subject, inValue) + "&body=" + encode(lines, inValue);
    return out;
}

} // namespace wendrix
