#include "wendrix/documents/Paragraphs.h"

#include "TextScan.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace wendrix::Paragraphs {
namespace {

// Tabs and space separators; line feeds and carriage returns stay.
std::string_view trimmed(std::string_view text) {
    return textscan::trim(text, textscan::isBlank);
}

// Whether `line` continues a paragraph of size `size` whose last line is `last`. Any comparison
// with a value that is not a number is false, so such a line never continues.
bool continues(const TextLine& last, double size, const TextLine& line, double gap) {
    const double height = std::max(last.top - last.bottom, 1.0);
    const double space = last.bottom - line.top;
    const double indent = line.left - last.left;
    return space <= (gap - 1) * height + 0.5 && std::abs(size - line.size) < std::max(size * 0.15, 1.0) &&
           indent <= 1.2 * height;
}

// Whether a line starting with `next` joins a paragraph ending in `text` without a space: the
// paragraph ends in a hyphen and the line starts with a lower-case letter.
bool joinsHyphenated(std::string_view text, std::string_view next) {
    if (text.empty() || text.back() != '-' || next.empty()) return false;
    return textscan::lastCharacter(text) == "-" && textscan::isLowerCase(textscan::firstCharacter(next));
}

// Sizes in ascending order, with values that are not numbers after all others (a total order, so
// they cannot upset the selection).
bool ascending(double a, double b) {
    if (std::isnan(a)) return false;
    return std::isnan(b) || a < b;
}

} // namespace

std::vector<Paragraph> build(const std::vector<TextLine>& lines, const ParagraphSettings& settings) {
    struct Kept {
        const TextLine* line;
        std::string_view text;  // trimmed
    };
    std::vector<Kept> kept;
    kept.reserve(lines.size());
    for (const TextLine& line : lines) {
        const std::string_view text = trimmed(line.text);
        if (!text.empty()) kept.push_back({&line, text});
    }
    if (kept.empty()) return {};

    std::vector<double> sizes;
    sizes.reserve(kept.size());
    for (const Kept& k : kept) sizes.push_back(k.line->size);
    const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), middle, sizes.end(), ascending);
    const double threshold = 1.3 * *middle;

    std::vector<Paragraph> result;
    Paragraph open;
    const TextLine* last = nullptr;
    auto close = [&] {
        open.heading = open.size >= threshold;
        result.push_back(std::move(open));
        open = {};
    };
    for (const Kept& k : kept) {
        if (last && !settings.keepLines && continues(*last, open.size, *k.line, settings.gap)) {
            if (settings.joinHyphens && joinsHyphenated(open.text, k.text)) {
                open.text.pop_back();
            } else {
                open.text += ' ';
            }
            open.text += k.text;
            last = k.line;
            continue;
        }
        if (last) close();
        open.text = std::string(k.text);
        open.size = k.line->size;
        last = k.line;
    }
    close();
    return result;
}

} // namespace wendrix::Paragraphs
