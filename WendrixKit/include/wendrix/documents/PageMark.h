#pragma once

#include "wendrix/basics/Json.h"
#include "wendrix/basics/RawValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wendrix {

// Something stamped onto the pages of a document: a header or footer text, a watermark, line
// numbers, a Bates number, a page number or a picture; where it sits, how it looks and which
// pages get it. Drawing it is the caller's business; `PageMarks` gives the per-page facts.
struct PageMark {
    // A text template; "{page}", "{pages}", "{date}" and "{file}" are filled per page.
    struct Text {
        std::string value;
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Bates {
        std::string prefix;
        std::int64_t digits = 0;
        std::int64_t start = 0;
        std::string suffix;
        friend bool operator==(const Bates&, const Bates&) = default;
    };
    struct LineNumbers {
        std::int64_t every = 0;
        bool restartEachPage = false;
        friend bool operator==(const LineNumbers&, const LineNumbers&) = default;
    };
    struct Picture {
        std::vector<std::uint8_t> bytes;
        double scale = 1;
        friend bool operator==(const Picture&, const Picture&) = default;
    };
    using Content = std::variant<Text, Bates, LineNumbers, Picture>;

    WENDRIX_RAW_MEMBER_ENUM(Role, header, footer, watermark, lineNumbers, bates, pageNumber);
    WENDRIX_RAW_MEMBER_ENUM(Slot, topLeft, topCenter, topRight, middle, bottomLeft, bottomCenter, bottomRight);

    // The mark, or why its stored form could not be read.
    using Decoded = std::variant<PageMark, std::string>;

    Content content;
    Role role;
    Slot slot;
    double size = 10;           // points; a text's type size
    std::uint32_t color = 0x333333;  // 0xRRGGBB
    double opacity = 1.0;
    double angle = 0;           // degrees
    bool behind = false;        // drawn beneath the page's own content
    double margin = 36;         // points from the page edges
    std::string pages;          // page-range text; empty for every page

    PageMark(Content content, Role role, Slot slot);

    static PageMark makePageNumber(std::string templateText, Slot slot);
    // A large, faint, tilted text behind the page's content in the middle of the page.
    static PageMark makeWatermark(std::string templateText);

    // The stored form: {"content": {case: {fields}}, "role", "slot", "size", "color", "opacity",
    // "angle", "behind", "margin", "pages"}, with picture bytes as Base64 text. Nothing when a
    // real number is not finite (JSON has no form for it).
    std::optional<nlohmann::ordered_json> toJson() const;
    // Strict: every key and every field of the content case is required with its type, and
    // "content" holds exactly one case key. Other keys are ignored.
    static Decoded fromJson(const json::Json& value);

    friend bool operator==(const PageMark&, const PageMark&) = default;
};

} // namespace wendrix
