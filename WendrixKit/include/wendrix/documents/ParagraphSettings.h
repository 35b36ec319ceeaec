#pragma once

#include "wendrix/basics/Json.h"

#include <optional>

namespace wendrix {

// How `Paragraphs::build` joins lines.
struct ParagraphSettings {
    // How far apart two lines of one paragraph may be, as a multiple of the line height.
    double gap = 1.45;
    // Join a word broken by a hyphen at the end of a line.
    bool joinHyphens = true;
    // Make every line its own paragraph.
    bool keepLines = false;

    friend bool operator==(const ParagraphSettings&, const ParagraphSettings&) = default;

    // {"gap": number, "joinHyphens": bool, "keepLines": bool}. Reading needs all three keys; a
    // missing key or a value of the wrong kind fails.
    json::Json toJson() const;
    static std::optional<ParagraphSettings> fromJson(const json::Json& value);
};

} // namespace wendrix
