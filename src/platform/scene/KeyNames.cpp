/*
 * Holds a fixed table of key names, hands it out whole as a view, and checks single names against
 * it with a linear search.
 */
#include "platform/scene/KeyNames.h"

#include <algorithm>
#include <iterator>

namespace pz {

namespace {

constexpr std::string_view kNames[] = {
    // letters and digits
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    // function keys
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    // editing and moving
    "escape", "ac back", "space", "return", "enter", "backspace", "tab", "delete", "insert",
    "home", "end", "pageup", "pagedown", "left", "right", "up", "down",
    // modifiers
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "left gui", "right gui", "capslock",
    // punctuation, as the window names it
    "-", "=", "[", "]", "\\", ";", "'", "`", ",", ".", "/",
    // the keypad
    "keypad 0", "keypad 1", "keypad 2", "keypad 3", "keypad 4", "keypad 5", "keypad 6",
    "keypad 7", "keypad 8", "keypad 9", "keypad +", "keypad -", "keypad *", "keypad /",
    "keypad .",
};

}  // namespace

// No copy is made: the span looks straight into the constant table, which lives as long as the
// program, so callers may keep it.
std::span<const std::string_view> KeyNames() { return kNames; }

// The match is exact, case and spaces included: "left shift" passes, while "Left Shift",
// "leftshift" and an empty name do not.
bool IsKeyName(std::string_view name) {
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

}  // namespace pz
