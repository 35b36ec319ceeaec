/*
 * Prepares the script that KWin loads: apiFor picks the scripting interface from KWin's version,
 * text joins the endpoint, the matching adapter and the bridge into one source, and scriptPath
 * gives the object path for a script's number.
 */
#include "platform/kwin/KWinScript.h"
#include "platform/qt/QtText.h"

#include <QFile>

#include <cctype>
#include <charconv>
#include <system_error>

namespace platform::kwin {

namespace {

// One of the script's files, compiled in as a resource.
std::string part(const char* name) {
    QFile file(QStringLiteral(":/platform/kwin/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return platform::qt::stdbytes(file.readAll());
}

// A JavaScript string literal's contents.
std::string quoted(const std::string& text) {
    // Quotes and backslashes are escaped, so a"b becomes a\"b. Control characters are dropped, as
    // a raw line break would end the literal early.
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out;
}

} // namespace

// Reads digits and dots after the label and stops at the first other character: "KWin version:
// 6.3.4" gives "6.3.4". Without the label the result is empty.
std::string KWinScript::versionIn(std::string_view info) {
    constexpr std::string_view label = "KWin version:";
    const auto at = info.find(label);
    if (at == std::string_view::npos) return {};
    auto i = at + label.size();
    while (i < info.size() && info[i] == ' ') ++i;
    std::string version;
    while (i < info.size() && (std::isdigit(static_cast<unsigned char>(info[i])) || info[i] == '.')) version += info[i++];
    return version;
}

std::optional<KWinScript::Api> KWinScript::apiFor(std::string_view info) {
    const std::string version = versionIn(info);
    // An empty version fails the first parse and gives no interface. "5.27.5" reads as 5 and 27
    // and gives plasma5, "5.26" gives none, and a bare "6" leaves minor at 0 and gives plasma6.
    int major = -1, minor = 0;
    const char* const end = version.data() + version.size();
    const auto [afterMajor, majorError] = std::from_chars(version.data(), end, major);
    if (majorError != std::errc()) return std::nullopt;
    if (afterMajor < end && *afterMajor == '.') std::from_chars(afterMajor + 1, end, minor);
    if (major == 5 && minor >= 27) return Api::plasma5;
    if (major == 6) return Api::plasma6;
    return std::nullopt;
}

// Number 3 gives "/3" for plasma5 and "/Scripting/Script3" for plasma6.
std::string KWinScript::scriptPath(Api api, int number) {
    return (api == Api::plasma5 ? "/" : "/Scripting/Script") + std::to_string(number);
}

std::string KWinScript::text(Api api, const Endpoint& endpoint) {
    std::string out = "// Fenro's bridge to KWin, written by Fenro at its start; Fenro loads it and unloads it at quit.\n"
                      "// It reports windows and screens to Fenro and carries out Fenro's requests.\n";
    out += "var fenro = { service: \"" + quoted(endpoint.service) + "\", path: \"" + quoted(endpoint.path) + "\", iface: \"" +
           quoted(endpoint.interface) + "\" };\n";
    // The parts run from top to bottom, so the fenro variable is set before the adapter, and the
    // adapter's top level runs before the bridge's.
    out += part(api == Api::plasma5 ? "plasma5-adapter.js" : "plasma6-adapter.js");
    out += part("bridge.js");
    return out;
}

} // namespace platform::kwin
