// fenro:// addresses come from any program on the desktop. Whatever the text, parsing must not
// crash, and a refusal's message must stay one line of bounded length.
#include "fenro/url/FenroURL.h"

#include "wendrix/basics/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = fenro::FenroURL::parse(text);
    if (const auto* refusal = std::get_if<fenro::FenroURL::Refusal>(&result)) {
        const std::string message = refusal->message();
        for (const char c : message) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        }
        // The longest prefix, the escaped text's characters each written as at most 6 bytes, and
        // the ellipsis.
        if (message.size() > 40 + wendrix::Log::escapedLimit * 6 + 3) std::abort();
    }
    return 0;
}
