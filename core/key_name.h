/*
 * String constants that stand for keys. Blanks pad each to one width, and string_view equality
 * counts them, so "esc" alone does not equal kEsc.
 */
#pragma once
// The nine-character names of the keys that end an input step.
#include <string_view>

namespace kov::key_name {

// Nine blanks, not an empty string, so it has the width of the real names.
inline constexpr std::string_view kNone = "         ";
inline constexpr std::string_view kEnter = "enter    ";
inline constexpr std::string_view kEsc = "esc      ";
inline constexpr std::string_view kTab = "tab      ";
inline constexpr std::string_view kTabLeft = "tableft  ";
inline constexpr std::string_view kUp = "up       ";
inline constexpr std::string_view kDown = "down     ";
inline constexpr std::string_view kLeft = "left     ";
inline constexpr std::string_view kRight = "right    ";
inline constexpr std::string_view kHome = "home     ";
// Spelled with a double d, and compared text must match that.
inline constexpr std::string_view kEnd = "endd     ";
inline constexpr std::string_view kCtrlHome = "ctrlhome ";
inline constexpr std::string_view kCtrlEnd = "ctrlend  ";
inline constexpr std::string_view kCtrlS = "ctrls    ";
inline constexpr std::string_view kF1 = "f1       ";
inline constexpr std::string_view kF2 = "f2       ";

}  // namespace kov::key_name
