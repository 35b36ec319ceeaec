// The family's application list is downloaded from the network. Whatever the bytes, decoding must
// not crash, every row kept must be one the About tab may show, and the rows kept must read the
// same from a list that holds only them.
#include "wendrix/identity/BoxCatalog.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view self = "app.fenro.Fenro";
    const auto decoded = wendrix::BoxCatalog::decode(document, self);
    const auto* apps = std::get_if<wendrix::BoxCatalog::Apps>(&decoded);
    if (!apps) return 0;
    wendrix::json::Json rows = wendrix::json::Json::array();
    for (const auto& app : *apps) {
        if (app.id == self || app.name.empty() || app.url.scheme() != "https") std::abort();
        rows.push_back({{"id", app.id}, {"name", app.name}, {"line", app.line}, {"url", app.url.text()}});
    }
    const auto again = wendrix::BoxCatalog::decode(wendrix::json::encode({{"apps", rows}}), self);
    const auto* back = std::get_if<wendrix::BoxCatalog::Apps>(&again);
    if (!back || *back != *apps) std::abort();
    return 0;
}
