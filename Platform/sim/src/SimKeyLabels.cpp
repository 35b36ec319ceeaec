/*
 * Gives the text that a key code types, as a US keyboard layout would. keyText asks three sources
 * in turn: noLayout silences everything, then an entry in overrides wins, and the fixed table
 * answers last.
 */
#include "platform/sim/SimKeyLabels.h"

#include <utility>

namespace platform {
namespace {

// Several texts stand under two codes, such as "." under 47 and 65, so the table can be read from
// code to text but not back.
constexpr std::pair<std::uint16_t, const char*> kUsLayout[] = {
    {0, "a"},   {1, "s"},   {2, "d"},   {3, "f"},   {4, "h"},   {5, "g"},   {6, "z"},   {7, "x"},
    {8, "c"},   {9, "v"},   {10, "§"},  {11, "b"},  {12, "q"},  {13, "w"},  {14, "e"},  {15, "r"},
    {16, "y"},  {17, "t"},  {18, "1"},  {19, "2"},  {20, "3"},  {21, "4"},  {22, "6"},  {23, "5"},
    {24, "="},  {25, "9"},  {26, "7"},  {27, "-"},  {28, "8"},  {29, "0"},  {30, "]"},  {31, "o"},
    {32, "u"},  {33, "["},  {34, "i"},  {35, "p"},  {36, "\r"}, {37, "l"},  {38, "j"},  {39, "'"},
    {40, "k"},  {41, ";"},  {42, "\\"}, {43, ","},  {44, "/"},  {45, "n"},  {46, "m"},  {47, "."},
    {48, "\t"}, {49, " "},  {50, "`"},  {51, "\x7f"}, {53, "\x1b"}, {65, "."}, {67, "*"}, {69, "+"},
    {75, "/"},  {76, "\x03"}, {78, "-"}, {81, "="}, {82, "0"},  {83, "1"},  {84, "2"},  {85, "3"},
    {86, "4"},  {87, "5"},  {88, "6"},  {89, "7"},  {91, "8"},  {92, "9"},
};

} // namespace

std::optional<std::string> SimKeyLabels::keyText(std::uint16_t keyCode) {
    if (noLayout) return std::nullopt;
    // This lookup must come before the scan, as an override hides the table's entry for the same
    // code.
    if (const auto it = overrides.find(keyCode); it != overrides.end()) return it->second;
    for (const auto& [code, text] : kUsLayout) {
        if (code == keyCode) return std::string(text);
    }
    // Codes the table skips, such as 52, end here.
    return std::nullopt;
}

} // namespace platform
