#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Names of keys by virtual key code. The tables are built once, on first use, and only read
// afterwards, so any thread may call these.
namespace wendrix::KeyNames {

// The name shown for a key, first match wins:
//  1. the named keys (arrows, Return, Enter, Tab, Space, Delete, forward delete, Escape, Home,
//     End, Page Up, Page Down) and F1...F20, whatever the keyboard layout types;
//  2. the typed text, in upper case (an empty text counts as none);
//  3. the character on the ANSI layout;
//  4. "#" and the key code.
std::string name(std::uint16_t keyCode, std::optional<std::string_view> typed = std::nullopt);

// "F1"..."F20" for the function keys, which may be bound without a modifier; nothing otherwise.
std::optional<std::string> functionKeyName(std::uint16_t keyCode);

// F1...F20.
bool isAllowedAlone(std::uint16_t keyCode);

// The modifier keys themselves (54...63: command, shift, caps lock, option, control, their
// right-hand twins and function).
bool isModifierKey(std::uint16_t keyCode);

} // namespace wendrix::KeyNames
