#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// An address as text that has passed a syntax check: only the characters an address may hold
// (letters, digits, the reserved and unreserved marks, and percent escapes with two hex digits),
// and, when it names a scheme, a scheme that starts with a letter. A relative address has no
// scheme. Nothing is normalised: the text stays as written.
class Url {
public:
    static std::optional<Url> parse(std::string_view text);

    const std::string& text() const { return text_; }
    // The scheme as written (no case folding), or empty for a relative address.
    const std::string& scheme() const { return scheme_; }

    friend bool operator==(const Url&, const Url&) = default;

private:
    std::string text_;
    std::string scheme_;
};

} // namespace wendrix
