// Addresses reach the kit from downloaded lists and from settings. Whatever the text, the syntax
// check must not crash, an address it accepts keeps its text as written and reads the same again,
// and a scheme it names starts with a letter and ends before the first colon.
#include "wendrix/basics/Url.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto url = wendrix::Url::parse(text);
    if (!url) return 0;
    if (url->text() != text || wendrix::Url::parse(url->text()) != url) std::abort();
    const std::string& scheme = url->scheme();
    if (!scheme.empty()) {
        const char first = scheme.front();
        if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) std::abort();
        if (text.substr(0, scheme.size() + 1) != scheme + ":") std::abort();
    }
    return 0;
}
