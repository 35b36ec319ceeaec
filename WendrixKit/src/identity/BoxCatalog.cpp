/*
 * Reads a list of apps from JSON, either fetched or shipped with the kit. load() fetches when it
 * has an address and passes the reply through fromResponse(), which uses the shipped list when the
 * status is not 200 or the body does not decode. The caller's callback thus gets a list, possibly
 * empty, and no error.
 */
#include "wendrix/identity/BoxCatalog.h"

#include "wendrix/identity/ResourceBundle.h"

namespace wendrix {

BoxCatalog::Decoded BoxCatalog::decode(std::string_view document, std::string_view excluding) {
    const auto parsed = json::parse(document);
    if (!parsed) return std::string("not JSON");
    const json::Json* rows = json::member(*parsed, "apps");
    if (!rows || !rows->is_array()) return std::string("no \"apps\" list");
    struct Row {
        std::string id, name, line, url;
    };
    // Rows are checked before any is filtered: one row without its four strings rejects the whole
    // document, even if that row would be excluded.
    std::vector<Row> all;
    for (const auto& row : *rows) {
        auto id = json::string(row, "id");
        auto name = json::string(row, "name");
        auto line = json::string(row, "line");
        auto url = json::string(row, "url");
        if (!id || !name || !line || !url) return std::string("a row lacks one of id, name, line and url");
        all.push_back({std::move(*id), std::move(*name), std::move(*line), std::move(*url)});
    }
    Apps apps;
    for (auto& row : all) {
        // These rows are dropped without failing the rest. The id is compared here, before the
        // move below empties it.
        if (row.id == excluding || row.name.empty()) continue;
        auto url = Url::parse(row.url);
        if (!url || url->scheme() != "https") continue;
        apps.push_back({std::move(row.id), std::move(row.name), std::move(row.line), std::move(*url)});
    }
    return apps;
}

BoxCatalog::Decoded BoxCatalog::shipped(std::string_view excluding) {
    const auto document = KitResources::bundle()->file("box-apps.json");
    if (!document) return std::string("Missing");
    return decode(*document, excluding);
}

BoxCatalog::Apps BoxCatalog::fallback(std::string_view excluding) {
    auto decoded = shipped(excluding);
    if (auto* apps = std::get_if<Apps>(&decoded)) return std::move(*apps);
    return {};
}

BoxCatalog::Apps BoxCatalog::fromResponse(const FetchResponse& response, std::string_view excluding) {
    if (response.httpStatus == 200) {
        auto decoded = decode(response.body, excluding);
        // An empty list that decoded well is kept; it does not lead to the fallback.
        if (auto* apps = std::get_if<Apps>(&decoded)) return std::move(*apps);
    }
    return fallback(excluding);
}

void BoxCatalog::load(const std::optional<Url>& address, std::string excluding, Fetcher& fetcher,
                      std::function<void(Apps)> done) {
    // Without an address, done runs before load() returns.
    if (!address) {
        done(fallback(excluding));
        return;
    }
    // The callback owns its copies of excluding and done, since it may run after load() has
    // returned.
    fetcher.get(*address, [excluding = std::move(excluding), done = std::move(done)](FetchResponse response) {
        done(fromResponse(response, excluding));
    });
}

} // namespace wendrix
