#include "wendrix/keys/KeyNames.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace wendrix::KeyNames {
namespace {

// F1...F20 in order.
constexpr std::array<std::uint16_t, 20> kFunctionKeys{122, 120, 99, 118, 96, 97, 98, 100, 101, 109,
                                                      103, 111, 105, 107, 113, 106, 64, 79, 80, 90};

// Appends rather than concatenating: GCC 12 at -O3 reports a bogus overlap on `"F" + to_string`.
std::string prefixed(const char* prefix, std::size_t number) {
    std::string out(prefix);
    out.append(std::to_string(number));
    return out;
}

struct Tables {
    std::unordered_map<std::uint16_t, std::string> names;
    std::unordered_set<std::uint16_t> alone;
    std::unordered_set<std::uint16_t> modifierKeys;
    std::unordered_map<std::uint16_t, std::string> ansi;

    Tables() {
        static constexpr std::pair<std::uint16_t, const char*> named[] = {
            {123, "←"}, {124, "→"}, {125, "↓"}, {126, "↑"}, {36, "↩"},  {76, "⌤"},
            {48, "⇥"},  {49, "Space"}, {51, "⌫"}, {117, "⌦"}, {53, "⎋"}, {115, "↖"},
            {119, "↘"}, {116, "⇞"}, {121, "⇟"},
        };
        names.reserve(std::size(named) + kFunctionKeys.size());
        for (const auto& [code, text] : named) names.emplace(code, text);
        for (std::size_t i = 0; i < kFunctionKeys.size(); ++i) {
            names.emplace(kFunctionKeys[i], prefixed("F", i + 1));
            alone.insert(kFunctionKeys[i]);
        }
        for (std::uint16_t code = 54; code <= 63; ++code) modifierKeys.insert(code);

        static constexpr std::pair<std::uint16_t, const char*> ansiKeys[] = {
            {0, "A"},  {1, "S"},  {2, "D"},  {3, "F"},  {4, "H"},  {5, "G"},  {6, "Z"},  {7, "X"},
            {8, "C"},  {9, "V"},  {11, "B"}, {12, "Q"}, {13, "W"}, {14, "E"}, {15, "R"}, {16, "Y"},
            {17, "T"}, {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {22, "6"}, {23, "5"}, {24, "="},
            {25, "9"}, {26, "7"}, {27, "-"}, {28, "8"}, {29, "0"}, {30, "]"}, {31, "O"}, {32, "U"},
            {33, "["}, {34, "I"}, {35, "P"}, {37, "L"}, {38, "J"}, {39, "'"}, {40, "K"}, {41, ";"},
            {42, "\\"}, {43, ","}, {44, "/"}, {45, "N"}, {46, "M"}, {47, "."}, {50, "`"},
        };
        ansi.reserve(std::size(ansiKeys));
        for (const auto& [code, text] : ansiKeys) ansi.emplace(code, text);
    }
};

// Built once; a function-local static is initialised under the runtime's once-guard.
const Tables& tables() {
    static const Tables t;
    return t;
}

// A key's character as its cap shows it: upper-cased one character for one, so a German layout's
// sharp s stays "ß" rather than becoming "SS".
std::string upperCased(std::string_view text) {
    const icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::UnicodeString upper;
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1))
        upper.append(static_cast<UChar32>(u_toupper(u.char32At(i))));
    std::string out;
    upper.toUTF8String(out);
    return out;
}

} // namespace

std::string name(std::uint16_t keyCode, std::optional<std::string_view> typed) {
    const Tables& t = tables();
    if (auto it = t.names.find(keyCode); it != t.names.end()) return it->second;
    // An empty label (a dead key, an unmapped layout) tells nothing; fall back to the ANSI key.
    if (typed && !typed->empty()) return upperCased(*typed);
    if (auto it = t.ansi.find(keyCode); it != t.ansi.end()) return it->second;
    return prefixed("#", keyCode);
}

std::optional<std::string> functionKeyName(std::uint16_t keyCode) {
    if (!isAllowedAlone(keyCode)) return std::nullopt;
    return tables().names.at(keyCode);
}

bool isAllowedAlone(std::uint16_t keyCode) { return tables().alone.contains(keyCode); }

bool isModifierKey(std::uint16_t keyCode) { return tables().modifierKeys.contains(keyCode); }

} // namespace wendrix::KeyNames
