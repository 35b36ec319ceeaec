/*
 * Converts paragraph settings to a JSON object and back under the same three keys; reading gives
 * nothing when one value is missing from the reads, so no partly filled settings result.
 */
#include "wendrix/documents/ParagraphSettings.h"

namespace wendrix {

json::Json ParagraphSettings::toJson() const {
    return json::Json{{"gap", gap}, {"joinHyphens", joinHyphens}, {"keepLines", keepLines}};
}

std::optional<ParagraphSettings> ParagraphSettings::fromJson(const json::Json& value) {
    auto gap = json::number(value, "gap");
    auto joinHyphens = json::boolean(value, "joinHyphens");
    auto keepLines = json::boolean(value, "keepLines");
    if (!gap || !joinHyphens || !keepLines) return std::nullopt;
    return ParagraphSettings{*gap, *joinHyphens, *keepLines};
}

} // namespace wendrix
