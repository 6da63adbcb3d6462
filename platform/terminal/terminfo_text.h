#pragma once
// Strings of the terminal's terminfo entry.
#include <string>

namespace kov::terminal {

// A terminfo string capability; "" when the terminal lacks it.
std::string terminfoString(const char* name);

// The same without terminfo's padding marks ("$<5>"), which only tputs
// understands: for bytes written straight to the terminal.
std::string withoutPadding(std::string text);

// A parameterised capability (cup, setaf...) filled in; "" for "".
std::string withParameters(const std::string& format, int a, int b = 0);

}  // namespace kov::terminal
