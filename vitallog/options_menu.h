#pragma once
// The options menu that F2 pulls down at the top right of the log screen:
// Print Log and Clear Log, with F1 for the help of the pointed option.
#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

// Returns with the menu closed and the form it covered back.
void runOptionsMenu(Suite& suite, LogState& state);

}  // namespace kov
