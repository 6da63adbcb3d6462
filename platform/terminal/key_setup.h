#pragma once
#include "platform/terminal/key_map.h"

namespace kov::terminal {

// Teaches the running ncurses screen the extra keys and returns the map that
// knows their codes. Needs keypad mode on.
KeyMap learnKeys();

}  // namespace kov::terminal
