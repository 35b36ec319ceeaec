#pragma once

#include "wendrix/basics/Json.h"
#include "wendrix/basics/Url.h"
#include "wendrix/identity/Fetcher.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wendrix {

// The family's other applications, for the About tab: downloaded from the configured address,
// with the copy shipped in the kit's resources ("box-apps.json") as fallback.
//
// The document is {"apps": [{"id", "name", "line", "url"}, ...]}, all four texts required in
// every row. A row is kept, in document order, when its id is not the running application's,
// its name is not empty and its url is an "https" address.
struct BoxCatalog {
    struct App {
        std::string id;
        std::string name;
        std::string line;
        Url url;

        friend bool operator==(const App&, const App&) = default;
    };
    using Apps = std::vector<App>;
    // The list, or why the document could not be read.
    using Decoded = std::variant<Apps, std::string>;

    static Decoded decode(std::string_view document, std::string_view excluding);
    // The shipped copy alone; "Missing" when the kit carries none.
    static Decoded shipped(std::string_view excluding);
    // The list a download gave: its rows for a 200 answer that decodes (even when empty), else
    // the shipped copy, else nothing.
    static Apps fromResponse(const FetchResponse& response, std::string_view excluding);
    // Fetches the list, or without an address uses the shipped copy at once; `done` gets the
    // result and never a failure.
    static void load(const std::optional<Url>& address, std::string excluding, Fetcher& fetcher,
                     std::function<void(Apps)> done);
    // The shipped copy, or nothing when it is missing or unreadable.
    static Apps fallback(std::string_view excluding);
};

} // namespace wendrix
