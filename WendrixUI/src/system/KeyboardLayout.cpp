/*
 * Finds the text to show for a key on the current layout. `label` asks the layout and cleans its
 * answer through `trimmedLabel`, and `text` combines that label with the modifiers.
 */
#include "wendrix/system/KeyboardLayout.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace wendrix {
namespace {

// Room the layout's translation has: four UTF-16 code units.
constexpr int kMaxUnits = 4;

// Control characters count as blank too, so a key that types only one, such as Escape, gets no
// label.
bool trimmed(UChar32 c) {
    return u_isUWhiteSpace(c) || u_charType(c) == U_CONTROL_CHAR;
}

} // namespace

std::optional<std::string> KeyboardLayout::trimmedLabel(std::string_view text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // Length is checked before trimming and in UTF-16 units: one letter amid four spaces is
    // refused, while two emoji of two units each still fit.
    if (u.length() < 1 || u.length() > kMaxUnits) return std::nullopt;
    int32_t begin = 0;
    int32_t end = u.length();
    while (begin < end && trimmed(u.char32At(begin))) begin = u.moveIndex32(begin, 1);
    // Steps back by whole code points, so a surrogate pair is never split.
    while (end > begin) {
        const int32_t prev = u.moveIndex32(end, -1);
        if (!trimmed(u.char32At(prev))) break;
        end = prev;
    }
    if (begin == end) return std::nullopt;
    std::string out;
    u.tempSubStringBetween(begin, end).toUTF8String(out);
    return out;
}

std::optional<std::string> KeyboardLayout::label(platform::KeyLabels& layout, std::uint16_t keyCode) {
    const auto text = layout.keyText(keyCode);
    return text ? trimmedLabel(*text) : std::nullopt;
}

std::string KeyboardLayout::text(platform::KeyLabels& layout, std::uint16_t keyCode, Shortcut::Modifiers modifiers) {
    const auto typed = label(layout, keyCode);
    const Shortcut shortcut{keyCode, modifiers};
    // Without a usable label the shortcut falls back on its own display text.
    return typed ? shortcut.displayText(std::string_view(*typed)) : shortcut.displayText();
}

} // namespace wendrix
