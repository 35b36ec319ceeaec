/*
 * Parses the embedded Info.json once, on first use, and serves it as a shared dictionary; a
 * missing or malformed resource gives an empty object, and identifier() then returns its built-in
 * default.
 */
#include "wendrix/identity/MainBundle.h"

namespace wendrix {

namespace detail {
std::optional<std::string_view> embeddedResource(std::string_view name);
}

const json::Json& MainBundle::info() {
    static const json::Json dictionary = [] {
        auto parsed = json::parse(detail::embeddedResource("Info.json").value_or(""));
        return parsed && parsed->is_object() ? *parsed : json::Json::object();
    }();
    return dictionary;
}

std::string MainBundle::identifier() {
    auto id = json::string(info(), "CFBundleIdentifier");
    return id && !id->empty() ? *id : "app.fenro.Fenro";
}

} // namespace wendrix
